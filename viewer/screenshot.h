#pragma once
// Reads the frame just drawn back from the GPU and writes it as a PNG.
#include <filesystem>
#include <string>
#include <vector>

namespace gl {

class Screenshot {
 public:
  // Captures the back buffer (before it is presented). False with `error` set on failure.
  bool Write(const std::filesystem::path& file, int width, int height, std::string& error);

 private:
  std::vector<unsigned char> pixels_;
  std::vector<unsigned char> flipped_;
};

}  // namespace gl
