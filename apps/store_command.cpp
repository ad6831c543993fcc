// gauntlane store list | get KEY | set KEY VALUE --type int|float|string | delete KEY
// Looks into and edits the player's stored progress, through the same store the game opens.
// Exit codes: 0 done; 1 `get` of an absent key (nothing printed) or a store that cannot
// be written; 2 a bad command line, type or value; 3 a store that cannot be opened.
#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "apps/commands.h"
#include "apps/option_values.h"
#include "engine/core/world.h"
#include "engine/store/store_system.h"
#include "platform/number_text.h"
#include "stage/progress_keys.h"

namespace gl::app {

namespace {
constexpr const char* kUsage =
    "usage: gauntlane store list | get KEY | set KEY VALUE --type int|float|string | delete KEY [--data-dir DIR]\n";
constexpr const char* kExitCodes =
    "\n"
    "exit codes: 0 done; 1 get of an absent key, or a change the store cannot write;\n"
    "            2 a bad command line, type or value; 3 the store cannot be opened\n"
    "list prints KEY<tab>TYPE<tab>VALUE a line, with \\\\, \\t, \\n and \\r for a backslash, tab, newline, return\n";
constexpr int kCannotOpen = 3;

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

// One line per key whatever it holds: the characters that would split the line are escaped.
std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

// A stored number is read as every other number of the command line is: plain decimal, the
// whole text and nothing around it, so " 5" is refused here as it is by --stage.
std::optional<int32_t> ParseInt(std::string_view text) {
  const std::optional<long long> n = ParseWhole(text);
  if (!n || *n < INT32_MIN || *n > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(*n);
}

// A stored float is a finite number; "nan", "inf" and a value past a float's range are refused.
std::optional<float> ParseFloat(std::string_view text) {
  const std::optional<double> n = ParseDecimal(text);
  if (!n) return std::nullopt;
  const float value = static_cast<float>(*n);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// Floats as the game writes them (1E-05, 0.5, 1.234568E+07).
std::string ValueText(const StoreValue& value) {
  switch (value.index()) {
    case 0: return std::to_string(std::get<0>(value));
    case 1: return NumberText(std::get<1>(value));
    default: return std::get<2>(value);
  }
}

void PrintLine(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
}

int CannotSave(const World& world) {
  std::fprintf(stderr, "gauntlane store: the store in %s cannot be written\n", world.dataPath().c_str());
  return 1;
}

int Set(StoreSystem& store, const World& world, const std::string& key, const std::string& text,
        const std::string& type) {
  if (const std::optional<StoredType> game = ProgressKeys::TypeOf(key); game && TypeName(*game) != type) {
    const std::string_view reads = TypeName(*game);
    std::fprintf(stderr, "gauntlane store: the game reads \"%s\" as %.*s; set it with --type %.*s\n", key.c_str(),
                 static_cast<int>(reads.size()), reads.data(), static_cast<int>(reads.size()), reads.data());
    return 2;
  }
  StoreValue value;
  if (type == "int") {
    const auto n = ParseInt(text);
    if (!n) {
      std::fprintf(stderr, "gauntlane store: \"%s\" is not a whole number in the 32-bit range\n", text.c_str());
      return 2;
    }
    value.emplace<0>(*n);
  } else if (type == "float") {
    const auto f = ParseFloat(text);
    if (!f) {
      std::fprintf(stderr, "gauntlane store: \"%s\" is not a number\n", text.c_str());
      return 2;
    }
    value.emplace<1>(*f);
  } else if (type == "string") {
    value.emplace<2>(text);
  } else {
    std::fprintf(stderr, "gauntlane store: unknown type \"%s\" (int, float or string)\n", type.c_str());
    return 2;
  }
  return store.Set(key, std::move(value)) ? 0 : CannotSave(world);
}
}  // namespace

int RunStore(Args& args) {
  if (TakeHelp(args)) {
    std::fputs(kUsage, stdout);
    std::fputs(kExitCodes, stdout);
    return 0;
  }
  const std::filesystem::path dataDir = DataDir(args);
  const std::optional<std::string> type = TakeOption(args, "--type");
  if (args.empty()) return Usage();
  const std::string verb = args[0];
  const bool isSet = verb == "set" && args.size() == 3;
  if (!(verb == "list" && args.size() == 1) && !(verb == "get" && args.size() == 2) && !isSet &&
      !(verb == "delete" && args.size() == 2))
    return Usage();
  if (isSet != type.has_value()) {
    std::fputs(isSet ? "gauntlane store: set needs --type int|float|string\n"
                     : "gauntlane store: --type goes with set only\n",
               stderr);
    return 2;
  }

  if (verb == "list" || verb == "get") {
    // Looking is no change: the file is read as it stands, never made, moved aside or
    // switched to another journal, even when it is damaged.
    StoreDatabase database(dataDir / StoreSystem::kFileName, StoreDatabase::Mode::Reading);
    if (!database.open() && !database.missing()) {
      std::fprintf(stderr, "gauntlane store: cannot open the store in %s\n", dataDir.string().c_str());
      return kCannotOpen;
    }
    std::vector<StoreDatabase::Row> rows = database.TakeLoadedRows();
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (verb == "list") {
      for (const auto& [key, value] : rows)
        PrintLine(Escaped(key) + "\t" + StoreDatabase::TypeName(value) + "\t" + Escaped(ValueText(value)));
      return 0;
    }
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.first == args[1]; });
    if (found == rows.end()) return 1;
    PrintLine(ValueText(found->second));
    return 0;
  }
  // A change waits for another store command, and is refused while a game runs: the game
  // would save over it with what it read at its start.
  if (!LockDataFolder(dataDir, "gauntlane store " + verb)) {
    std::fputs("gauntlane store: nothing was changed; change it once that run has ended\n", stderr);
    return 1;
  }
  World world(WorldOptions{.dataDir = dataDir});
  StoreSystem& store = StoreSystem::Of(world);
  if (!store.persistent()) return CannotSave(world);
  if (verb == "set") return Set(store, world, args[1], args[2], *type);
  return store.Delete(args[1]) ? 0 : CannotSave(world);
}

}  // namespace gl::app
