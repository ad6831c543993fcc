// Where this installation's ad SDK key comes from. A real key is a secret: the settings
// object in the repository holds none, and the key is never logged. A user gives it in the
// environment or in a settings file of their configuration directory; a packaged build (a
// phone has neither) may fill the shipped settings object.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/file_read.h"
#include "platform/ads_sdk.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace gl {

namespace {

constexpr const char* kKeyVariable = "GAUNTLANE_AD_SDK_KEY";
constexpr const char* kSettingsName = "AdSdkSettings";

struct AdSdkSettings {
  std::string sdkKey;
  void Fields(FieldVisitor& v) { Field(v, "sdkKey", sdkKey); }
};

std::filesystem::path UserConfigDir() {
  // A relative XDG_CONFIG_HOME is ignored, as the base directory rules say.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "gauntlane";
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".config" / "gauntlane";
  return {};
}

std::optional<std::string> KeyFromUserSettings() {
  const std::filesystem::path dir = UserConfigDir();
  if (dir.empty()) return std::nullopt;
  const std::filesystem::path file = dir / (std::string(kSettingsName) + ".json");
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::string text, error;
  if (!ReadWholeFile(file, kMaxSettingsBytes, text, error)) {
    Log::Warning("ads: " + file.string() + ": " + error + "; it is not used");
    return std::nullopt;
  }
  // Parsed without exceptions: a parser's message quotes what it read, and that may be the key.
  const nlohmann::json settings = nlohmann::json::parse(text, nullptr, false);
  if (!settings.is_object() || !settings.contains("sdkKey") || !settings["sdkKey"].is_string()) {
    Log::Warning("ads: " + file.string() + " is not an object with the string \"sdkKey\"; it is not used");
    return std::nullopt;
  }
  return settings["sdkKey"].get<std::string>();
}

}  // namespace

std::string AdsSdk::ConfiguredSdkKey() {
  if (const char* key = std::getenv(kKeyVariable); key && *key) return key;
  if (std::optional<std::string> key = KeyFromUserSettings(); key && !key->empty()) return *key;
  AdSdkSettings shipped;
  Resources::LoadSettings(kSettingsName, shipped);
  return shipped.sdkKey;
}

}  // namespace gl
