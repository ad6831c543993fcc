// The platform's Resources calls. Shipped resources live under the asset folder (see
// asset_root.h):
//   text/<name>.txt        named text resources (the stages' layout rows)
//   settings/<name>.json   settings objects, one JSON object of the record's fields
// Names are looked up in those folders, never used as paths.
#include "platform/resources.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/asset_root.h"
#include "engine/resources/field_snapshot.h"
#include "engine/scene/field_reader.h"
#include "platform/file_read.h"
#include "platform/log.h"

namespace gl {

namespace {
// A name that could step out of its folder (or cut the path short) is refused.
bool PlainName(std::string_view name) {
  return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

// The name as it may appear in a log line: control characters shown as '?'.
std::string Printable(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}

// A missing file is the caller's to tell; one that is there but no readable file (a FIFO, a
// device, past its bound) is told here.
std::optional<std::string> ReadFile(const std::filesystem::path& file, std::size_t maxBytes) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::string text, error;
  if (!ReadWholeFile(file, maxBytes, text, error)) {
    Log::Error(Printable(file.string()) + ": " + error);
    return std::nullopt;
  }
  return text;
}

// "[json.exception.parse_error.101] parse error at line 2, ..." without the bracketed tag.
std::string ParseProblem(const nlohmann::json::exception& e) {
  std::string what = e.what();
  if (const auto end = what.find("] "); !what.empty() && what[0] == '[' && end != std::string::npos)
    what.erase(0, end + 2);
  return what;
}
}  // namespace

std::optional<std::string> Resources::LoadText(std::string_view name) {
  if (!PlainName(name)) {
    Log::Error("text resource \"" + Printable(name) + "\": not a resource name");
    return std::nullopt;
  }
  return ReadFile(AssetRoot() / "text" / (std::string(name) + ".txt"), kMaxTextBytes);
}

bool Resources::LoadSettings(std::string_view name, StructAccess& record, const std::function<std::string()>& outOfRange) {
  if (!PlainName(name)) {
    Log::Error("settings \"" + Printable(name) + "\": not a resource name");
    return false;
  }
  const std::filesystem::path file = AssetRoot() / "settings" / (std::string(name) + ".json");
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    Log::Error("settings \"" + std::string(name) + "\": no file " + file.string());
    return false;
  }
  // One that is there but cannot be read (a directory, a FIFO, past its bound) has been
  // told with its cause.
  const std::optional<std::string> text = ReadFile(file, kMaxSettingsBytes);
  if (!text) return false;
  nlohmann::json fields;
  // The parser keeps the last of a key given twice without a word; which one the author
  // meant is not for the game to guess, so such a file is refused.
  std::vector<std::set<std::string>> keys;
  std::string repeated;
  const nlohmann::json::parser_callback_t noRepeats = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    if (event == Event::object_start) keys.emplace_back();
    if (event == Event::object_end && !keys.empty()) keys.pop_back();
    if (event == Event::key && !keys.empty() && parsed.is_string() && !keys.back().insert(parsed.get<std::string>()).second &&
        repeated.empty())
      repeated = parsed.get<std::string>();
    return true;
  };
  try {
    fields = nlohmann::json::parse(*text, noRepeats);
  } catch (const nlohmann::json::exception& e) {
    Log::Error(file.string() + ": " + ParseProblem(e));
    return false;
  }
  if (!repeated.empty()) {
    Log::Error(Printable(file.string() + ": " + repeated + ": the key is given twice"));
    return false;
  }
  // The record is filled in place; on any error it is put back as it was, so the caller
  // keeps its defaults rather than half a settings object.
  const FieldSnapshot before(record);
  try {
    FieldReader(nullptr).ReadRecord(record, fields);
  } catch (const FieldReader::Error& e) {
    before.Restore(record);
    // The place is made of the file's own keys.
    Log::Error(Printable(file.string() + ": " + (e.field.empty() ? "" : e.field + ": ") + e.problem));
    return false;
  }
  if (const std::string problem = outOfRange ? outOfRange() : std::string(); !problem.empty()) {
    before.Restore(record);
    Log::Error(Printable(file.string() + ": " + problem));
    return false;
  }
  return true;
}

}  // namespace gl
