/*
 * Checks the key-value store by writing through the static Store calls, closing the world and
 * opening another on the same directory. Closing is what makes a reopen real: a test ends the
 * first world, by scope or reset, before it opens the next, so the values read afterwards come
 * from disk. Other tests start from a damaged or impossible location and check that play goes on,
 * with the old bytes kept or the values held in memory. StoreSystem is asked directly just for
 * what Store doesn't offer, such as the entry list and whether data persists.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/store/store_system.h"
#include "platform/log.h"
#include "platform/store.h"

namespace gl {
namespace {

namespace fs = std::filesystem;

// A data directory that outlives the worlds opened on it, so a test can reopen the store.
struct StoreTest : ::testing::Test {
  fs::path dir;

  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so it needs a writable buffer and not a
    // constant string.
    std::string pattern = (fs::temp_directory_path() / "gl-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    Log::ClearEntries();
  }
  void TearDown() override { fs::remove_all(dir); }

  // The Store calls work on the open world, so the result must be kept alive while they are used.
  std::unique_ptr<World> Open() { return std::make_unique<World>(WorldOptions{.dataDir = dir, .quietLog = true}); }
  // Binary mode keeps the bytes unchanged for the comparison with what was written. The empty
  // braces are the end-of-stream iterator.
  static std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Counts set-aside stores, not files: a database's -wal and -shm companions may lie beside it
  // and would otherwise be counted as well.
  std::vector<fs::path> MovedAside() const {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().starts_with("progress.db.corrupt-") &&
          !e.path().string().ends_with("-wal") && !e.path().string().ends_with("-shm"))
        found.push_back(e.path());
    return found;
  }
};

TEST_F(StoreTest, ValuesSurviveAReopen) {
  // The odd key shows that keys are data, never part of a statement.
  const std::string odd = "x'); DROP TABLE entries; --";
  {
    auto world = Open();
    Store::SetInt("Stage", 7);
    Store::SetFloat("User", 0.25f);
    Store::SetString("PREF_IDCU", "3f2a");
    Store::SetString(odd, "kept");
    Store::SetInt("Re", 1);
    Store::DeleteKey("Re");
    Store::SetInt("Stage", 8);  // the last write is the one kept
  }
  auto world = Open();
  EXPECT_EQ(Store::GetInt("Stage"), 8);
  // 0.25 has an exact binary form, so plain equality holds after the trip through the file.
  EXPECT_EQ(Store::GetFloat("User"), 0.25f);
  EXPECT_EQ(Store::GetString("PREF_IDCU"), "3f2a");
  EXPECT_EQ(Store::GetString(odd), "kept");
  EXPECT_FALSE(Store::HasKey("Re"));
  EXPECT_TRUE(StoreSystem::Of(*world).persistent());

  Store::DeleteAll();
  // Needed before the next line: assigning directly would build the new world while the old one
  // still had the file open.
  world.reset();
  world = Open();
  EXPECT_FALSE(Store::HasKey("Stage"));
  EXPECT_FALSE(Store::HasKey(odd));
}

TEST_F(StoreTest, MissingKeysReadAsTheDefault) {
  auto world = Open();
  EXPECT_EQ(Store::GetInt("Stage"), 0);
  EXPECT_EQ(Store::GetFloat("User"), 0.0f);
  EXPECT_EQ(Store::GetString("retentionStamp"), "");
  EXPECT_EQ(Store::GetInt("PREF_TRACKING_ENABLED", 1), 1);
  EXPECT_EQ(Store::GetString("PREF_LAST_ACCESS_DATE", "new"), "new");
  // Stage was read above with a default; the read must not have created the key.
  EXPECT_FALSE(Store::HasKey("Stage"));
}

// One key holds one value: the last write wins whatever its type, and a read of another
// type sees the caller's default. The rules hold in memory and after a reopen alike.
TEST_F(StoreTest, LastWriteWinsAcrossTypes) {
  // The last three members are what the three getters return after the writes. The values -1,
  // -1.0f and "-" are the defaults passed by the check and mean that the stored type is another
  // one.
  struct Case {
    const char* name;
    std::function<void()> writes;
    int asInt;
    float asFloat;
    std::string asString;
  };
  // There is no conversion between types: the text "7" isn't read as the integer 7, and 3.0f stays
  // a float. An empty string is a stored value, so it comes back in place of the default.
  const std::vector<Case> cases = {
      {"int", [] { Store::SetInt("k", 5); }, 5, -1.0f, "-"},
      {"float", [] { Store::SetFloat("k", 2.5f); }, -1, 2.5f, "-"},
      {"string", [] { Store::SetString("k", "7"); }, -1, -1.0f, "7"},
      {"int then string", [] { Store::SetInt("k", 5); Store::SetString("k", "five"); }, -1, -1.0f, "five"},
      {"string then float", [] { Store::SetString("k", "x"); Store::SetFloat("k", 1.5f); }, -1, 1.5f, "-"},
      {"float then int", [] { Store::SetFloat("k", 1.5f); Store::SetInt("k", 3); }, 3, -1.0f, "-"},
      {"empty string", [] { Store::SetString("k", ""); }, -1, -1.0f, ""},
      {"whole float", [] { Store::SetFloat("k", 3.0f); }, -1, 3.0f, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Runs twice per case, on the world that wrote the values and on a reopened one, so both must
    // obey the same rules.
    auto check = [&] {
      EXPECT_TRUE(Store::HasKey("k"));
      EXPECT_EQ(Store::GetInt("k", -1), c.asInt);
      EXPECT_EQ(Store::GetFloat("k", -1.0f), c.asFloat);
      EXPECT_EQ(Store::GetString("k", "-"), c.asString);
    };
    {
      auto world = Open();
      // The directory is shared by all cases in this test, so the key left by the case before has
      // to go first.
      Store::DeleteAll();
      c.writes();
      check();
    }
    auto world = Open();
    check();
  }
}

TEST_F(StoreTest, CorruptFileIsMovedAsideAndAFreshStoreStarts) {
  const std::string garbage = "this is not a store, just some bytes that got written here";
  std::ofstream(dir / "progress.db", std::ios::binary) << garbage;
  {
    auto world = Open();
    EXPECT_EQ(Store::GetInt("Stage"), 0);
    Store::SetInt("Stage", 3);
  }
  EXPECT_TRUE(Log::Contains("moved it to"));
  // The warning must name the file; the level and the name have to be found in the same entry.
  bool warned = false;
  for (const LogEntry& e : Log::Entries()) warned = warned || (e.level == LogLevel::Warning && e.message.find("progress.db") != std::string::npos);
  EXPECT_TRUE(warned);

  const auto moved = MovedAside();
  ASSERT_EQ(moved.size(), 1u);
  // The damaged bytes are kept unchanged, so they could still be examined or recovered.
  EXPECT_EQ(ReadFile(moved[0]), garbage);

  auto world = Open();
  EXPECT_EQ(Store::GetInt("Stage"), 3);
  EXPECT_EQ(MovedAside().size(), 1u);  // the fresh store opens cleanly
}

TEST_F(StoreTest, UnopenableFileKeepsValuesForTheRun) {
  // A data "directory" under a plain file can hold no store; the game plays on regardless.
  std::ofstream(dir / "plain") << "x";
  World world(WorldOptions{.dataDir = dir / "plain" / "sub", .quietLog = true});
  Store::SetInt("Stage", 4);
  EXPECT_EQ(Store::GetInt("Stage"), 4);
  EXPECT_FALSE(StoreSystem::Of(world).persistent());
  EXPECT_TRUE(Log::Contains("in memory"));
}

TEST_F(StoreTest, EntriesListEveryKeyInOrder) {
  auto world = Open();
  // Written as b, a, c, so the sorted result can't come from insertion order.
  Store::SetString("b", "two");
  Store::SetInt("a", 1);
  Store::SetFloat("c", 0.5f);
  const auto entries = StoreSystem::Of(*world).Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].first, "a");
  // std::get throws if the entry holds another type, so these lines check the stored type along
  // with the value.
  EXPECT_EQ(std::get<int32_t>(entries[0].second), 1);
  EXPECT_EQ(entries[1].first, "b");
  EXPECT_EQ(std::get<std::string>(entries[1].second), "two");
  EXPECT_EQ(entries[2].first, "c");
  EXPECT_EQ(std::get<float>(entries[2].second), 0.5f);
}

}  // namespace
}  // namespace gl
