#pragma once
// The keys the game keeps in the player's store, each with the one type the game reads it
// as. A key of another type reads as absent, so a hand edit of the wrong type would quietly
// undo progress: the store command refuses one, and play warns of one it finds. A key is
// read and written through its typed constant, so no caller can use it as another type.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/store.h"

namespace gl {

enum class StoredType { Int, Float, String };

// "int", "float" or "string", as the store command spells the types.
std::string_view TypeName(StoredType type);

// A key of the store that holds values of T (int, float or std::string) only.
template <class T>
struct ProgressKey {
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string>);
  const char* name;

  T Get(const T& missing = T()) const {
    if constexpr (std::is_same_v<T, int>) return Store::GetInt(name, missing);
    else if constexpr (std::is_same_v<T, float>) return Store::GetFloat(name, missing);
    else return Store::GetString(name, missing);
  }
  void Set(const T& value) const {
    if constexpr (std::is_same_v<T, int>) Store::SetInt(name, value);
    else if constexpr (std::is_same_v<T, float>) Store::SetFloat(name, value);
    else Store::SetString(name, value);
  }
  bool Has() const { return Store::HasKey(name); }
  static constexpr StoredType type = std::is_same_v<T, int>     ? StoredType::Int
                                     : std::is_same_v<T, float> ? StoredType::Float
                                                                : StoredType::String;
};

struct ProgressKeys {
  // The stage to play next; 1 on the first launch.
  static constexpr ProgressKey<int> kStage{"Stage"};
  // The palette's step, one more every fifth stage cleared.
  static constexpr ProgressKey<int> kStageCode{"stageCode"};
  // 1 after a retry, until the interstitial rule has seen it.
  static constexpr ProgressKey<int> kRe{"Re"};
  // 1 once the first launch has been recorded.
  static constexpr ProgressKey<float> kUser{"User"};
  // The options panel's switches.
  static constexpr ProgressKey<int> kOptionHaptic{"OptionHaptic"};
  static constexpr ProgressKey<int> kOptionSound{"OptionSound"};
  // The publisher kit's: the retention day's stamp, the identity, the tracking switch, the
  // install's network and the day of the last access ping.
  static constexpr ProgressKey<std::string> kRetentionStamp{"retentionStamp"};
  static constexpr ProgressKey<std::string> kIdcu{"PREF_IDCU"};
  static constexpr ProgressKey<int> kTrackingEnabled{"PREF_TRACKING_ENABLED"};
  static constexpr ProgressKey<int> kReferrer{"PREF_REFERRER"};
  static constexpr ProgressKey<std::string> kLastAccessDate{"PREF_LAST_ACCESS_DATE"};

  struct Row {
    std::string_view name;
    StoredType type;
  };
  // Every key the game reads or writes, with its type.
  static std::span<const Row> All();
  // The type the game reads `key` as; nothing for a key that is not the game's.
  static std::optional<StoredType> TypeOf(std::string_view key);
};

}  // namespace gl
