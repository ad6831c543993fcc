/*
 * Keeps pings in one SQLite table and turns them into a plain-text report. Open makes the
 * connection, and the schema too when it may write; Add, Count and Report then share that
 * connection, each holding the mutex from its first line to its last. Their statements are locals
 * that finalize themselves before the method returns. The report's figures are computed in SQL
 * from two columns, the UTC day and the cuid, so a user is as many people as there are distinct
 * cuids.
 */
#include "apps/endpoint/access_log.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <set>
#include <vector>

namespace gl::app {

namespace {

// Run on each writable open, so both statements must tolerate finding their object in place. A
// table that already exists is left as it is: a column added here does not reach an older
// database.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS pings ("
    " id INTEGER PRIMARY KEY,"
    " received TEXT NOT NULL,"  // UTC, ISO 8601
    " day TEXT NOT NULL,"       // UTC date, YYYY-MM-DD
    " remote TEXT NOT NULL,"
    " cc TEXT NOT NULL, platform TEXT NOT NULL, package_name TEXT NOT NULL,"
    " cuid TEXT NOT NULL, idfv TEXT NOT NULL, access_type TEXT NOT NULL, idfa TEXT);"
    "CREATE INDEX IF NOT EXISTS pings_by_user ON pings (cuid, day);";

// A statement that finalizes itself.
struct Statement {
  sqlite3_stmt* s = nullptr;
  // A failed prepare leaves `s` null, which is what the bool conversion tests.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
  ~Statement() { sqlite3_finalize(s); }
  explicit operator bool() const { return s != nullptr; }
  // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the text, which Add needs because
  // it binds temporaries that die before the step.
  void Bind(int i, const std::string& text) { sqlite3_bind_text(s, i, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT); }
  // Columns count from 0, and NULL reads as "". The text is copied because SQLite's pointer dies
  // at the next step or finalize.
  std::string Text(int column) const {
    const unsigned char* t = sqlite3_column_text(s, column);
    return t ? reinterpret_cast<const char*>(t) : "";
  }
};

// "1 ping", "2 pings".
std::string Counted(long long n, const char* thing) {
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

// The result must fit 32 bytes with its terminator; the longer format used here makes 20
// characters.
std::string UtcText(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, format, &tm);
  return text;
}

}  // namespace

std::unique_ptr<AccessLog> AccessLog::Open(const std::filesystem::path& file, bool readOnly, std::string& error) {
  std::error_code ec;
  if (readOnly && !std::filesystem::is_regular_file(file, ec)) {
    error = "no endpoint database at " + file.string() + " (gauntlane endpoint keeps one there once it runs)";
    return nullptr;
  }
  // The error code is not looked at: a folder that could not be made shows up as a failed open
  // just below.
  if (!readOnly) std::filesystem::create_directories(file.parent_path(), ec);
  sqlite3* db = nullptr;
  const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, so the message is read from it
    // before it is closed.
    error = file.string() + ": " + (db ? sqlite3_errmsg(db) : "cannot be opened");
    sqlite3_close(db);
    return nullptr;
  }
  // Waits up to 5 seconds for a lock another process holds, as when a report is read while the
  // endpoint runs.
  sqlite3_busy_timeout(db, 5000);
  char* message = nullptr;
  if (!readOnly && sqlite3_exec(db, kSchema, nullptr, nullptr, &message) != SQLITE_OK) {
    error = file.string() + ": " + (message ? message : "cannot be set up");
    sqlite3_free(message);
    sqlite3_close(db);
    return nullptr;
  }
  return std::unique_ptr<AccessLog>(new AccessLog(db));
}

AccessLog::~AccessLog() { sqlite3_close(db_); }

