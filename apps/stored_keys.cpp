/*
 * Holds one fixed table of keys and types, which serves both a lookup by name and a pass over the
 * store that logs mismatches and changes nothing.
 */
#include "apps/stored_keys.h"

#include <string>

#include "engine/store/store_system.h"
#include "platform/log.h"

namespace gl::app {

namespace {
struct StoredKey {
  std::string_view key;
  std::string_view type;
};

// Every key the game reads or writes, with its type.
constexpr StoredKey kGameKeys[] = {
    {"Stage", "int"},
    {"stageCode", "int"},
    {"Re", "int"},
    {"User", "float"},
    {"retentionStamp", "string"},
    {"PREF_IDCU", "string"},
    {"PREF_TRACKING_ENABLED", "int"},
    {"PREF_REFERRER", "int"},
    {"PREF_LAST_ACCESS_DATE", "string"},
};
std::string Article(std::string_view type) { return (type == "int" ? "an " : "a ") + std::string(type); }
}  // namespace

std::optional<std::string_view> GameTypeOf(std::string_view key) {
  // The match is exact: "stage" finds nothing, though "Stage" gives "int". The view returned
  // points at a literal, so it outlives `key`.
  for (const StoredKey& k : kGameKeys)
    if (k.key == key) return k.type;
  return std::nullopt;
}

void WarnOfMistypedKeys(const StoreSystem& store) {
  for (const StoredKey& k : kGameKeys) {
    const StoreValue* value = store.Find(k.key);
    // An absent key is no mismatch. The table must spell types as TypeName does, or well-typed
    // values would draw warnings.
    if (!value || StoreDatabase::TypeName(*value) == k.type) continue;
    Log::Warning("store: \"" + std::string(k.key) + "\" holds " + Article(StoreDatabase::TypeName(*value)) +
                 " but the game reads " + Article(k.type) + " there, so it reads as absent");
  }
}

}  // namespace gl::app
