// The platform's Store calls, answered by the current world's store.
#include "platform/store.h"

#include "engine/core/world.h"
#include "engine/store/store_system.h"

namespace gl {

namespace {
// Uses World::Current() with no null check, so every Store call needs a current world.
StoreSystem& Current() { return StoreSystem::Of(World::Current()); }

// A key holding another type reads as missing.
template <std::size_t I, class T>
T Read(std::string_view key, T fallback) {
  const StoreValue* v = Current().Find(key);
  return v && v->index() == I ? std::get<I>(*v) : fallback;
}
}  // namespace

int Store::GetInt(std::string_view key, int fallback) { return Read<0>(key, fallback); }
float Store::GetFloat(std::string_view key, float fallback) { return Read<1>(key, fallback); }

// Kept apart from Read because the fallback is a view while the result is an owned string.
std::string Store::GetString(std::string_view key, std::string_view fallback) {
  const StoreValue* v = Current().Find(key);
  return v && v->index() == 2 ? std::get<2>(*v) : std::string(fallback);
}

// The explicit index fixes the stored type, here slot 0, whatever the key held before.
void Store::SetInt(std::string_view key, int value) { Current().Set(key, StoreValue(std::in_place_index<0>, value)); }
void Store::SetFloat(std::string_view key, float value) {
  Current().Set(key, StoreValue(std::in_place_index<1>, value));
}
void Store::SetString(std::string_view key, std::string_view value) {
  Current().Set(key, StoreValue(std::in_place_index<2>, value));
}
// True for a key of any type, so a getter of another type can still return its fallback.
bool Store::HasKey(std::string_view key) { return Current().Find(key) != nullptr; }
void Store::DeleteKey(std::string_view key) { Current().Delete(key); }
void Store::DeleteAll() { Current().DeleteAll(); }

}  // namespace gl
