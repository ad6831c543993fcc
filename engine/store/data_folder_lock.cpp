/*
 * Takes an exclusive lock on a file in the data folder and holds it through an open descriptor.
 * Take retries until the deadline, then either records its process id and holder name in the file
 * or reports the ones it finds there. The returned object owns the descriptor, and destroying it
 * ends the lock.
 */
#include "engine/store/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

namespace gl {

namespace {
constexpr auto kRetryEvery = std::chrono::milliseconds(20);

// What the holder wrote into the lock file: "PID HOLDER".
std::string HolderOf(int fd) {
  char text[256];
  const ssize_t n = pread(fd, text, sizeof text - 1, 0);
  std::string line(text, n > 0 ? static_cast<std::size_t>(n) : 0);
  line = line.substr(0, line.find('\n'));
  const std::size_t space = line.find(' ');
  // "412 gauntlane play" becomes "gauntlane play (process 412)". A file still empty, because its
  // holder has locked it but not yet written, has no space and gets the general wording.
  if (space == std::string::npos || space == 0) return "another process";
  return line.substr(space + 1) + " (process " + line.substr(0, space) + ")";
}
}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder, std::string_view holder,
                                                     double waitSeconds, std::string& problem) {
#ifdef __EMSCRIPTEN__
  // The page is the only process on its files.
  (void)folder, (void)holder, (void)waitSeconds, (void)problem;
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
#else
  const std::filesystem::path file = folder / kFileName;
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // The deadline is checked only after a failed try, so a wait of 0 still makes one attempt. An
    // interrupted call is retried like a busy lock; other errors end the wait at once.
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
      problem = folder.string() + " is in use by " + HolderOf(fd) + "; one game runs on a data folder at a time";
      close(fd);
      return nullptr;
    }
    std::this_thread::sleep_for(kRetryEvery);
  }
  const std::string line = std::to_string(getpid()) + " " + std::string(holder) + "\n";
  if (ftruncate(fd, 0) == 0) {
    const ssize_t written = pwrite(fd, line.data(), line.size(), 0);
    (void)written;  // the name only makes a refusal clearer; the lock holds without it
  }
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
#endif
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace gl
