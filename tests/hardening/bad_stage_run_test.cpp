// A stage scene that cannot be played, met by a headless run after the splash: the run ends
// with an error naming the file instead of spinning for ever or calling itself a success.
// And scene files too large to read are refused before they are built.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hardening/gauntlane_run_fixture.h"

namespace gl {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::GauntlaneRun;
using testing::RunOptions;

// Temporary asset trees let these tests break one piece of the game's input and watch the real
// binary react. The fixture links the shipped folders and scenes into a folder of its own, a test
// swaps links for broken files, and Play runs the binary on that tree through GAUNTLANE_ASSETS.
// The checks then read the exit code, the output and the error text of the finished process. A
// link has to be removed before something is written under its name, or the write would reach the
// shipped assets. The limit below turns a run that hangs into a failed check on timedOut.
constexpr double kRunLimitSeconds = 60;

// The shipped assets, but for a Stage_1 scene of the test's making.
struct BadStageRunTest : ::testing::Test {
  fs::path root;

  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "gl-bad-stage-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the mutable string; root is set only once the
    // folder exists.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    const fs::path shipped = fs::path(GAUNTLANE_SOURCE_DIR) / "assets";
    fs::create_directories(root / "assets" / "scenes");
    // These are linked as whole folders, and one that does not exist in the source tree is left
    // out. A test that changes a file inside one must first replace the link with a real folder.
    for (const char* folder : {"settings", "text", "fonts", "audio"})
      if (fs::exists(shipped / folder)) fs::create_directory_symlink(shipped / folder, root / "assets" / folder);
    // Scenes are linked one by one inside a real folder, so that a single scene can be replaced or
    // removed while the others stay as shipped.
    for (const auto& e : fs::directory_iterator(shipped / "scenes"))
      fs::create_symlink(e.path(), root / "assets" / "scenes" / e.path().filename());
  }
  // remove_all deletes symbolic links without following them, so the shipped assets survive the
  // cleanup.
  void TearDown() override { fs::remove_all(root); }

  fs::path WriteStageOne(const std::string& text) const {
    const fs::path file = root / "assets" / "scenes" / "Stage_1.json";
    // Opening the link for writing would truncate the shipped Stage_1.json behind it. On later
    // calls this removes the file written by the call before.
    fs::remove(file);
    // The temporary stream is closed at the end of the statement, so the text is on file before a
    // run starts.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  // dataDir is a name beneath root; a name not used before gives the run a store without earlier
  // progress.
  GauntlaneRun Play(std::vector<std::string> options, const std::string& dataDir) const {
    std::vector<std::string> args{"play", "--headless"};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"--data-dir", (root / dataDir).string()});
    return GauntlaneRun::Of(args, RunOptions{.env = {"GAUNTLANE_ASSETS=" + (root / "assets").string()},
                                             .timeoutSeconds = kRunLimitSeconds});
  }
};

TEST_F(BadStageRunTest, AStageThatCannotBePlayedEndsTheHeadlessRunWithAnError) {
  struct Case {
    const char* what;
    std::string text;
    std::string problem;  // what the message says besides the file's name
  };
  // The first two texts fail in the parser, one for its trailing comma and one for having no
  // content. The other two are valid JSON and fail only because they hold no director.
  const std::vector<Case> cases = {
      {"corrupt", R"({"objects": [{"name": "Track",}]})", "bad JSON"},
      {"empty", "", "bad JSON"},
      {"an empty scene", "{}", "no director"},
      {"objects but no director", R"({"objects": [{"name": "Main Camera", "components": [{"type": "Camera"}]}]})",
       "no director"},
  };
  int run = 0;
  for (const Case& c : cases) {
    const fs::path file = WriteStageOne(c.text);
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, {"--seconds", "300"}, {"--autoplay", "--stages", "3"}}) {
      // The plain run has no options[0] to print, hence the test for empty. A label reads, for
      // example, "corrupt with --seconds".
      SCOPED_TRACE(std::string(c.what) + (options.empty() ? "" : " with " + options[0]));
      // Four scenes with three option sets give data-1 to data-12, so no run sees the store of
      // another.
      const GauntlaneRun played = Play(options, "data-" + std::to_string(++run));
      // An assertion, not an expectation: the first hang ends the test instead of costing the full
      // limit for each remaining combination.
      ASSERT_FALSE(played.timedOut) << "still running after " << kRunLimitSeconds << " s";
      EXPECT_EQ(played.signal, 0);
      EXPECT_EQ(played.exitCode, 1) << played.out;
      EXPECT_THAT(played.err, HasSubstr(file.string()));
      EXPECT_THAT(played.err, HasSubstr(c.problem));
      EXPECT_THAT(played.out, ::testing::Not(HasSubstr("stages ended")));
    }
  }
}

