#pragma once
// The world's persistent store: the SQLite file progress.db in the data directory, read
// once into memory when the store is first used, every write passed straight on to the file.
// Worlds made by CreateWorld open it up front; a plain World opens it at its first Store call.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/store/store_database.h"

namespace gl {

class World;

class StoreSystem final : public WorldSystem {
 public:
  static constexpr const char* kFileName = "progress.db";

  explicit StoreSystem(const std::filesystem::path& dataDir);
  // The store of `world`, opened on first use.
  static StoreSystem& Of(World& world);

  std::string_view name() const override { return "store"; }

  // The value under `key`, or null when there is none.
  const StoreValue* Find(std::string_view key) const;
  // Each returns whether the file took the change (the value in memory changes either way).
  bool Set(std::string_view key, StoreValue value);
  bool Delete(std::string_view key);
  bool DeleteAll();
  // Every key and value, in key order.
  std::vector<std::pair<std::string, StoreValue>> Entries() const;
  // False when writes do not reach the file and values last only for this run.
  bool persistent() const { return database_.writable(); }
  // The file was read: what it holds is the progress, whether or not it can be written.
  bool readable() const { return database_.open(); }
  // Changes the file refused although it had been opened for writing (a disk that filled up).
  int failedWrites() const { return database_.failedWrites(); }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };

  StoreDatabase database_;
  std::unordered_map<std::string, StoreValue, KeyHash, std::equal_to<>> values_;
};

}  // namespace gl
