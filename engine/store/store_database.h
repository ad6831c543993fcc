#pragma once
// The SQLite file behind the persistent store: one row per key with its type and value.
// Every write is its own transaction in WAL mode with full syncs, so it is on disk when the
// call returns. A file that is not a readable store is moved aside (renamed with a time
// stamp) and a fresh one is started. A file that can be read but not written (a read-only
// folder, a full disk) is read as it stands and left untouched, with one warning that
// progress will not be saved; when no file can be opened at all the store lives in memory
// for the run and says so in the log.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace gl {

// int, float or string, in that index order.
using StoreValue = std::variant<int32_t, float, std::string>;

class StoreDatabase {
 public:
  using Row = std::pair<std::string, StoreValue>;

  // Writing opens (and makes) the store as the game does; Reading only reads the file as it
  // stands: nothing is made, switched, moved aside or written (the store command's list and get).
  enum class Mode { Writing, Reading };

  explicit StoreDatabase(std::filesystem::path file, Mode mode = Mode::Writing);
  ~StoreDatabase();
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;

  // False when the store could not be opened and lives in memory only.
  bool open() const { return db_ != nullptr; }
  // Reading: there is no file yet (a new player's folder), which holds no keys.
  bool missing() const { return missing_; }
  // Writes the file refused after it had been opened for writing (a disk that filled up).
  int failedWrites() const { return failedWrites_; }
  // Open, and writes reach the file.
  bool writable() const { return db_ != nullptr && !readOnly_; }
  const std::filesystem::path& file() const { return file_; }
  // Every row read when the file was opened (emptied by the call).
  std::vector<Row> TakeLoadedRows() { return std::move(loaded_); }

  bool Put(std::string_view key, const StoreValue& value);
  bool Delete(std::string_view key);
  bool DeleteAll();

  static const char* TypeName(const StoreValue& value);

 private:
  enum class OpenResult { Ok, Unreadable, Failed };
  // Immutable reads the main file alone, for when not even a shared-memory file can be made.
  enum class Access { ReadWrite, ReadOnly, Immutable };
  OpenResult Open(Access access, std::string& problem);
  void Close();
  void MoveAside(const std::string& problem);
  void MatchSideFileModes();
  bool Run(sqlite3_stmt* statement, std::string_view what, std::string_view key);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  bool readOnly_ = false;
  bool missing_ = false;
  int failedWrites_ = 0;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  std::vector<Row> loaded_;
};

}  // namespace gl
