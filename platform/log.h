#pragma once
// The engine's log. Messages go to standard error (at or above the threshold) and are kept
// in a short in-memory history that tests can read.
#include <string>
#include <string_view>
#include <vector>

namespace gl {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
};

struct Log {
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);
  // The history, oldest first (bounded).
  static const std::vector<LogEntry>& Entries();
  static void ClearEntries();
  static bool Contains(std::string_view text);
  // Messages below this level are not printed (they are still kept).
  static void SetPrintLevel(LogLevel level);
  static void SetQuiet(bool quiet);
};

}  // namespace gl
