/*
 * Answers reads from a map in memory and passes each write to the database before changing that
 * map. The constructor fills the map from the rows the database has loaded, so Find never touches
 * the file. Set, Delete and DeleteAll change the map whatever the database answers, and return
 * that answer.
 */
#include "engine/store/store_system.h"

#include <algorithm>

#include "engine/core/world.h"

namespace gl {

StoreSystem::StoreSystem(const std::filesystem::path& dataDir) : database_(dataDir / kFileName) {
  for (auto& [key, value] : database_.TakeLoadedRows()) values_.insert_or_assign(std::move(key), std::move(value));
}

StoreSystem& StoreSystem::Of(World& world) {
  if (StoreSystem* store = world.System<StoreSystem>()) return *store;
  return world.AddSystem(std::make_unique<StoreSystem>(world.options().dataDir));
}

const StoreValue* StoreSystem::Find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool StoreSystem::Set(std::string_view key, StoreValue value) {
  // The value stays in memory even if the file refuses it (already logged), so the run
  // goes on with what the game wrote.
  const bool saved = database_.Put(key, value);
  // Put above has read the value before it is moved from here. A std::string is built only for a
  // new key.
  if (auto it = values_.find(key); it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  return saved;
}

bool StoreSystem::Delete(std::string_view key) {
  const bool saved = database_.Delete(key);
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  return saved;
}

bool StoreSystem::DeleteAll() {
  const bool saved = database_.DeleteAll();
  values_.clear();
  return saved;
}

// The map has no order of its own, hence the sorted copy.
std::vector<std::pair<std::string, StoreValue>> StoreSystem::Entries() const {
  std::vector<std::pair<std::string, StoreValue>> entries(values_.begin(), values_.end());
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return entries;
}

}  // namespace gl
