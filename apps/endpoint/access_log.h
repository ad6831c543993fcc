#pragma once
// The development endpoint's own record of the pings it received: one SQLite database, a row
// per ping, and the report a publisher reads from it (daily actives, installs, returns).
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "apps/endpoint/access_form.h"

struct sqlite3;

namespace gl::app {

class AccessLog {
 public:
  // Opens the database (made when missing, unless only to read it); nothing, with `error`
  // said, when it cannot.
  static std::unique_ptr<AccessLog> Open(const std::filesystem::path& file, bool readOnly, std::string& error);
  ~AccessLog();
  AccessLog(const AccessLog&) = delete;
  AccessLog& operator=(const AccessLog&) = delete;

  // Keeps one ping, received now from `remote`; false with `error` when it could not be kept.
  // Safe to call from the server's threads.
  bool Add(const AccessPing& ping, const std::string& remote, std::string& error);
  // Daily actives by platform and by country, first pings per day, and day-N return.
  std::string Report();
  long Count();

 private:
  explicit AccessLog(sqlite3* db) : db_(db) {}
  sqlite3* db_;
  std::mutex mutex_;
};

}  // namespace gl::app
