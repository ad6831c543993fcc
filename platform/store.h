#pragma once
// The persistent key-value store of the player's progress. One key holds one value; the
// last write wins whatever its type; a missing key, or a key holding another type, reads as
// the default. Every write is durable when the call returns.
#include <string>
#include <string_view>

namespace gl {

struct Store {
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0.0f);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
};

}  // namespace gl
