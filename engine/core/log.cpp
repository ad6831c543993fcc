/*
 * Keeps a bounded history of log messages and prints them to stderr. The print level and the quiet
 * flag affect printing only: every message enters the history, so Contains and Entries also see
 * what was not printed.
 */
#include "platform/log.h"

#include <cstdio>

namespace gl {

namespace {
constexpr std::size_t kHistory = 512;
struct LogState {
  std::vector<LogEntry> entries;
  LogLevel printLevel = LogLevel::Info;
  bool quiet = false;
};
LogState& state() {
  static LogState s;
  return s;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = state();
  // The view need not end in a null character, so its length is passed as the precision.
  if (!s.quiet && level >= s.printLevel)
    std::fprintf(stderr, "gauntlane %s: %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
  // Dropping the older half at once keeps the costly front erase rare: at 512 entries the first
  // 256 go, and the new message becomes number 257.
  if (s.entries.size() >= kHistory) s.entries.erase(s.entries.begin(), s.entries.begin() + kHistory / 2);
  s.entries.push_back({level, std::string(message)});
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
const std::vector<LogEntry>& Log::Entries() { return state().entries; }
void Log::ClearEntries() { state().entries.clear(); }
void Log::SetPrintLevel(LogLevel level) { state().printLevel = level; }
void Log::SetQuiet(bool quiet) { state().quiet = quiet; }

bool Log::Contains(std::string_view text) {
  for (const auto& e : state().entries)
    if (e.message.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace gl
