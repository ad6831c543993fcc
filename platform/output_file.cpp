/*
 * Wraps a stdio stream whose first error sticks: Fail stores it, and ok() then turns later writes
 * and flushes away until the next open. Close and Discard both release the stream before
 * RemovePartial chooses between deleting the path and cutting it back. Either open call first
 * discards whatever is still open, so one object can serve several files in turn.
 */
#include "platform/output_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace gl {

OutputFile::~OutputFile() { Discard(); }

bool OutputFile::Open(const std::filesystem::path& path, std::string& error) {
  Discard();
  path_ = path;
  failure_ = 0;
  append_ = false;
  file_ = std::fopen(path.string().c_str(), "wb");
  if (!file_) {
    error = "cannot write " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool OutputFile::OpenAppend(const std::filesystem::path& path, std::string& error) {
  Discard();
  path_ = path;
  failure_ = 0;
  append_ = true;
  std::error_code ec;
  // Must be asked before fopen, which creates a missing file. The link itself is examined, so a
  // dangling symlink counts as existing.
  created_ = !std::filesystem::exists(std::filesystem::symlink_status(path, ec));
  file_ = std::fopen(path.string().c_str(), "ab");
  if (!file_) {
    error = "cannot write " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  const off_t end = (std::fseek(file_, 0, SEEK_END) == 0) ? ftello(file_) : -1;
  whole_ = end > 0 ? static_cast<std::uint64_t>(end) : 0;
  return true;
}

void OutputFile::Fail() {
  // A short write need not set errno; EIO keeps failure_ nonzero so the failure still registers.
  if (failure_ == 0) failure_ = errno != 0 ? errno : EIO;
}

bool OutputFile::Write(const void* data, std::size_t size) {
  if (!ok()) return false;
  if (size == 0) return true;
  // Cleared so that Fail cannot pick up a stale code from an earlier call.
  errno = 0;
  if (std::fwrite(data, 1, size, file_) != size) Fail();
  return ok();
}

bool OutputFile::WriteAt(std::uint64_t offset, const void* data, std::size_t size) {
  if (!ok()) return false;
  errno = 0;
  if (std::fflush(file_) != 0 || fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) {
    Fail();
    return false;
  }
  Write(data, size);
  if (ok() && (std::fflush(file_) != 0 || fseeko(file_, 0, SEEK_END) != 0)) Fail();
  return ok();
}

bool OutputFile::Flush() {
  if (!ok()) return false;
  errno = 0;
  if (std::fflush(file_) != 0) Fail();
  // Moves the cut-back point only after a good flush: with 100 bytes kept and 20 more flushed,
  // whole_ becomes 120, and a later failure at 130 cuts back to 120.
  if (ok() && append_) {
    const off_t end = ftello(file_);
    if (end >= 0) whole_ = static_cast<std::uint64_t>(end);
  }
  return ok();
}

bool OutputFile::Close(std::string& error) {
  if (!file_) {
    error = "cannot write " + path_.string() + ": it is not open";
    return false;
  }
  errno = 0;
  if (failure_ == 0 && std::fflush(file_) != 0) Fail();
  // Runs even after a failure, to release the stream, and before RemovePartial, because closing
  // may still push buffered bytes into the file.
  if (std::fclose(file_) != 0) Fail();
  file_ = nullptr;
  if (failure_ == 0) return true;
  error = "cannot write " + path_.string() + ": " + std::strerror(failure_);
  RemovePartial();
  return false;
}

void OutputFile::Discard() {
  if (!file_) return;
  if (append_ && failure_ == 0) {  // a record is kept: closing it is all there is to do
    std::string ignored;
    Close(ignored);
    return;
  }
  std::fclose(file_);
  file_ = nullptr;
  RemovePartial();
}

void OutputFile::RemovePartial() {
  // Only a file of our own making: never /dev/full, a pipe or a terminal named as the output.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path_, ec))) return;
  if (!append_ || (created_ && whole_ == 0)) {
    std::filesystem::remove(path_, ec);
    return;
  }
  // A record of earlier runs: only the cut end of this run's last write goes.
  if (std::filesystem::file_size(path_, ec) > whole_ && !ec) std::filesystem::resize_file(path_, whole_, ec);
}

}  // namespace gl
