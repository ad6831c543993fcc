/*
 * Appends lines to a file opened on the first call; later calls reuse it, whatever path they pass.
 */
#include "engine/services/traffic_file.h"

#include "platform/log.h"

namespace gl {

void TrafficFile::Append(const std::string& path, const std::string& line) {
  // Either failure is final for this object: neither the open nor the write is tried again.
  if (unrecorded_ || !error_.empty()) return;
  std::string error;
  if (!out_.isOpen() && !out_.OpenAppend(path, error)) {
    unrecorded_ = true;
    Log::Warning(std::string(sdk_) + ": " + error + "; this run's calls are not recorded");
    return;
  }
  if (out_.Write(line) && out_.Write("\n") && out_.Flush()) return;
  out_.Close(error);
  Failed(std::move(error));
}

void TrafficFile::Failed(std::string error) {
  error_ = std::move(error);
  Log::Warning(std::string(sdk_) + ": " + error_ + "; the later calls are not recorded");
}

}  // namespace gl
