#pragma once
// Read-only named resources that ship with the app: text resources (layout rows) and
// settings objects (ad unit ids, the cross-promotion list), loaded by name.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fields.h"

namespace gl {

struct Resources {
  // The text of a named text resource, or nothing if the app has none by that name.
  static std::optional<std::string> LoadText(std::string_view name);
  // Fills a settings record from the named settings object; false (with an error logged
  // naming the file and place) when it is missing or malformed, or when `outOfRange` names
  // a value outside its range. On false the record keeps the values it had.
  static bool LoadSettings(std::string_view name, StructAccess& record,
                           const std::function<std::string()>& outOfRange = {});
  // A record with `std::string OutOfRange() const` (empty when every value is in range) is
  // checked with it.
  template <DescribedRecord T>
  static bool LoadSettings(std::string_view name, T& record) {
    struct Access final : StructAccess {
      T& r;
      explicit Access(T& rr) : r(rr) {}
      void VisitFields(FieldVisitor& v) override { r.Fields(v); }
    } access(record);
    if constexpr (requires(const T& r) { { r.OutOfRange() } -> std::convertible_to<std::string>; }) {
      return LoadSettings(name, access, [&record] { return std::string(record.OutOfRange()); });
    } else {
      return LoadSettings(name, access);
    }
  }
};

}  // namespace gl
