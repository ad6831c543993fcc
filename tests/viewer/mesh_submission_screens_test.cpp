// The page's way of drawing meshes (repeated copies reading a uniform block of instances)
// paints the same frame as the window's instanced draws: a busy stage at its crowd, where
// batches run past one draw's worth of copies and start between the block's aligned
// offsets, pixel for pixel.
#include <gtest/gtest.h>

#include <string>

#include "viewer/shot.h"

namespace gl {
namespace {

using test::Shot;

Shot Shoot(bool copies, const std::filesystem::path& scratch) {
  const std::string name = copies ? "copies" : "instanced";
  return test::PlayShot(copies ? "GAUNTLANE_MESH_COPIES=1" : "", "--autoplay --stage 40 --at 20", scratch / (name + ".png"),
                        scratch / ("data-" + name), scratch);
}

TEST(MeshSubmissionScreens, CopiesPaintWhatInstancesPaint) {
  if (!test::DisplayPrefix()) GTEST_SKIP() << "no DISPLAY and no xvfb-run (Debian package xvfb): the window cannot open here";
  const auto scratch = test::Scratch("mesh-submission");
  const Shot instanced = Shoot(false, scratch), copies = Shoot(true, scratch);
  ASSERT_GT(instanced.width, 0);
  ASSERT_EQ(instanced.width, copies.width);
  ASSERT_EQ(instanced.height, copies.height);
  int differ = 0;
  for (std::size_t i = 0; i < instanced.pixels.size(); i += 4)
    if (instanced.pixels[i] != copies.pixels[i] || instanced.pixels[i + 1] != copies.pixels[i + 1] ||
        instanced.pixels[i + 2] != copies.pixels[i + 2])
      ++differ;
  EXPECT_EQ(differ, 0) << "pixels that differ between the two ways of drawing the same frame";
}

}  // namespace
}  // namespace gl
