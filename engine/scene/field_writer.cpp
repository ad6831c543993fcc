/*
 * Builds JSON by visiting the fields of a component or record, with level_ pointing at the object
 * or array being filled. WriteComponent, WriteRecord and VisitList each point level_ at a local
 * value and put the outer one back before the result is stored. Values enter the tree through Put,
 * which decides between a named key and an array element.
 */
#include "engine/scene/field_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/component.h"

namespace gl {

using nlohmann::ordered_json;

// A float widened to double would show its rounding error: 0.1f becomes 0.10000000149011612. Going
// through the shortest text gives the double 0.1 instead. Infinity and NaN have no such decimal
// text and pass through unchanged.
double FieldWriter::Shortest(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char text[32];
#if defined(__cpp_lib_to_chars)
  const auto end = std::to_chars(text, text + sizeof(text) - 1, value).ptr;
  *end = '\0';
#else
  // No floating-point to_chars in the browser build's libc++: the fewest significant digits
  // that read back as the same float, correctly rounded, are the same shortest text.
  for (int digits = 1; digits <= 9; ++digits) {
    // Nine significant digits identify any finite float, so the loop ends with a matching text.
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
#endif
  return std::strtod(text, nullptr);
}

ordered_json FieldWriter::WriteComponent(Component& component) {
  ordered_json out = ordered_json::object();
  ordered_json* outer = level_;
  level_ = &out;
  component.Fields(*this);
  level_ = outer;
  return out;
}

ordered_json FieldWriter::WriteRecord(StructAccess& record) {
  ordered_json out = ordered_json::object();
  ordered_json* outer = level_;
  level_ = &out;
  record.VisitFields(*this);
  level_ = outer;
  return out;
}

void FieldWriter::Put(std::string_view name, ordered_json value) {
  if (level_->is_array()) {
    level_->push_back(std::move(value));
  } else {
    (*level_)[std::string(name)] = std::move(value);
  }
}

void FieldWriter::Visit(std::string_view name, bool& value) { Put(name, value); }
void FieldWriter::Visit(std::string_view name, int32_t& value) { Put(name, value); }
void FieldWriter::Visit(std::string_view name, float& value) { Put(name, Shortest(value)); }
void FieldWriter::Visit(std::string_view name, std::string& value) { Put(name, value); }
void FieldWriter::Visit(std::string_view name, Vec2& value) { Put(name, {Shortest(value.x), Shortest(value.y)}); }
void FieldWriter::Visit(std::string_view name, Vec3& value) {
  Put(name, {Shortest(value.x), Shortest(value.y), Shortest(value.z)});
}
void FieldWriter::Visit(std::string_view name, Quat& value) {
  // Four numbers, because FieldReader takes three for Euler angles.
  Put(name, {Shortest(value.x), Shortest(value.y), Shortest(value.z), Shortest(value.w)});
}
void FieldWriter::Visit(std::string_view name, Color& value) {
  Put(name, {Shortest(value.r), Shortest(value.g), Shortest(value.b), Shortest(value.a)});
}

void FieldWriter::VisitRef(std::string_view name, RefAccess& ref) { Put(name, namer_.Name(ref, ref.Get())); }

void FieldWriter::VisitList(std::string_view name, ListAccess& list) {
  ordered_json items = ordered_json::array();
  ordered_json* outer = level_;
  level_ = &items;
  for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(*this, i);
  level_ = outer;
  // level_ must be the outer one again by now, or the list would be put into itself.
  Put(name, std::move(items));
}

void FieldWriter::VisitStruct(std::string_view name, StructAccess& record) { Put(name, WriteRecord(record)); }

}  // namespace gl
