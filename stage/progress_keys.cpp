/*
 * Gathers the typed store keys into one table of names and types, built at compile time, so that a
 * key known only as text can be checked at run time.
 */
#include "stage/progress_keys.h"

namespace gl {

namespace {
template <class T>
constexpr ProgressKeys::Row RowOf(const ProgressKey<T>& key) {
  return {key.name, ProgressKey<T>::type};
}

using K = ProgressKeys;
// TypeOf knows only what is listed here, so a new key constant needs its own row.
constexpr ProgressKeys::Row kRows[] = {
    RowOf(K::kStage),           RowOf(K::kStageCode), RowOf(K::kRe),           RowOf(K::kUser),
    RowOf(K::kOptionHaptic),    RowOf(K::kOptionSound), RowOf(K::kRetentionStamp), RowOf(K::kIdcu),
    RowOf(K::kTrackingEnabled), RowOf(K::kReferrer),  RowOf(K::kLastAccessDate),
};
}  // namespace

std::string_view TypeName(StoredType type) {
  switch (type) {
    case StoredType::Int: return "int";
    case StoredType::Float: return "float";
    case StoredType::String: return "string";
  }
  return "";
}

std::span<const ProgressKeys::Row> ProgressKeys::All() { return kRows; }

std::optional<StoredType> ProgressKeys::TypeOf(std::string_view key) {
  for (const Row& row : kRows)
    if (row.name == key) return row.type;
  return std::nullopt;
}

}  // namespace gl
