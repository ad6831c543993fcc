/*
 * Runs the store command once per operation against a scratch folder, so whatever a get or list
 * shows must have been saved by an earlier process. One test also opens the folder through the
 * engine's World, to show that the game reads the same values. Exit codes carry much of the
 * meaning: 0 for success, 1 for an absent key and 2 for a refused command line. Refused sets must
 * also leave nothing behind, which is checked by listing the store afterwards.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "platform/store.h"
#include "stage/progress_keys.h"
#include "support/run_gauntlane.h"

namespace gl {
namespace {

namespace fs = std::filesystem;

using gl::testing::Outcome;
using gl::testing::RunGauntlane;

struct StoreCommandTest : ::testing::Test {
  std::string dir;
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "gl-store-cli-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs the mutable buffer, and dir
    // may be copied only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }
  Outcome Store(std::vector<std::string> args) {
    // Wraps the arguments on both sides: {"get", "Stage"} runs as "store get Stage --data-dir
    // DIR".
    args.insert(args.begin(), "store");
    args.insert(args.end(), {"--data-dir", dir});
    return RunGauntlane(std::move(args));
  }
};

TEST_F(StoreCommandTest, SetInOneProcessGetInAnother) {
  EXPECT_EQ(Store({"set", "Stage", "7", "--type", "int"}).code, 0);
  const Outcome got = Store({"get", "Stage"});
  EXPECT_EQ(got.code, 0);
  EXPECT_EQ(got.out, "7\n");

  // The game opens the same store.
  World world(WorldOptions{.dataDir = dir, .quietLog = true});
  // Inside the fixture the bare name Store means the helper method, hence the gl:: prefix.
  EXPECT_EQ(gl::Store::GetInt("Stage"), 7);
}

TEST_F(StoreCommandTest, ListShowsKeyTypeAndValue) {
  ASSERT_EQ(Store({"set", "User", "12345678", "--type", "float"}).code, 0);
  ASSERT_EQ(Store({"set", "stageCode", "3", "--type", "int"}).code, 0);
  ASSERT_EQ(Store({"set", "PREF_IDCU", "ab cd", "--type", "string"}).code, 0);
  ASSERT_EQ(Store({"set", "small", "1e-5", "--type", "float"}).code, 0);
  ASSERT_EQ(Store({"set", "half", "0.5", "--type", "float"}).code, 0);
  const Outcome listed = Store({"list"});
  EXPECT_EQ(listed.code, 0);
  // Keys come in byte order, capitals before small letters, and not in the order they were set.
  // Floats show seven significant digits, so 12345678 reads back as 1.234568E+07.
  EXPECT_EQ(listed.out,
            "PREF_IDCU\tstring\tab cd\n"
            "User\tfloat\t1.234568E+07\n"
            "half\tfloat\t0.5\n"
            "small\tfloat\t1E-05\n"
            "stageCode\tint\t3\n");
}

TEST_F(StoreCommandTest, AbsentKeysAndBadInput) {
  const Outcome absent = Store({"get", "Stage"});
  EXPECT_EQ(absent.code, 1);
  EXPECT_EQ(absent.out, "");

  struct Case {
    std::vector<std::string> args;
    int code;
  };
  // Range cases lie just beyond what the types hold: 3000000000 is above the 32-bit maximum of
  // 2147483647, and 1e39 is above the largest float, about 3.4e38.
  const std::vector<Case> cases = {
      {{"set", "Stage", "7", "--type", "long"}, 2},
      {{"set", "Stage", "seven", "--type", "int"}, 2},
      {{"set", "Stage", "7.5", "--type", "int"}, 2},
      {{"set", "Stage", "3000000000", "--type", "int"}, 2},
      {{"set", "User", "1.5x", "--type", "float"}, 2},
      {{"set", "User", "nan", "--type", "float"}, 2},
      // The same plain decimal numbers as every other option takes: nothing around them, no
      // other base, nothing past the type's range.
      {{"set", "Stage", " 5", "--type", "int"}, 2},
      {{"set", "Stage", "5 ", "--type", "int"}, 2},
      {{"set", "Stage", "0x10", "--type", "int"}, 2},
      {{"set", "Stage", "1e3", "--type", "int"}, 2},
      {{"set", "User", " 0.5", "--type", "float"}, 2},
      {{"set", "User", "0x1p3", "--type", "float"}, 2},
      {{"set", "User", "1e39", "--type", "float"}, 2},
      {{"set", "Stage", "7"}, 2},
      {{"get", "Stage", "--type", "int"}, 2},
      {{"frobnicate"}, 2},
  };
  for (const Case& c : cases) {
    // The last case has a single argument, so the value is read only when there is one.
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 2 ? c.args[2] : ""));
    EXPECT_EQ(Store(c.args).code, c.code);
  }
  EXPECT_EQ(Store({"list"}).out, "");  // nothing was written by the refused commands
}

// Every key the game reads takes its own type only: another would read as absent in play.
TEST_F(StoreCommandTest, TheGamesKeysRefuseEveryOtherType) {
  // "1" is valid text for all three types, so a refusal can come only from the key's own type.
  // Each key thus gets one accepted set and two refused ones.
  const std::pair<StoredType, const char*> values[] = {
      {StoredType::Int, "1"}, {StoredType::Float, "1"}, {StoredType::String, "1"}};
  for (const ProgressKeys::Row& key : ProgressKeys::All()) {
    SCOPED_TRACE(std::string(key.name));
    for (const auto& [type, value] : values) {
      const std::string name(key.name), typeName(TypeName(type));
      EXPECT_EQ(Store({"set", name, value, "--type", typeName}).code, type == key.type ? 0 : 2) << typeName;
    }
  }
  // Only the sets of the keys' own types were written.
  std::string listed;
  for (const ProgressKeys::Row& key : ProgressKeys::All()) listed += std::string(key.name) + "\t" + std::string(TypeName(key.type)) + "\t1\n";
  // Only the lengths are compared, since list sorts by key and the key table need not be in that
  // order. Each value prints as "1" whatever its type, so every line's length is known.
  EXPECT_EQ(Store({"list"}).out.size(), listed.size());
}

TEST_F(StoreCommandTest, DeleteRemovesTheKey) {
  // A key the game does not read may change its type (the game's own keys keep theirs).
  ASSERT_EQ(Store({"set", "note", "1", "--type", "int"}).code, 0);
  ASSERT_EQ(Store({"set", "note", "again", "--type", "string"}).code, 0);
  EXPECT_EQ(Store({"get", "note"}).out, "again\n");
  EXPECT_EQ(Store({"delete", "note"}).code, 0);
  // A deleted key answers like one that was never set, with code 1.
  EXPECT_EQ(Store({"get", "note"}).code, 1);
}

}  // namespace
}  // namespace gl
