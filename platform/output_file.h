#pragma once
// A file written as a run's output (a screenshot, a sound recording, a frame log, generated
// scenes, layout files, a record that grows from run to run). Every write, the flush and the
// close are checked, the first failure is kept, and a file that could not be written whole is
// removed rather than left cut short looking finished. The error names the file.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace gl {

class OutputFile {
 public:
  OutputFile() = default;
  // An output still open here was never finished: it is removed.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates or empties `path`; false with `error` naming it.
  bool Open(const std::filesystem::path& path, std::string& error);
  // Opens `path` to add to its end (created when missing), for a record kept across runs
  // (one line per Write, each followed by Flush). A failure never removes what earlier runs
  // wrote: the file is cut back to its last whole flushed write, and removed only when this
  // run created it and nothing was written whole.
  bool OpenAppend(const std::filesystem::path& path, std::string& error);
  bool isOpen() const { return file_ != nullptr; }
  // False once any write has failed; the later writes are skipped.
  bool ok() const { return isOpen() && failure_ == 0; }
  const std::filesystem::path& path() const { return path_; }

  bool Write(const void* data, std::size_t size);
  bool Write(std::string_view text) { return Write(text.data(), text.size()); }
  // Writes over the bytes at `offset` (a header filled in at the end), then goes back to the end.
  bool WriteAt(std::uint64_t offset, const void* data, std::size_t size);
  // Hands what was written to the system now, so a reader (or a kill) finds whole lines.
  bool Flush();
  // Flushes and closes. False when a write, the flush or the close failed, with `error`
  // ("cannot write FILE: reason"), and the partial file removed.
  bool Close(std::string& error);
  // Closes and removes: an output given up.
  void Discard();

 private:
  void Fail();
  void RemovePartial();

  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
  int failure_ = 0;  // errno of the first failure
  bool append_ = false;
  bool created_ = false;        // append: the file did not exist before this run
  std::uint64_t whole_ = 0;     // append: the file's length after the last whole flushed write
};

}  // namespace gl
