#pragma once
// A fresh asset folder in the temporary directory, for files written to hurt: one
// subfolder of it (scenes, settings) holds them as <name>.json. Gone after each test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace gl::testing {

class BadFileFolder : public ::testing::Test {
 public:
  explicit BadFileFolder(std::string kind) : kind_(std::move(kind)) {}

  std::filesystem::path assets;

  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / ("gl-bad-" + kind_ + "-XXXXXX")).string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    assets = pattern;
    std::filesystem::create_directories(assets / kind_);
  }
  void TearDown() override { std::filesystem::remove_all(assets); }

  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path file = assets / kind_ / (name + ".json");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return file;
  }
  // The errors logged so far.
  static std::vector<std::string> Errors() {
    std::vector<std::string> errors;
    for (const LogEntry& e : Log::Entries())
      if (e.level == LogLevel::Error) errors.push_back(e.message);
    return errors;
  }

 private:
  std::string kind_;
};

}  // namespace gl::testing