bool AccessLog::Add(const AccessPing& p, const std::string& remote, std::string& error) {
  std::lock_guard<std::mutex> lock(mutex_);
  Statement insert(db_,
                   "INSERT INTO pings (received, day, remote, cc, platform, package_name, cuid, idfv, access_type, idfa)"
                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  if (!insert) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  // The order of these numbers must match the column list in the INSERT above.
  insert.Bind(1, UtcText("%Y-%m-%dT%H:%M:%SZ"));
  insert.Bind(2, UtcText("%Y-%m-%d"));
  insert.Bind(3, remote);
  insert.Bind(4, p.cc);
  insert.Bind(5, p.platform);
  insert.Bind(6, p.packageName);
  insert.Bind(7, p.cuid);
  insert.Bind(8, p.idfv);
  insert.Bind(9, p.accessType);
  // An absent idfa is stored as NULL, which keeps it apart from an empty one.
  if (p.idfa) insert.Bind(10, *p.idfa);
  else sqlite3_bind_null(insert.s, 10);
  // An INSERT yields no rows, so SQLITE_DONE is its success. The lock is still held, so the
  // message read below belongs to this call.
  if (sqlite3_step(insert.s) != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

long AccessLog::Count() {
  std::lock_guard<std::mutex> lock(mutex_);
  Statement count(db_, "SELECT COUNT(*) FROM pings");
  // Zero stands for a failed query as well as an empty table.
  return count && sqlite3_step(count.s) == SQLITE_ROW ? static_cast<long>(sqlite3_column_int64(count.s, 0)) : 0;
}

std::string AccessLog::Report() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string out;
  char line[256];
  auto add = [&](const char* format, auto... values) {
    // A formatted piece is cut at 255 characters.
    std::snprintf(line, sizeof line, format, values...);
    out += line;
  };
  {
    Statement totals(db_, "SELECT COUNT(*), COUNT(DISTINCT cuid), MIN(day), MAX(day) FROM pings");
    // An aggregate without GROUP BY returns one row even for an empty table, so emptiness is told
    // by the count.
    if (!totals || sqlite3_step(totals.s) != SQLITE_ROW || sqlite3_column_int64(totals.s, 0) == 0) return "no pings yet\n";
    add("%s from %s, %s to %s (UTC)\n", Counted(sqlite3_column_int64(totals.s, 0), "ping").c_str(),
        Counted(sqlite3_column_int64(totals.s, 1), "user").c_str(), totals.Text(2).c_str(), totals.Text(3).c_str());
  }
  // Daily actives: the users who pinged on a day, split one way and then the other.
  for (const auto& [title, column] : {std::pair{"platform", "platform"}, std::pair{"country", "cc"}}) {
    add("\nDaily active users by %s\n", title);
    // A column name cannot be bound as a parameter, so it is pasted in; it comes only from the two
    // literals of the loop. A user with two pings on a day counts once in a row, but one seen
    // under two countries counts in both, so rows can add up to more than the day's users.
    const std::string sql = std::string("SELECT day, CASE ") + column + " WHEN '' THEN '(none)' ELSE " + column +
                            " END, COUNT(DISTINCT cuid) FROM pings GROUP BY 1, 2 ORDER BY 1, 2";
    Statement rows(db_, sql.c_str());
    while (rows && sqlite3_step(rows.s) == SQLITE_ROW)
      add("  %s  %-10s %6lld\n", rows.Text(0).c_str(), rows.Text(1).c_str(),
          static_cast<long long>(sqlite3_column_int64(rows.s, 2)));
  }
  out += "\nFirst pings (installs) per day\n";
  {
    // The inner query gives each cuid its first day. The install figure is separate: it counts
    // pings so marked on that day, whoever sent them, so it can differ from the new users.
    Statement rows(db_,
                   "SELECT f.day, COUNT(*), (SELECT COUNT(*) FROM pings p WHERE p.day = f.day AND p.access_type = 'install')"
                   " FROM (SELECT cuid, MIN(day) AS day FROM pings GROUP BY cuid) f GROUP BY f.day ORDER BY f.day");
    while (rows && sqlite3_step(rows.s) == SQLITE_ROW)
      add("  %s  %6s  (%s marked install)\n", rows.Text(0).c_str(),
          Counted(sqlite3_column_int64(rows.s, 1), "new user").c_str(), Counted(sqlite3_column_int64(rows.s, 2), "ping").c_str());
  }
  // Day-N return: of the users first seen on a day, the share seen again N days later.
  constexpr int kDays[] = {1, 3, 7, 14, 30};
  out += "\nDay-N return (share of each day's new users who pinged again N days later)\n  first day   users";
  for (int n : kDays) add("  day %-3d", n);
  out += "\n";
  {
    // The join includes each user's first ping, so column 1 counts everyone in the group. Someone
    // first seen on the 1st and again on the 4th counts for day 3 only. The CASE columns must
    // follow the order of kDays.
    Statement rows(db_,
                   "WITH firsts AS (SELECT cuid, MIN(day) AS day FROM pings GROUP BY cuid)"
                   " SELECT f.day, COUNT(DISTINCT f.cuid),"
                   " COUNT(DISTINCT CASE WHEN julianday(p.day) - julianday(f.day) = 1 THEN f.cuid END),"
                   " COUNT(DISTINCT CASE WHEN julianday(p.day) - julianday(f.day) = 3 THEN f.cuid END),"
                   " COUNT(DISTINCT CASE WHEN julianday(p.day) - julianday(f.day) = 7 THEN f.cuid END),"
                   " COUNT(DISTINCT CASE WHEN julianday(p.day) - julianday(f.day) = 14 THEN f.cuid END),"
                   " COUNT(DISTINCT CASE WHEN julianday(p.day) - julianday(f.day) = 30 THEN f.cuid END)"
                   " FROM firsts f JOIN pings p ON p.cuid = f.cuid GROUP BY f.day ORDER BY f.day");
    while (rows && sqlite3_step(rows.s) == SQLITE_ROW) {
      const long long users = sqlite3_column_int64(rows.s, 1);
      add("  %s  %6lld", rows.Text(0).c_str(), users);
      // Columns 2 to 6 hold the five counts: 1 returning user of 4 prints 25 %. A day N that has
      // not come yet prints 0 %.
      for (int i = 0; i < 5; ++i)
        add("  %5.0f %%", users > 0 ? 100.0 * static_cast<double>(sqlite3_column_int64(rows.s, 2 + i)) / static_cast<double>(users) : 0.0);
      out += "\n";
    }
  }
  return out;
}

}  // namespace gl::app
