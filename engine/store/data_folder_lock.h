#pragma once
// One writer per data folder: a game run, a ping or a `store set` holds the folder's lock file
// for as long as it lives, so two runs never save over each other's progress (a stale run
// writing an older stage over a newer one). The lock is the kernel's, so it ends with its
// process however that ends, a SIGKILL included; the file keeps the holder's name for the
// message that refuses a second one.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace gl {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "gauntlane.lock";

  // Takes the lock of `folder` for `holder` (what a refused process is told, e.g. "gauntlane
  // play"), waiting up to `waitSeconds` for a short holder (a `store set`) to finish. Null
  // when another process keeps it, with `problem` naming that process. A folder that cannot
  // hold the lock file (read-only, missing) is no place anything is saved: the lock is then
  // taken without a file.
  static std::unique_ptr<DataFolderLock> Take(const std::filesystem::path& folder, std::string_view holder,
                                              double waitSeconds, std::string& problem);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace gl
