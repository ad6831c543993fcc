/*
 * Checks reading, sorting and composing of layout text on strings and rows in memory. Read appends
 * rows without sorting them; SortReverse is a separate step. A line with too few fields ends the
 * reading successfully, while a field that is no number ends it with a failure, a line number and
 * a message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/layout_text.h"

namespace gl {
namespace {

std::vector<float> Zs(const std::vector<ObjectPositionData>& rows) {
  std::vector<float> zs;
  for (const auto& r : rows) zs.push_back(r.value(2));
  return zs;
}

// The tag sits in the fourth value, which sorting ignores, so rows with equal z can be told apart
// afterwards.
ObjectPositionData Row(float z, float tag = 0) { return ObjectPositionData{{0, 0, z, tag, 0, 0}}; }

TEST(LayoutText, ReadsUntilTheFirstLineOfFewerThanTwoFields) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t rows;
  };
  // A lone "7" has one field, so it ends the reading after one row although a full row follows.
  // That counts as a normal end, which is why ok is expected in each case.
  const Case cases[] = {
      {"three rows and the extra empty line", "1,0,-3,0,0,0\n2,0,-5,0,0,0\n3,0,-4,0,0,0\n\n", 3},
      {"an empty second line", "1,0,-3,0,0,0\n\n2,0,-5,0,0,0\n", 1},
      {"a single number", "1,2,3,4,5,6\n7\n1,2,3,4,5,6\n", 1},
      {"no line end at the end", "1,2,3,4,5,6\n1,2,3,4,5,6", 2},
      {"CR LF line ends", "1,2,3,4,5,6\r\n1,2,3,4,5,6\r\n\r\n", 2},
      {"CR line ends", "1,2,3,4,5,6\r1,2,3,4,5,6\r\r1,2,3,4,5,6", 2},
      {"nothing", "", 0},
      {"a UTF-8 byte-order mark before the first row", "\xEF\xBB\xBF" "1,0,-3,0,0,0\r\n2,0,-5,0,0,0\r\n\r\n", 2},
  };
  for (const Case& c : cases) {
    std::vector<ObjectPositionData> rows;
    const LayoutReadResult result = LayoutText::Read(c.text, rows);
    EXPECT_TRUE(result.ok) << c.name;
    EXPECT_EQ(rows.size(), c.rows) << c.name;
  }
}

TEST(LayoutText, KeepsShortRowsAndParsesSpacesAndExponents) {
  std::vector<ObjectPositionData> rows{Row(9)};
  ASSERT_TRUE(LayoutText::Read("1,2\n 1E-05 , -2.5E+02,3\n", rows).ok);
  ASSERT_EQ(rows.size(), 3u);  // appended behind what was there
  // Two fields are enough for a row, and it is not padded to six values.
  EXPECT_EQ(rows[1].data, (std::vector<float>{1, 2}));
  EXPECT_EQ(rows[2].data, (std::vector<float>{0.00001f, -250, 3}));
}

TEST(LayoutText, StopsAtAFieldThatIsNoNumberKeepingTheRowsBefore) {
  std::vector<ObjectPositionData> rows;
  const LayoutReadResult result = LayoutText::Read("1,0,-3,0,0,0\n2,0,-5,0,0,0\n3,0,x4,0,0,0\n4,0,-1,0,0,0\n", rows);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.line, 3);
  EXPECT_NE(result.message.find("\"x4\""), std::string::npos) << result.message;
  EXPECT_EQ(Zs(rows), (std::vector<float>{-3, -5}));
  // An empty field between two commas is no number either.
  rows.clear();
  // The 1 before the empty field was readable, but the failed line adds no partial row.
  EXPECT_EQ(LayoutText::Read("1,,3\n", rows).line, 1);
  EXPECT_TRUE(rows.empty());
}

TEST(LayoutText, SortsByDescendingZWithTheGamesExchangeSort) {
  // Rows 3 and 3' share z = 3; the second value tells them apart.
  std::vector<ObjectPositionData> rows{Row(5), Row(3, 1), Row(3, 2), Row(4)};
  // The first 3 meets its equal and stays, then meets 4 and trades places with it. That sends it
  // to the end, behind 3', where a stable sort would have kept it in front.
  LayoutText::SortReverse(rows);
  EXPECT_EQ(Zs(rows), (std::vector<float>{5, 4, 3, 3}));
  EXPECT_EQ(rows[2].value(3), 2);  // 3' ends before 3
  EXPECT_EQ(rows[3].value(3), 1);

  rows = {Row(1), Row(2), Row(3)};
  LayoutText::SortReverse(rows);
  EXPECT_EQ(Zs(rows), (std::vector<float>{3, 2, 1}));

  // Equal z values are never exchanged, so a list of ties keeps its order.
  rows = {Row(7, 1), Row(7, 2), Row(7, 3)};
  LayoutText::SortReverse(rows);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[static_cast<std::size_t>(i)].value(3), i + 1);
}

TEST(LayoutText, ComposesRowsWithOneExtraLineEnd) {
  const std::vector<LayoutRowText> rows{{"1", "0", "-12.5", "0", "0.7071068", "0"}, {"2", "0", "1E-05", "0", "0", "0"}};
  EXPECT_EQ(LayoutText::Compose(rows), "1,0,-12.5,0,0.7071068,0\n2,0,1E-05,0,0,0\n\n");
  // Even without rows the extra line end is written.
  EXPECT_EQ(LayoutText::Compose({}), "\n");
  // 12345678 has eight digits, one more than is kept, so it is rounded and takes the exponent
  // form.
  EXPECT_EQ(LayoutText::FormatRow(ObjectPositionData{{1.5f, 12345678, 0.00001f}}), "1.5,1.234568E+07,1E-05");
}

}  // namespace
}  // namespace gl
