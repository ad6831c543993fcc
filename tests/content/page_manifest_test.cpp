// The phone's home screen and start-up screen use the app manifest's colours before the game
// draws anything: they are the splash's backdrop, so the start shows one colour throughout.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/splash_builder.h"

namespace gl::content {
namespace {

std::string HexOf(const nlohmann::json& rgba) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::lround(rgba[0].get<double>() * 255)),
                static_cast<int>(std::lround(rgba[1].get<double>() * 255)), static_cast<int>(std::lround(rgba[2].get<double>() * 255)));
  return text;
}

// The colour of the first Image under an object named `name`, anywhere in the scene.
const nlohmann::json* ColourOf(const nlohmann::json& node, const std::string& name) {
  if (node.is_object() && node.value("name", "") == name && node.contains("components"))
    for (const auto& c : node["components"])
      if (c.value("type", "") == "Image" && c.contains("fields") && c["fields"].contains("color")) return &c["fields"]["color"];
  if (node.is_object() || node.is_array())
    for (const auto& child : node)
      if (const nlohmann::json* found = ColourOf(child, name)) return found;
  return nullptr;
}

TEST(PageManifest, ColoursAreTheSplashBackdrop) {
  std::ifstream in(GAUNTLANE_SOURCE_DIR "/web/manifest.webmanifest");
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json manifest = nlohmann::json::parse(text.str());
  const nlohmann::json splash = nlohmann::json::parse(SplashBuilder::SceneText());
  const nlohmann::json* backdrop = ColourOf(splash, "Backdrop");
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(manifest["background_color"], HexOf(*backdrop));  // "#0f1221" today
  EXPECT_EQ(manifest["theme_color"], HexOf(*backdrop));
}

}  // namespace
}  // namespace gl::content
