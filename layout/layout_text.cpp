/*
 * Converts layout rows between text, float values and placed objects, and orders them. Read takes
 * the text line by line, splits each line at its commas and appends a row once all its fields have
 * parsed. Capture and Compose go the other way, from a transform to six texts and from rows to a
 * file's content. No state is kept between calls, and Read does not sort, so callers run
 * SortReverse afterwards.
 */
#include "layout/layout_text.h"

#include <algorithm>
#include <utility>

#include "platform/number_text.h"
#include "platform/transform.h"

namespace gl {

namespace {

// The next line of `text` from `pos`, which moves past its line end (LF, CR LF or CR).
std::string_view NextLine(std::string_view text, std::size_t& pos) {
  // For "1,2\r\n3,4" the first call returns "1,2" and moves pos from 0 to 5.
  const std::size_t end = text.find_first_of("\r\n", pos);
  std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
  if (end == std::string_view::npos) {
    pos = text.size();
  } else {
    pos = end + 1;
    // CR LF must count as one line end; otherwise the LF would come back as an empty line and stop
    // the reading.
    if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  }
  return line;
}

}  // namespace

LayoutReadResult LayoutText::Read(std::string_view text, std::vector<ObjectPositionData>& rows,
                                  ObjectPositionData& row, std::vector<float>& values) {
  LayoutReadResult result;
  // Editors on some systems start a UTF-8 file with a byte-order mark; it is no part of the first value.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::size_t pos = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  int lineNumber = 0;
  while (pos < text.size()) {
    // Both buffers are emptied before the line is tested, so a text that ends with a line without
    // commas leaves them empty.
    row.data.clear();
    values.clear();
    const std::string_view line = NextLine(text, pos);
    ++lineNumber;
    // A lone number ends the reading just as an empty line does: ok stays true and nothing after
    // it is looked at.
    if (std::count(line.begin(), line.end(), ',') < 1) break;
    std::size_t start = 0;
    int fieldNumber = 0;
    // "1,2," makes three fields, the last one empty.
    for (;;) {
      const std::size_t comma = line.find(',', start);
      const std::string_view field =
          line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
      ++fieldNumber;
      const std::optional<float> value = ParseNumberText(field);
      if (!value) {
        result.ok = false;
        result.line = lineNumber;
        result.message = "line " + std::to_string(lineNumber) + ", field " + std::to_string(fieldNumber) + ": \"" +
                         std::string(field) + "\" is not a number";
        return result;
      }
      values.push_back(*value);
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    // The number of values is not checked here; a row of two is kept, and value(i) gives 0 for the
    // rest.
    row.data = values;
    rows.push_back(row);
    ++result.rowsRead;
  }
  return result;
}

LayoutReadResult LayoutText::Read(std::string_view text, std::vector<ObjectPositionData>& rows) {
  ObjectPositionData row;
  std::vector<float> values;
  return Read(text, rows, row, values);
}

// Before pass i the rows ahead of i are already in descending order, and the pass exchanges row i
// into place among them. Values 1, 3, 2 become 3, 1, 2 and then 3, 2, 1. Another sort could leave
// rows of equal value 2 in a different order.
void LayoutText::SortReverse(std::vector<ObjectPositionData>& rows) {
  const std::size_t count = rows.size();
  for (std::size_t i = 1; i < count; ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (rows[j].value(2) < rows[i].value(2)) std::swap(rows[i], rows[j]);
}

LayoutRowText LayoutText::Capture(const Transform& t) {
  const ObjectPositionData values = CaptureValues(t);
  LayoutRowText texts;
  // Relies on CaptureValues giving as many values as a LayoutRowText holds.
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = NumberText(values.data[i]);
  return texts;
}

ObjectPositionData LayoutText::CaptureValues(const Transform& t) {
  const Vec3 p = t.position();
  const Quat q = t.rotation();
  return ObjectPositionData{{p.x, p.y, p.z, q.x, q.y, q.z}};
}

std::string LayoutText::Compose(const std::vector<LayoutRowText>& rows) {
  std::string text;
  for (const LayoutRowText& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) text += ',';
      text += row[i];
    }
    text += '\n';
  }
  // With no rows at all the text is this single line end.
  text += '\n';
  return text;
}

std::string LayoutText::FormatRow(const ObjectPositionData& row) {
  std::string text;
  for (std::size_t i = 0; i < row.data.size(); ++i) {
    if (i > 0) text += ',';
    text += NumberText(row.data[i]);
  }
  return text;
}

}  // namespace gl
