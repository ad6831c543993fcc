#pragma once
// The layout text format: one row per line, its values joined by "," with no spaces, each in
// the general number format with "." as separator; a written file ends with one extra empty
// line. Reading stops at the end of the text or at the first line of fewer than two fields,
// so that extra empty line ends it cleanly.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "stage/object_position_data.h"

namespace gl {

class Transform;

// The outcome of reading a layout text: `ok` is false when a field is not a number; then
// `line` (counted from 1) and `message` tell where, and the rows before it were kept.
struct LayoutReadResult {
  bool ok = true;
  int line = 0;
  int rowsRead = 0;
  std::string message;
};

using LayoutRowText = std::array<std::string, 6>;

class LayoutText {
 public:
  // Appends the rows of `text` to `rows`. `row` and `values` are the caller's buffers for the
  // row being read; they hold the last row read afterwards.
  static LayoutReadResult Read(std::string_view text, std::vector<ObjectPositionData>& rows, ObjectPositionData& row,
                               std::vector<float>& values);
  static LayoutReadResult Read(std::string_view text, std::vector<ObjectPositionData>& rows);

  // Orders rows by descending value 2 (the row a hero running toward -z meets first comes
  // first) with the game's exchange sort, which decides where rows of equal value 2 end.
  static void SortReverse(std::vector<ObjectPositionData>& rows);

  // The six texts of a captured object: world position x, y, z and the x, y, z of its world
  // rotation quaternion.
  static LayoutRowText Capture(const Transform& t);
  // The six values of a captured object, as Capture gives them.
  static ObjectPositionData CaptureValues(const Transform& t);
  // Every row's texts joined by ",", each followed by a line end, then one more line end.
  static std::string Compose(const std::vector<LayoutRowText>& rows);
  // One row's values in the layout format, joined by ",", without a line end.
  static std::string FormatRow(const ObjectPositionData& row);
};

}  // namespace gl