// A stage that was cleared and saved is reported even when the next one cannot be loaded.
TEST_F(BadStageRunTest, AClearedStageIsReportedWhenTheNextSceneIsMissing) {
  // Only the link goes. Stage 4 itself stays playable, and the run meets the gap when it moves on
  // to stage 5.
  fs::remove(root / "assets" / "scenes" / "Stage_5.json");
  const GauntlaneRun played = Play({"--autoplay", "--stage", "4", "--stages", "1", "--json"}, "data");
  ASSERT_FALSE(played.timedOut);
  EXPECT_EQ(played.exitCode, 1);
  EXPECT_THAT(played.out, StartsWith("{\"stage\":4,\"result\":\"clear\""));
  EXPECT_THAT(played.err, HasSubstr("Stage_5"));
}

// A disk that fills up during the run: the saves that failed make the run fail, by name.
TEST_F(BadStageRunTest, SavesRefusedByAFullDiskFailTheRun) {
  const fs::path data = root / "full";
  // Both values are stored without a size limit, so the store exists and is sound before the
  // limited run begins to write to it.
  ASSERT_EQ(GauntlaneRun::Of({"store", "set", "User", "1", "--type", "float", "--data-dir", data.string()}).exitCode, 0);
  ASSERT_EQ(GauntlaneRun::Of({"store", "set", "Stage", "3", "--type", "int", "--data-dir", data.string()}).exitCode, 0);
  // The store's log grows past this within a few stages' saves.
  const GauntlaneRun played = GauntlaneRun::Of(
      {"play", "--headless", "--autoplay", "--stages", "4", "--json", "--data-dir", data.string()},
      RunOptions{.env = {"GAUNTLANE_ASSETS=" + (root / "assets").string()}, .timeoutSeconds = kRunLimitSeconds,
                 .fileSizeLimit = 64 * 1024});
  ASSERT_FALSE(played.timedOut);
  EXPECT_EQ(played.exitCode, 1) << played.err;
  EXPECT_THAT(played.err, HasSubstr("could not be saved in " + (data / "progress.db").string()));
}

