#include "engine/store/store_database.h"

#include <sqlite3.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/em_asm.h>
#endif

#include <ctime>
#include <limits>
#include <system_error>

#include "platform/log.h"

namespace gl {

namespace {
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value NOT NULL)";
constexpr const char* kSelect = "SELECT key, type, value FROM entries";
constexpr const char* kPut = "INSERT OR REPLACE INTO entries (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM entries WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM entries";
// Another process (the store command beside a running game) may hold the file for a moment.
constexpr int kBusyMilliseconds = 2000;

// Codes that say the file holds no store we can read (rather than that it cannot be reached).
bool IsUnreadable(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:  // a database whose tables are not the store's
      return true;
    default:
      return false;
  }
}

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

std::string Text(std::string_view key) { return std::string(key); }

// "file:" URI of a path that reads the file alone, no journal or shared memory beside it.
std::string ImmutableUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (const unsigned char c : file.string()) {
    if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xf];
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?immutable=1";
}

bool HasTable(sqlite3* db) {
  sqlite3_stmt* find = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'entries'", -1, &find,
                         nullptr) != SQLITE_OK)
    return false;
  const bool found = sqlite3_step(find) == SQLITE_ROW;
  sqlite3_finalize(find);
  return found;
}
}  // namespace

StoreDatabase::StoreDatabase(std::filesystem::path file, Mode mode) : file_(std::move(file)) {
  std::string problem;
  if (mode == Mode::Reading) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file_, ec);
    if (status.type() == std::filesystem::file_type::not_found && ec == std::errc::no_such_file_or_directory) {
      missing_ = true;
      return;
    }
    readOnly_ = true;
    OpenResult result = Open(Access::ReadOnly, problem);
    if (result == OpenResult::Failed) result = Open(Access::Immutable, problem);
    if (result != OpenResult::Ok) {
      Log::Error("store: cannot read " + file_.string() + " (" + problem + ")");
      Close();
      loaded_.clear();
    }
    return;
  }
  MatchSideFileModes();
  OpenResult result = Open(Access::ReadWrite, problem);
  if (result == OpenResult::Unreadable) {
    MoveAside(problem);
    if (!std::filesystem::exists(file_)) result = Open(Access::ReadWrite, problem);
  }
  if (result == OpenResult::Failed) {
    // A read-only folder or a full disk: the progress on it can still be read. The file
    // is left exactly as it is (no journal switch, no table made); the journal-free way
    // in reads the file alone, for when SQLite cannot even make its shared-memory file.
    std::string readProblem;
    result = Open(Access::ReadOnly, readProblem);
    if (result == OpenResult::Failed) result = Open(Access::Immutable, readProblem);
    if (result == OpenResult::Ok) {
      readOnly_ = true;
      Log::Warning("store: " + file_.string() + " can be read but not written (" + problem +
                   "); the progress it holds is used, but progress will not be saved in this run");
      return;
    }
    if (result == OpenResult::Unreadable) problem = readProblem;
  }
  if (result != OpenResult::Ok) {
    Log::Error("store: cannot open " + file_.string() + " (" + problem +
               "); progress is kept in memory for this run only");
    Close();
    loaded_.clear();
  }
}

StoreDatabase::~StoreDatabase() { Close(); }

