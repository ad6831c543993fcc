#pragma once
// A simulated SDK's traffic file in the data directory: a line per call, added after what
// earlier runs wrote, each line handed to the system whole. A file that cannot be opened (a
// write-protected data folder, as the store allows) is warned about once and this run's calls
// go unrecorded. A write that fails once the file is open (the disk filled up) is warned about,
// naming the file and the cause, and kept, so the run ends with a failure naming it; the file is
// cut back to its last whole line and the later lines are not written.
#include <string>

#include "platform/output_file.h"

namespace gl {

class TrafficFile {
 public:
  // `sdk` starts the warning ("ads", "analytics", "attribution").
  explicit TrafficFile(const char* sdk) : sdk_(sdk) {}

  void Append(const std::string& path, const std::string& line);
  // Empty unless a line failed to be written to the open file: "cannot write FILE: reason".
  const std::string& error() const { return error_; }

 private:
  void Failed(std::string error);

  const char* sdk_;
  OutputFile out_;
  bool unrecorded_ = false;  // the file could not be opened
  std::string error_;
};

}  // namespace gl
