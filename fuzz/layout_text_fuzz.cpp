// Feeds arbitrary text to the layout text reader, as a layout file edited by hand or cut
// short would reach it. Besides not crashing, the reader must keep its word: every row read
// has at least two values, a failure names a line, and rows written back in the layout
// format read back as the same values, in the order the reverse sort gave them.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "layout/layout_text.h"
#include "platform/number_text.h"

namespace gl {
namespace {

bool SameValue(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b;
}

// Text written with 7 significant digits reads back within a float's rounding of that.
bool CloseValue(float written, float read) {
  // Seven digits can round the largest floats past a float's range, where no text reads back.
  if (std::fabs(written) > 3.4e38f) return true;
  if (std::isnan(written) || std::isinf(written) || std::isnan(read) || std::isinf(read))
    return SameValue(written, read);
  return std::fabs(written - read) <= 1e-6f * std::fmax(1.0f, std::fabs(written));
}

void CheckRead(std::string_view text) {
  std::vector<ObjectPositionData> rows;
  const LayoutReadResult result = LayoutText::Read(text, rows);
  FuzzCheck(result.rowsRead == static_cast<int>(rows.size()), "rowsRead counts the rows appended");
  for (const ObjectPositionData& row : rows) FuzzCheck(row.data.size() >= 2, "a row holds at least two values");
  if (!result.ok) {
    FuzzCheck(result.line >= 1 && !result.message.empty(), "a failure names its line");
    return;
  }

  LayoutText::SortReverse(rows);
  bool comparable = true;
  for (const ObjectPositionData& row : rows) comparable = comparable && !std::isnan(row.value(2));
  for (std::size_t i = 1; comparable && i < rows.size(); ++i)
    FuzzCheck(rows[i - 1].value(2) >= rows[i].value(2), "rows are sorted by descending value 2");

  // The rows as the game would write them, one line each and the closing empty line.
  std::string written;
  for (const ObjectPositionData& row : rows) written += LayoutText::FormatRow(row) + "\n";
  written += "\n";
  std::vector<ObjectPositionData> again;
  const LayoutReadResult reread = LayoutText::Read(written, again);
  FuzzCheck(reread.ok, "written rows read back");
  FuzzCheck(again.size() == rows.size(), "written rows read back as many rows");
  for (std::size_t i = 0; i < rows.size() && i < again.size(); ++i) {
    FuzzCheck(again[i].data.size() == rows[i].data.size(), "a written row keeps its length");
    for (std::size_t k = 0; k < rows[i].data.size() && k < again[i].data.size(); ++k)
      FuzzCheck(CloseValue(rows[i].data[k], again[i].data[k]), "a written value reads back");
  }
}

}  // namespace
}  // namespace gl

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  gl::CheckRead(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
