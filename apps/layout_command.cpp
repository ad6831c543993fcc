// gauntlane layout read FILE: prints the rows of a layout file, read and sorted as the game
// reads them; a line that fails prints its error and the rows kept before it (unsorted), and
// a file that holds no rows says so.
// gauntlane layout capture STAGE: loads a stage scene and writes the layout files of the
// enemies, items and minion groups placed in it by hand into the data directory.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/asset_option.h"
#include "apps/commands.h"
#include "game/game_components.h"
#include "director/main_system.h"
#include "engine/engine.h"
#include "engine/scene/scene_switcher.h"
#include "layout/csv_data_manager.h"
#include "layout/layout_text.h"
#include "platform/file_read.h"

namespace gl::app {

namespace {

void PrintRows(const std::vector<ObjectPositionData>& rows) {
  for (const ObjectPositionData& row : rows) std::printf("%s\n", LayoutText::FormatRow(row).c_str());
}

int Read(const std::string& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    std::fprintf(stderr, "%s: is a directory, not a layout file\n", file.c_str());
    return 1;
  }
  // A regular file only, with a bound: a FIFO or /dev/zero is refused, not waited on.
  std::string text, problem;
  if (!ReadWholeFile(file, kMaxTextBytes, text, problem)) {
    std::fprintf(stderr, "%s: cannot read the layout file (%s)\n", file.c_str(), problem.c_str());
    return 1;
  }
  std::vector<ObjectPositionData> rows;
  const LayoutReadResult result = LayoutText::Read(text, rows);
  if (!result.ok) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), result.message.c_str());
    PrintRows(rows);
    return 2;
  }
  // Reading stops at the first line that is no row, so garbage reads as nothing at all.
  if (rows.empty()) std::fprintf(stderr, "warning: %s: no layout rows\n", file.c_str());
  LayoutText::SortReverse(rows);
  PrintRows(rows);
  return 0;
}

// "7" or "Stage_7".
std::string StageName(const std::string& stage) {
  return stage.rfind("Stage_", 0) == 0 ? stage : "Stage_" + stage;
}

int Capture(const std::string& stage, Args& args) {
  WorldOptions options;
  options.dataDir = DataDir(args);
  if (!UseAssets(args)) return 1;
  if (!args.empty()) {
    std::fprintf(stderr, "gauntlane: layout capture does not know \"%s\" (see gauntlane layout --help)\n", args[0].c_str());
    return 2;
  }
  if (!LockDataFolder(options.dataDir, "gauntlane layout capture")) return 1;
  auto world = CreateWorld(options);
  RegisterGameComponents();
  const std::string scene = StageName(stage);
  // Captured right after loading, before the scene starts and places pooled copies.
  if (!SceneSwitcher::Of(*world).LoadFile(scene)) return 1;
  CsvDataManager* data = CsvDataManager::inst;
  MainSystem* director = MainSystem::inst;
  if (!data || !director) {
    std::fprintf(stderr, "%s: the scene has no layout manager or no director\n", scene.c_str());
    return 1;
  }
  // A generated stage carries its rows in the scene and has nothing placed by hand: a
  // kind with nothing to capture keeps the layout file it has.
  const auto placed = [](const GameObject* container) { return container && container->transform().childCount() > 0; };
  const bool enemies = placed(director->enemys.get());
  const bool items = placed(director->items.get());
  bool minions = false;
  for (const Ref<GameObject>& group : director->midders) minions = minions || placed(group.get());
  if (!enemies && !items && !minions) {
    std::fprintf(stderr, "%s: nothing to capture: no enemies, items or minions are placed by hand in the scene; "
                 "the layout files are left as they are\n", scene.c_str());
    return 1;
  }
  bool ok = true;
  const auto written = [&](bool saved) {
    if (saved) std::printf("%s\n", data->getPath().c_str());
    ok = ok && saved;
  };
  const auto skipped = [&](const char* kind) {
    std::fprintf(stderr, "%s: no %s placed by hand; the %s layout file is left as it is\n", scene.c_str(), kind, kind);
  };
  if (enemies) written(data->Save(false));
  else skipped("enemy");
  if (items) written(data->Save(true));
  else skipped("item");
  // Every minion group goes into the one minion file, in the director's order.
  if (minions) {
    bool saved = true;
    for (const Ref<GameObject>& group : director->midders)
      if (placed(group.get())) saved = data->SaveMidder(*group, true) && saved;
    written(saved);
  } else {
    skipped("minion");
  }
  return ok ? 0 : 1;
}

}  // namespace

int RunLayout(Args& args) {
  constexpr const char* kUsage =
      "usage: gauntlane layout read FILE | layout capture STAGE [--data-dir DIR] [--assets DIR]\n";
  if (TakeHelp(args)) {
    std::fputs(kUsage, stdout);
    std::fputs("\n"
               "  read FILE       the rows of a layout file, read and sorted as the game reads them\n"
               "  capture STAGE   (7 or Stage_7) writes the enemies, items and minion groups placed by\n"
               "                  hand in the stage's scene into layout files in the data folder\n",
               stdout);
    return 0;
  }
  if (args.size() >= 2 && args[0] == "capture") {
    const std::string stage = args[1];
    args.erase(args.begin(), args.begin() + 2);
    return Capture(stage, args);
  }
  if (args.size() == 2 && args[0] == "read") return Read(args[1]);
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace gl::app