// A misspelt name in a scene plays nothing without a word in the game; the check names it.
TEST_F(BadStageRunTest, StagesCheckNamesAnUnknownControllerAvatarOrClip) {
  // The text comes from the shipped scene, not from the link, which the first case replaces. Each
  // case thus starts from the unaltered text and carries one misspelling only.
  std::ifstream in(fs::path(GAUNTLANE_SOURCE_DIR) / "assets" / "scenes" / "Stage_1.json", std::ios::binary);
  const std::string real{std::istreambuf_iterator<char>(in), {}};
  struct Case {
    std::string from, to, message;
  };
  const std::vector<Case> cases = {
      {R"("controller":"ThorController")", R"("controller":"ThorControler")", "names the animator controller \"ThorControler\""},
      {R"("avatar":"LoverAvatar")", R"("avatar":"LoverAvatr")", "names the avatar \"LoverAvatr\""},
      {R"("clip":"boss_clash")", R"("clip":"boss_clsh")", "names the sound clip \"boss_clsh\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    std::string text = real;
    const std::size_t at = text.find(c.from);
    // If the shipped scene no longer holds the name, the test stops here; replace would throw on
    // npos.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    WriteStageOne(text);
    // Stage_2 stays as shipped and must pass, so the count "1 of 2" shows that the failure is
    // pinned to the altered scene.
    const GauntlaneRun check = GauntlaneRun::Of({"stages", "check", "--seconds", "0.1", "--assets", (root / "assets").string(),
                                                 "Stage_1", "Stage_2"},
                                                RunOptions{.timeoutSeconds = kRunLimitSeconds});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_THAT(check.out, HasSubstr("Stage_1   FAILED: "));
    EXPECT_THAT(check.out, HasSubstr(c.message));
    EXPECT_THAT(check.out, HasSubstr("1 of 2 scenes failed"));
  }
}

// Only regular files are read, each with a bound: a FIFO or a link to /dev/zero among the
// assets is refused at once and named, never waited on or read without end.
TEST_F(BadStageRunTest, OnlyRegularFilesAreReadAmongTheAssets) {
  const fs::path audio = root / "assets" / "audio";
  // This drops the link to the shipped folder. Without it, the FIFO and the extra link would be
  // created in the source tree.
  fs::remove(audio);
  fs::create_directories(audio);
  for (const auto& e : fs::directory_iterator(fs::path(GAUNTLANE_SOURCE_DIR) / "assets" / "audio"))
    if (e.path().filename() != "jump.wav") fs::create_symlink(e.path(), audio / e.path().filename());
  // mkfifo fails on a name already taken, which is why jump.wav was skipped above. Nothing ever
  // writes to this FIFO, so a plain blocking open for reading would wait for ever.
  ASSERT_EQ(mkfifo((audio / "jump.wav").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", audio / "endless.wav");
  const fs::path settings = root / "assets" / "settings";
  fs::remove(settings);
  fs::create_directories(settings);
  for (const auto& e : fs::directory_iterator(fs::path(GAUNTLANE_SOURCE_DIR) / "assets" / "settings"))
    if (e.path().filename() != "Http.json") fs::create_symlink(e.path(), settings / e.path().filename());
  ASSERT_EQ(mkfifo((settings / "Http.json").c_str(), 0644), 0);

  const GauntlaneRun played = Play({"--stage", "1", "--seconds", "2"}, "data");
  ASSERT_FALSE(played.timedOut);
  // Unlike a broken stage scene, refused sounds and settings do not fail the run: it reports them
  // and still ends with 0.
  EXPECT_EQ(played.exitCode, 0) << played.err;
  EXPECT_THAT(played.err, HasSubstr((audio / "jump.wav").string() + ": not a regular file"));
  EXPECT_THAT(played.err, HasSubstr((audio / "endless.wav").string() + ": not a regular file"));
  EXPECT_THAT(played.err, HasSubstr((settings / "Http.json").string() + ": not a regular file"));

  for (const fs::path& layout : {fs::path("/dev/zero"), audio / "jump.wav"}) {
    const GauntlaneRun read = GauntlaneRun::Of({"layout", "read", layout.string()}, RunOptions{.timeoutSeconds = kRunLimitSeconds});
    ASSERT_FALSE(read.timedOut) << layout;
    EXPECT_EQ(read.exitCode, 1);
    EXPECT_EQ(read.err, layout.string() + ": cannot read the layout file (not a regular file)\n");
  }
}

// The 60 s in the expected message are game time, counted by the run itself, while
// kRunLimitSeconds bounds the process from outside. The run has to give up on its own before that
// limit.
TEST_F(BadStageRunTest, ASplashThatLetsNoStageInEndsTheHeadlessRun) {
  // A first scene without the loader: nothing would ever leave it.
  const fs::path splash = root / "assets" / "scenes" / "Splash.json";
  fs::remove(splash);
  std::ofstream(splash) << R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})";
  const GauntlaneRun played = Play({}, "data");
  ASSERT_FALSE(played.timedOut);
  EXPECT_EQ(played.exitCode, 1);
  EXPECT_THAT(played.err, HasSubstr("the splash has let no stage in after 60 s of game time"));
}

TEST_F(BadStageRunTest, SceneFilesPastTheirLimitsAreRefusedUnread) {
  const fs::path folder = root / "big";
  fs::create_directories(folder);
  struct Case {
    const char* what;
    std::string text;
    std::string problem;
  };
  std::string many = R"({"objects": [)";
  // This makes 50001 objects, one past the limit, in only about 150 KB (2 + 50000 * 3 bytes plus
  // the wrapper), so the size limit cannot be what refuses the file.
  for (int i = 0; i < 50001; ++i) many += i ? ",{}" : "{}";
  many += "]}";
  std::string nested = R"({"objects": [{"children": [)";
  // The top level holds a single object here; only a count that includes children gets past 50000.
  for (int i = 0; i < 50001; ++i) nested += i ? ",{}" : "{}";
  nested += "]}]}";
  const std::vector<Case> cases = {
      {"past the size limit", R"({"objects": [{"name": ")" + std::string(9 << 20, 'n') + R"("}]})",
       "larger than 8 MiB"},
      {"past the object limit", many, "more than 50000 objects"},
      {"past the object limit among children", nested, "more than 50000 objects"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = folder / "Stage_2.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    const GauntlaneRun dump = GauntlaneRun::Of({"scene", "dump", file.string()}, RunOptions{.timeoutSeconds = kRunLimitSeconds});
    EXPECT_FALSE(dump.timedOut);
    EXPECT_EQ(dump.exitCode, 1);
    EXPECT_TRUE(dump.out.empty());
    // One line is the whole report. The excerpt keeps a failure message short should the scene's
    // text ever be echoed.
    ASSERT_EQ(dump.errLines().size(), 1u) << dump.err.substr(0, 500);
    EXPECT_THAT(dump.err, StartsWith(file.string() + ": "));
    EXPECT_THAT(dump.err, HasSubstr(c.problem));
  }
  const GauntlaneRun directory = GauntlaneRun::Of({"scene", "dump", folder.string()});
  EXPECT_EQ(directory.exitCode, 1);
  EXPECT_EQ(directory.err, folder.string() + ": is a directory, not a scene file\n");

  // The game refuses the same file as a stage.
  const std::string big = R"({"objects": [{"name": ")" + std::string(9 << 20, 'n') + R"("}]})";
  const fs::path stage = WriteStageOne(big);
  const GauntlaneRun played = Play({"--stage", "1", "--seconds", "5"}, "data");
  EXPECT_EQ(played.exitCode, 1);
  EXPECT_THAT(played.err, HasSubstr(stage.string() + ": larger than 8 MiB"));
}

}  // namespace
}  // namespace gl
