/*
 * Runs the real command-line program on scene files and checks its exit status, standard output
 * and standard error. Dump() starts the program through a shell and returns all three. The tests
 * then parse the printed JSON, feed a dump back in, or compare the error text. Temporary files are
 * removed before the checks, so a failed check leaves none behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace gl {
namespace {

using ::testing::HasSubstr;
using nlohmann::json;

struct CommandRun {
  // Stays -1 if the command could not be started or did not exit normally, so it cannot be
  // mistaken for a real exit code.
  int status = -1;
  std::string out;
  std::string err;
};

// Runs `gauntlane scene dump FILE` and collects what it prints.
CommandRun Dump(const std::filesystem::path& file) {
  // The process id keeps test programs running at the same time from sharing one error file.
  const std::filesystem::path errFile =
      std::filesystem::temp_directory_path() / ("scene-dump-" + std::to_string(::getpid()) + ".err");
  // popen hands over only standard output, so errors go to a file. The quotes keep paths with
  // spaces in one piece.
  const std::string command = std::string("\"") + GAUNTLANE_BINARY + "\" scene dump \"" + file.string() + "\" 2>\"" +
                              errFile.string() + "\"";
  CommandRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  // pclose waits for the command to end, so the error file is complete when it is read below.
  const int raw = ::pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream err(errFile);
  std::stringstream text;
  text << err.rdbuf();
  run.err = text.str();
  std::filesystem::remove(errFile);
  return run;
}

const std::filesystem::path kExample = GAUNTLANE_SOURCE_DIR "/tests/fixtures/scenes/example.json";

TEST(SceneDump, PrintsEveryObjectComponentAndField) {
  const CommandRun run = Dump(kExample);
  ASSERT_EQ(run.status, 0) << run.err;
  const json dump = json::parse(run.out);
  EXPECT_EQ(dump["name"], "example");
  EXPECT_EQ(dump["assets"][0]["fields"]["properties"][0]["value"], json::parse("[1.0, 0.0, 0.0, 1.0]"));
  const json& objects = dump["objects"];
  ASSERT_EQ(objects.size(), 3u);
  const json& camera = objects[0];
  EXPECT_EQ(camera["tag"], "MainCamera");
  EXPECT_EQ(camera["components"][0]["type"], "Camera");
  EXPECT_EQ(camera["components"][0]["fields"]["fieldOfView"], 50.0);
  EXPECT_TRUE(camera["components"][0]["fields"].contains("nearClip"));  // defaults are shown too
  // A turn of 30 degrees about y, printed as x, y, z, w: sin 15° is 0.2588 and cos 15° is 0.9659.
  EXPECT_EQ(objects[1]["transform"]["rotation"], json::parse("[0.0, 0.25881898, 0.0, 0.9659259]"));
  // The JSON number is compared as a double: the float nearest 1.2, widened, would print as about
  // 1.20000005 and fail.
  EXPECT_EQ(objects[1]["components"][0]["fields"]["intensity"], 1.2);  // floats without float noise
  const json& canvas = objects[2];
  const json& prompt = canvas["children"][1];
  EXPECT_EQ(prompt["active"], false);
  EXPECT_EQ(prompt["components"][0]["enabled"], false);
  EXPECT_EQ(prompt["components"][0]["fields"]["text"], "Tap to start");
  const json& onClick = canvas["children"][2]["components"][0]["fields"]["onClick"];
  EXPECT_EQ(onClick[0]["target"], json::parse(R"({"path": "Canvas/Gauge", "component": "Image"})"));
  EXPECT_EQ(onClick[1]["target"], json::parse(R"({"path": "Canvas", "component": "CanvasGroup"})"));
  EXPECT_EQ(onClick[1]["operation"], "Fade");
}

TEST(SceneDump, ReadsBackAsTheSameDump) {
  const CommandRun first = Dump(kExample);
  ASSERT_EQ(first.status, 0) << first.err;
  // Same file name as the fixture, in another directory, so the name cannot make the two dumps
  // differ.
  const std::filesystem::path again = std::filesystem::temp_directory_path() / "example.json";
  std::ofstream(again) << first.out;
  const CommandRun second = Dump(again);
  std::filesystem::remove(again);
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.out, first.out);
}

TEST(SceneDump, ABadFilePrintsItsOneMessageAndFails) {
  const std::filesystem::path bad = std::filesystem::temp_directory_path() / "Stage_7.json";
  std::ofstream(bad) << R"({"objects": [{"name": "HUD", "children": [{"name": "Gauge", "components": [
      {"type": "Image", "fields": {"fillAmount": "full"}}]}]}]})";
  const CommandRun run = Dump(bad);
  std::filesystem::remove(bad);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.empty());
  // Comparing the whole text, line end included, proves that nothing else was printed.
  EXPECT_EQ(run.err, bad.string() + ": object \"HUD/Gauge\", component Image, field \"fillAmount\": expected a number\n");

  const CommandRun missing = Dump("/nonexistent/Stage_8.json");
  EXPECT_EQ(missing.status, 1);
  EXPECT_THAT(missing.err, HasSubstr("Stage_8.json: cannot read the scene file"));
}

}  // namespace
}  // namespace gl
