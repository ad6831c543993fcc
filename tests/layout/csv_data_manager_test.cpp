/*
 * Follows a stage's layout rows between the scene's containers, the CSV files in the data
 * directory, the stage's text resources and the row lists in the stage context. Save and
 * SaveMidder write a container's children to a file, the readers append rows to the lists, and the
 * scans fill the lists straight from the containers. Where Save and Reader take a bool, true means
 * items and false means enemies.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "director/stage_fixture.h"
#include "platform/time.h"

namespace gl {
namespace {

// Value 2 of a row is its z. The lists are sorted by it from high to low, so the z values alone
// show both which rows arrived and their order.
std::vector<float> Zs(const std::vector<ObjectPositionData>& rows) {
  std::vector<float> zs;
  for (const auto& r : rows) zs.push_back(r.value(2));
  return zs;
}

std::string ReadAll(const std::filesystem::path& path) {
  // Binary mode keeps the line ends as written, so the files are compared byte for byte.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stage fixture, loaded and not started, so the containers hold only the objects
// placed by hand.
struct CsvDataManagerTest : ::testing::Test {
  testing::StageWorld stage;
  CsvDataManager* data = nullptr;
  MainSystem* director = nullptr;
  StageContext* rows = nullptr;  // the stage's context, where the layout rows go
  std::filesystem::path dir;

  void SetUp() override {
    ASSERT_TRUE(stage.Load());
    data = CsvDataManager::inst;
    director = MainSystem::inst;
    rows = Stage::context();
    ASSERT_TRUE(data && director && rows);
    dir = Application::persistentDataPath();
  }
  GameObject& Group(std::string_view name) { return testing::StageWorld::Find(name); }
};

TEST_F(CsvDataManagerTest, WritesLayoutFilesInsideTheDataDirectoryAndReadsThemBack) {
  // The file name follows the context's level: Stage_12 here, Stage_7 in the tests that leave the
  // fixture's level alone.
  rows->stageLevel = 12;
  ASSERT_TRUE(data->Save(true));
  EXPECT_EQ(data->getPath(), dir.string() + "/Stage_12_item.csv");
  // Child order, not sorted, then the extra empty line.
  EXPECT_EQ(ReadAll(dir / "Stage_12_item.csv"), "0,1,-14,0,0,0\n1.5,1,-6,0,0,0\n\n");

  ASSERT_TRUE(data->Save(false));
  EXPECT_EQ(ReadAll(dir / "Stage_12_data.csv"), "0,0,-12,0,0,0\n2,0,-8,0,0.7071068,0\n-2,0,-30,0,0,0\n\n");

  // The loaded stage already has item rows of its own, and Reader adds to the list instead of
  // replacing it.
  rows->itemsData.clear();
  ASSERT_TRUE(data->Reader(true));
  // The file holds -14 before -6; reading has sorted them.
  EXPECT_EQ(Zs(rows->itemsData), (std::vector<float>{-6, -14}));
  // A second read appends the rows again.
  ASSERT_TRUE(data->Reader(true));
  EXPECT_EQ(Zs(rows->itemsData), (std::vector<float>{-6, -6, -14, -14}));
}

TEST_F(CsvDataManagerTest, SavingWithoutItsContainerLeavesTheLayoutFileAlone) {
  const std::string kept = "1,0,-3,0,0,0\n\n";
  for (const bool type : {true, false}) {
    const std::filesystem::path file = dir / (type ? "Stage_7_item.csv" : "Stage_7_data.csv");
    // The temporary stream closes at the end of this statement, so the text is on disk before Save
    // is tried.
    std::ofstream(file, std::ios::binary) << kept;
    (type ? rows->items : rows->enemys) = nullptr;
    EXPECT_FALSE(data->Save(type)) << type;
    EXPECT_EQ(ReadAll(file), kept) << type;
  }
}

TEST_F(CsvDataManagerTest, MinionGroupsWrittenInTurnShareOneFileUntilTheNextSave) {
  GameObject& nearGroup = Group("Midder Near");
  GameObject& farGroup = Group("Midder Far");
  ASSERT_TRUE(data->SaveMidder(nearGroup, true));
  ASSERT_TRUE(data->SaveMidder(farGroup, false));
  const std::filesystem::path file = dir / "Stage_7_midder.csv";
  // The empty line closes the file once, after the last group, and not once per group.
  EXPECT_EQ(ReadAll(file), "0,0,-40,0,0,0\n1,0,-41,0,0,0\n0,0,-90,0,0,0\n\n");

  // The enemy rows of a Save never reach the minion file.
  ASSERT_TRUE(data->Save(false));
  // The Save in between ended the shared file, so this group starts it afresh and the earlier
  // three rows are gone.
  ASSERT_TRUE(data->SaveMidder(farGroup, false));
  EXPECT_EQ(ReadAll(file), "0,0,-90,0,0,0\n\n");

  rows->midderData.clear();
  ASSERT_TRUE(data->MidderReader(true));
  EXPECT_EQ(Zs(rows->midderData), (std::vector<float>{-90}));
}

TEST_F(CsvDataManagerTest, AMissingFileLeavesTheListAndABadFieldKeepsTheRowsBeforeUnsorted) {
  const std::vector<float> before = Zs(rows->enemysData);
  EXPECT_FALSE(data->Reader(false));
  EXPECT_EQ(Zs(rows->enemysData), before);

  // The third row fails at its x. The two rows before it are kept, the one after it is never
  // added, and no sort follows, so -1 stays behind -50.
  std::ofstream(dir / "Stage_7_data.csv") << "0,0,-50,0,0,0\n0,0,-1,0,0,0\n0,0,x,0,0,0\n0,0,0,0,0,0\n";
  EXPECT_FALSE(data->Reader(false));
  EXPECT_EQ(Zs(rows->enemysData), (std::vector<float>{-10, -20, -30, -50, -1}));
}

TEST_F(CsvDataManagerTest, ReadsTheStagesLayoutTextResources) {
  director->CallDatas();
  // The scene's rows and the resource's rows, sorted together.
  EXPECT_EQ(Zs(rows->enemysData), (std::vector<float>{-10, -10, -20, -20, -30, -30}));
  EXPECT_EQ(Zs(rows->itemsData), (std::vector<float>{-5, -7.5f, -15, -25}));
  EXPECT_EQ(Zs(rows->midderData), (std::vector<float>{-40, -40, -41, -41}));

  // A level without a layout resource makes the read fail and leaves the six rows as they were.
  rows->stageLevel = 99;
  EXPECT_FALSE(data->Reader_2(false));
  EXPECT_EQ(rows->enemysData.size(), 6u);
}

TEST_F(CsvDataManagerTest, CapturesContainersIntoSortedRows) {
  // Emptied first so that only the scanned children are left to compare.
  rows->itemsData.clear();
  rows->enemysData.clear();
  rows->midderData.clear();
  director->Scan();
  EXPECT_EQ(Zs(rows->itemsData), (std::vector<float>{-6, -14}));
  EXPECT_EQ(Zs(rows->enemysData), (std::vector<float>{-8, -12, -30}));
  EXPECT_NEAR(rows->enemysData[0].value(4), 0.7071068f, 1e-6f);  // quaternion y of a quarter turn
  // Scanning adds rows without looking for duplicates, so the same group scanned twice gives each
  // row twice, and the sort brings the pairs together.
  director->Scanner_3(Group("Midder Near"));
  director->Scanner_3(Group("Midder Near"));
  EXPECT_EQ(Zs(rows->midderData), (std::vector<float>{-40, -40, -41, -41}));
}

}  // namespace
}  // namespace gl
