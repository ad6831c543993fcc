#pragma once
// A simulated SDK's traffic file in the data directory: a line per call, added after what
// earlier runs wrote, each line handed to the system whole. The first failure is warned about,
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
  // Empty while every line has been written; else "cannot write FILE: reason".
  const std::string& error() const { return error_; }

 private:
  void Failed(std::string error);

  const char* sdk_;
  OutputFile out_;
  std::string error_;
};

}  // namespace gl
