/*
 * Checks how Resources finds text and settings files in an asset folder, and how a JSON file fills
 * the fields that a record describes. Each test gets a World whose asset folder is a new temporary
 * directory: it writes files there with Write, loads them by bare name, then inspects the result
 * and the log. Video, Promo and Aimed are sample records whose Fields methods give the names that
 * JSON keys are matched against. Refusals are judged by return value and by the number of logged
 * errors, so the log must be cleared before a load whose errors are counted.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace gl {
namespace {

namespace fs = std::filesystem;

// Used by Promo both singly and in a list, so that errors can have nested places such as
// videos[2].weight and featured.tags[1].
struct Video {
  std::string name;
  float weight = 1;
  std::vector<std::string> tags;
  void Fields(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "weight", weight);
    Field(v, "tags", tags);
  }
};

// The defaults differ from the values in VideoList.json, so a field the loader skipped would show
// up in the comparison.
struct Promo {
  bool enabled = true;
  int32_t count = 2;
  float speed = 1.5f;
  std::string title = "none";
  Vec2 size{1, 2};
  Vec3 offset{0, 0, 0};
  Quat turn = kIdentity;
  Color tint{1, 1, 1, 1};
  std::vector<Video> videos;
  Video featured;
  void Fields(FieldVisitor& v) {
    Field(v, "enabled", enabled);
    Field(v, "count", count);
    Field(v, "speed", speed);
    Field(v, "title", title);
    Field(v, "size", size);
    Field(v, "offset", offset);
    Field(v, "turn", turn);
    Field(v, "tint", tint);
    Field(v, "videos", videos);
    Field(v, "featured", featured);
  }
};

struct Aimed {
  float range = 3;
  Ref<GameObject> target;
  void Fields(FieldVisitor& v) {
    Field(v, "range", range);
    Field(v, "target", target);
  }
};

// The World is held by pointer because its options need the folder path, which is known only once
// SetUp has made the folder.
struct ResourcesTest : ::testing::Test {
  fs::path assets;
  std::unique_ptr<World> world;

  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "gl-assets-XXXXXX").string();
    // mkdtemp replaces the X's inside the string it is given, so the buffer must be writable and
    // assets can be set only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    assets = pattern;
    fs::create_directories(assets / "text");
    fs::create_directories(assets / "settings");
    world = std::make_unique<World>(WorldOptions{.assetDir = assets, .quietLog = true});
    // Drops whatever building the World logged, so that Errors() starts from zero.
    Log::ClearEntries();
  }
  // The World goes first, so that it never outlives the folder it was given.
  void TearDown() override {
    world.reset();
    fs::remove_all(assets);
  }
  // Binary mode keeps line ends as written. The temporary stream closes at the end of the
  // statement, so the text is on disk before the next load. The subfolder must already exist.
  void Write(const fs::path& relative, const std::string& text) const {
    std::ofstream(assets / relative, std::ios::binary) << text;
  }
  static int Errors() {
    int n = 0;
    for (const LogEntry& e : Log::Entries()) n += e.level == LogLevel::Error;
    return n;
  }
};

TEST_F(ResourcesTest, TextIsReadByName) {
  Write("text/Stage_1_data.txt", "0,0,-10,0,0,0\n1,0,-20,0,90,0\n");
  EXPECT_EQ(Resources::LoadText("Stage_1_data"), "0,0,-10,0,0,0\n1,0,-20,0,90,0\n");
  EXPECT_EQ(Resources::LoadText("Stage_99_data"), std::nullopt);
}

// Names are looked up, never followed: each of these would reach a file outside text/.
TEST_F(ResourcesTest, NamesThatAreNotPlainAreRefused) {
  // The targets really exist, so a name that was followed would load something: from text/ or
  // settings/, "../secret" leads to these two files.
  Write("secret.txt", "outside");
  Write("secret.json", "{}");
  fs::create_directories(assets / "text" / "sub");
  Write("text/sub/inner.txt", "nested");
  // The length 9 is given because a plain C string would end at the null character and become the
  // acceptable name "Stage_1".
  const std::vector<std::string> names = {
      "../secret", "..", "sub/inner", "sub\\inner", std::string("Stage_1\0x", 9), "", "a..b",
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Log::ClearEntries();
    EXPECT_EQ(Resources::LoadText(name), std::nullopt);
    EXPECT_EQ(Errors(), 1);
    Log::ClearEntries();
    Promo promo;
    EXPECT_FALSE(Resources::LoadSettings(name, promo));
    EXPECT_EQ(Errors(), 1);
  }
}

TEST_F(ResourcesTest, SettingsFillEveryKindOfField) {
  Write("settings/VideoList.json", R"({
    "enabled": false, "count": 4, "speed": 2, "title": "Promo",
    "size": [3, 4], "offset": [1, 2, 3], "turn": [0, 90, 0], "tint": [0.5, 0.25, 0],
    "videos": [{"name": "a", "weight": 2, "tags": ["x", "y"]}, {"name": "b"}],
    "featured": {"name": "f", "weight": 0.5}
  })");
  Promo promo;
  ASSERT_TRUE(Resources::LoadSettings("VideoList", promo));
  EXPECT_FALSE(promo.enabled);
  EXPECT_EQ(promo.count, 4);
  EXPECT_EQ(promo.speed, 2.0f);
  EXPECT_EQ(promo.title, "Promo");
  EXPECT_EQ(promo.size, Vec2(3, 4));
  EXPECT_EQ(promo.offset, Vec3(1, 2, 3));
  // The file gives the turn as three Euler angles in degrees. Two unit quaternions with a dot
  // product of 1 are equal, and the tolerance absorbs rounding.
  EXPECT_NEAR(glm::dot(promo.turn, EulerToQuat(Vec3(0, 90, 0))), 1.0f, 1e-6f);
  // The file gives three numbers for the colour; alpha comes out as 1.
  EXPECT_EQ(promo.tint, (Color{0.5f, 0.25f, 0, 1}));
  ASSERT_EQ(promo.videos.size(), 2u);
  EXPECT_EQ(promo.videos[0].tags, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(promo.videos[1].name, "b");
  EXPECT_EQ(promo.videos[1].weight, 1.0f);  // left out: keeps its default
  EXPECT_EQ(promo.featured.name, "f");
  EXPECT_EQ(Errors(), 0);
}

// Every error is one message naming the file and the place, and leaves the record as it was
// even when the file's earlier fields were good.
TEST_F(ResourcesTest, SettingsErrorsNameFileAndPlaceAndLeaveTheRecord) {
  struct Case {
    const char* text;
    const char* place;
    const char* problem;
  };
  // Several cases put a good value before the bad one, such as count 9, to catch a loader that
  // writes fields as it goes. 3000000000 is whole but above the 32-bit maximum of 2147483647, and
  // 1e300 fits a double but not a float.
  const std::vector<Case> cases = {
      {R"({"count": 9, "videos": [{"name": "a"}, {"name": "b"}, {"weight": "heavy"}]})", "videos[2].weight",
       "expected a number"},
      {R"({"count": 9, "colour": [1, 0, 0]})", "colour", "unknown field"},
      {R"({"title": "t", "featured": {"tags": ["a", 3]}})", "featured.tags[1]", "expected a string"},
      {R"({"count": 1.5})", "count", "whole number"},
      {R"({"count": 3000000000})", "count", "32-bit"},
      {R"({"size": [1, 2, 3]})", "size", "2 numbers"},
      {R"({"speed": 1e300})", "speed", "range"},
      {R"([1, 2])", "", "expected a record"},
      {"{\"count\": 9,\n \"title\": }", "line 2", "parse error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Write("settings/Promo.json", c.text);
    Log::ClearEntries();
    Promo promo;
    // Gives the list something to lose: a failed load must neither clear it nor append to it.
    promo.videos.push_back({"kept", 3, {"k"}});
    EXPECT_FALSE(Resources::LoadSettings("Promo", promo));
    // Must stop the test on failure, since the next line takes the last log entry and an empty log
    // has none.
    ASSERT_EQ(Errors(), 1);
    const std::string& message = Log::Entries().back().message;
    EXPECT_NE(message.find((assets / "settings" / "Promo.json").string()), std::string::npos) << message;
    EXPECT_NE(message.find(c.place), std::string::npos) << message;
    EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    EXPECT_EQ(promo.count, 2);
    EXPECT_EQ(promo.title, "none");
    ASSERT_EQ(promo.videos.size(), 1u);
    EXPECT_EQ(promo.videos[0].name, "kept");
    EXPECT_EQ(promo.videos[0].tags, std::vector<std::string>{"k"});
    EXPECT_EQ(promo.featured.tags.size(), 0u);
  }
}

TEST_F(ResourcesTest, SettingsRefuseReferencesAndMissingFiles) {
  Write("settings/Aimed.json", R"({"range": 5, "target": "Stage/Hero"})");
  Aimed aimed;
  EXPECT_FALSE(Resources::LoadSettings("Aimed", aimed));
  EXPECT_TRUE(Log::Contains("target: references are not allowed"));
  // The file's good range of 5 comes before the refused target, yet the default stays.
  EXPECT_EQ(aimed.range, 3.0f);

  Write("settings/Ranged.json", R"({"range": 5})");
  // The same record type loads once the file leaves target out: a reference field is refused only
  // when the file sets it.
  EXPECT_TRUE(Resources::LoadSettings("Ranged", aimed));
  EXPECT_EQ(aimed.range, 5.0f);

  Log::ClearEntries();
  EXPECT_FALSE(Resources::LoadSettings("AdUnitIDs.asset", aimed));
  EXPECT_EQ(Errors(), 1);
  // The extension is added to the whole name, so a name with a dot in it keeps its own ending.
  EXPECT_TRUE(Log::Contains("AdUnitIDs.asset.json"));

  // A settings file that is there but no file to read is told as what it is, not as missing.
  fs::create_directory(assets / "settings" / "Http.json");
  Log::ClearEntries();
  EXPECT_FALSE(Resources::LoadSettings("Http", aimed));
  EXPECT_EQ(Errors(), 1);
  EXPECT_TRUE(Log::Contains((assets / "settings" / "Http.json").string() + ": is a directory"));
  EXPECT_FALSE(Log::Contains("no file"));
}

}  // namespace
}  // namespace gl
