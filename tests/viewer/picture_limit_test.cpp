// A picture past the GPU's largest texture (a 16,000,000 x 1 promotion still) is left out
// with a warning naming it, before it reaches the driver; the frame is drawn without it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "viewer/run_command.h"

namespace gl {
namespace {

namespace fs = std::filesystem;

TEST(PictureLimit, APicturePastTheGpuLimitIsLeftOutByName) {
  const auto display = test::DisplayPrefix();
  if (!display) GTEST_SKIP() << "no DISPLAY and no xvfb-run (Debian package xvfb): the window cannot open here";
  const auto scratch = test::Scratch("picture-limit");
  const fs::path shipped = fs::path(GAUNTLANE_SOURCE_DIR) / "assets";
  const fs::path assets = scratch / "assets";
  fs::create_directories(assets / "images");
  for (const auto& e : fs::directory_iterator(shipped))
    if (e.path().filename() != "images") fs::create_directory_symlink(e.path(), assets / e.path().filename());
  for (const auto& e : fs::directory_iterator(shipped / "images"))
    if (!e.path().filename().string().starts_with("promo_")) fs::create_symlink(e.path(), assets / "images" / e.path().filename());

  // One grey row, sixteen million pixels long: small as a file, past every GPU's limit.
  const int width = 16'000'000;
  const std::vector<unsigned char> row(width, 128);
  std::string png;
  const auto append = [](void* to, void* data, int size) { static_cast<std::string*>(to)->append(static_cast<char*>(data), size); };
  ASSERT_TRUE(stbi_write_png_to_func(append, &png, width, 1, 1, row.data(), width));
  for (const auto& e : fs::directory_iterator(shipped / "images"))
    if (e.path().filename().string().starts_with("promo_"))
      std::ofstream(assets / "images" / e.path().filename(), std::ios::binary) << png;

  const auto r = test::RunCommand("GAUNTLANE_ASSETS='" + assets.string() + "' " + *display + "'" GAUNTLANE_BINARY
                                  "' play --stage 1 --screenshot '" + (scratch / "shot.png").string() +
                                  "' --at 2 --data-dir '" + (scratch / "data").string() + "'",
                                  scratch);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.err, ::testing::HasSubstr("16000000x1 pixels, past this GPU's limit of"));
  EXPECT_TRUE(fs::exists(scratch / "shot.png"));
}

}  // namespace
}  // namespace gl