StoreDatabase::OpenResult StoreDatabase::Open(Access access, std::string& problem) {
  loaded_.clear();
  const bool writing = access == Access::ReadWrite;
  int rc = SQLITE_OK;
  if (access == Access::Immutable) {
    rc = sqlite3_open_v2(ImmutableUri(file_).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  } else {
    rc = sqlite3_open_v2(file_.c_str(), &db_, writing ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY,
                         nullptr);
  }
  auto fail = [&](int code) {
    problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    Close();
    return IsUnreadable(code) ? OpenResult::Unreadable : OpenResult::Failed;
  };
  if (rc != SQLITE_OK) return fail(rc);
  if (writing && sqlite3_db_readonly(db_, "main") == 1) {
    // SQLite opens a write-protected file for reading without a word; every save would fail.
    Close();
    problem = "the file is write-protected";
    return OpenResult::Failed;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyMilliseconds);

  // WAL with full syncs: a write is on disk when its statement returns. The browser has no
  // shared memory for WAL's index; there the file keeps a rollback journal.
#ifdef __EMSCRIPTEN__
  constexpr const char* kJournal = "PRAGMA journal_mode=TRUNCATE";
#else
  constexpr const char* kJournal = "PRAGMA journal_mode=WAL";
#endif
  if (writing && (rc = sqlite3_exec(db_, kJournal, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
  if (writing && (rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail(rc);

  sqlite3_stmt* check = nullptr;
  if ((rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr)) != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(check);
  const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
  const std::string checkResult = verdict ? reinterpret_cast<const char*>(verdict) : "";
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return fail(rc);
  if (checkResult != "ok") {
    Close();
    problem = "damaged: " + checkResult;
    return OpenResult::Unreadable;
  }

  if (writing && (rc = sqlite3_exec(db_, kCreate, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
  // A file that cannot be written and has no table yet holds no progress.
  if (!writing && !HasTable(db_)) return OpenResult::Ok;

  sqlite3_stmt* select = nullptr;
  if ((rc = sqlite3_prepare_v2(db_, kSelect, -1, &select, nullptr)) != SQLITE_OK) return fail(rc);
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
    const std::string_view type = typeText ? typeText : "";
    const int stored = sqlite3_column_type(select, 2);
    if (type == "int" && stored == SQLITE_INTEGER) {
      const sqlite3_int64 n = sqlite3_column_int64(select, 2);
      if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) {
        loaded_.emplace_back(std::move(key), StoreValue(std::in_place_index<0>, static_cast<int32_t>(n)));
        continue;
      }
    } else if (type == "float" && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)) {
      loaded_.emplace_back(std::move(key),
                           StoreValue(std::in_place_index<1>, static_cast<float>(sqlite3_column_double(select, 2))));
      continue;
    } else if (type == "string" && stored == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
      loaded_.emplace_back(std::move(key),
                           StoreValue(std::in_place_index<2>, std::string(text ? text : "",
                                                                          static_cast<std::size_t>(sqlite3_column_bytes(select, 2)))));
      continue;
    }
    // A row edited by hand into something the store never writes: leave it in the file.
    Log::Warning("store: skipped key \"" + key + "\" whose stored value does not match its type");
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) return fail(rc);
  if (!writing) return OpenResult::Ok;

  if ((rc = sqlite3_prepare_v3(db_, kPut, -1, SQLITE_PREPARE_PERSISTENT, &put_, nullptr)) != SQLITE_OK) return fail(rc);
  if ((rc = sqlite3_prepare_v3(db_, kDelete, -1, SQLITE_PREPARE_PERSISTENT, &delete_, nullptr)) != SQLITE_OK)
    return fail(rc);
  if ((rc = sqlite3_prepare_v3(db_, kDeleteAll, -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_, nullptr)) != SQLITE_OK)
    return fail(rc);
  return OpenResult::Ok;
}

void StoreDatabase::MatchSideFileModes() {
  // SQLite makes the shared-memory and log files with the store's mode, and opens them
  // read-only when their mode forbids writing: after a run on a write-protected store, the
  // store would stay unsaveable once its own mode is mended. They follow the store's mode.
  std::error_code ec;
  const std::filesystem::perms mode = std::filesystem::status(file_, ec).permissions();
  if (ec) return;
  for (const char* side : {"-shm", "-wal"}) {
    const std::filesystem::path path = file_.string() + side;
    std::error_code sideEc;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, sideEc);
    if (sideEc || status.type() != std::filesystem::file_type::regular || status.permissions() == mode) continue;
    std::filesystem::permissions(path, mode, sideEc);
  }
}

void StoreDatabase::Close() {
  sqlite3_finalize(put_);
  sqlite3_finalize(delete_);
  sqlite3_finalize(deleteAll_);
  put_ = delete_ = deleteAll_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void StoreDatabase::MoveAside(const std::string& problem) {
  // Kept beside the new store, never deleted: a player's progress may still be recovered.
  std::string base = file_.string() + ".corrupt-" + TimeStamp();
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(base, ec); ++n) base = file_.string() + ".corrupt-" + TimeStamp() + "-" + std::to_string(n);
  std::filesystem::rename(file_, base, ec);
  if (ec) {
    Log::Error("store: " + file_.string() + " could not be read (" + problem + ") nor moved aside (" + ec.message() + ")");
    return;
  }
  for (const char* side : {"-wal", "-shm"}) {
    std::filesystem::path from = file_.string() + side;
    std::error_code sideEc;
    if (std::filesystem::exists(from, sideEc)) std::filesystem::rename(from, base + side, sideEc);
  }
  Log::Warning("store: " + file_.string() + " could not be read (" + problem + "); moved it to " + base +
               " and started a fresh store");
}

bool StoreDatabase::Run(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
#ifdef __EMSCRIPTEN__
  // The file lives in the page's memory; the page copies it into IndexedDB after each write.
  if (rc == SQLITE_DONE) EM_ASM({ if (Module.persistStore) Module.persistStore(); });
#endif
  if (rc == SQLITE_DONE) return true;
  ++failedWrites_;
  Log::Error("store: could not " + Text(what) + " \"" + Text(key) + "\": " + sqlite3_errmsg(db_));
  return false;
}

bool StoreDatabase::Put(std::string_view key, const StoreValue& value) {
  if (!writable()) return false;
  // Keys come from outside (the store command); they only ever travel as bound parameters.
  sqlite3_bind_text(put_, 1, key.data() ? key.data() : "", static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_text(put_, 2, TypeName(value), -1, SQLITE_STATIC);
  switch (value.index()) {
    case 0: sqlite3_bind_int64(put_, 3, std::get<0>(value)); break;
    case 1: sqlite3_bind_double(put_, 3, static_cast<double>(std::get<1>(value))); break;
    default: {
      const std::string& s = std::get<2>(value);
      sqlite3_bind_text(put_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
  }
  return Run(put_, "save", key);
}

bool StoreDatabase::Delete(std::string_view key) {
  if (!writable()) return false;
  sqlite3_bind_text(delete_, 1, key.data() ? key.data() : "", static_cast<int>(key.size()), SQLITE_STATIC);
  return Run(delete_, "delete", key);
}

bool StoreDatabase::DeleteAll() {
  if (!writable()) return false;
  return Run(deleteAll_, "delete", "every key");
}

const char* StoreDatabase::TypeName(const StoreValue& value) {
  switch (value.index()) {
    case 0: return "int";
    case 1: return "float";
    default: return "string";
  }
}

}  // namespace gl
