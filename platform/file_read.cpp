/*
 * Opens a file, checks its type and size, then reads until end of file, since the size may change
 * meanwhile. On every failure `text` is left empty.
 */
#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

namespace gl {

namespace {
std::string MiB(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }
}  // namespace

bool ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& text, std::string& error) {
  text.clear();
  // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
  const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  // Checking the open descriptor rather than the path ensures that the file tested is the file
  // read.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? "is a directory" : "not a regular file";
    close(fd);
    return false;
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    error = "larger than " + MiB(maxBytes);
    close(fd);
    return false;
  }
  // Up to one byte past the bound: a file may grow while it is read.
  text.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t got = 0;
  for (;;) {
    // A full buffer doubles, capped at maxBytes + 1: with a bound of 100, a growing 60-byte file
    // gets 61 bytes, then 101; filling all 101 proves it too large.
    if (got == text.size()) {
      if (text.size() > maxBytes) break;
      text.resize(std::min(text.size() * 2, maxBytes + 1));
    }
    const ssize_t n = read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      close(fd);
      text.clear();
      return false;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  // Drops the unused tail, at least the spare byte when the size held steady.
  text.resize(got);
  if (got > maxBytes) {
    error = "larger than " + MiB(maxBytes);
    text.clear();
    return false;
  }
  return true;
}

}  // namespace gl
