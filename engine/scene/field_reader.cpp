/*
 * Walks a Fields description and, for each field it visits, looks up the JSON value of that name,
 * checks its type and stores it. ReadFields sets the current JSON object, Take finds a value in
 * it, and the Visit overloads convert through Read, which keeps path_ in step for error messages.
 * Nested records call ReadFields again, while list elements arrive through element_ instead of a
 * name. An error leaves by exception without restoring this state, so a reader that has thrown
 * must not be used again.
 */
#include "engine/scene/field_reader.h"

#include <cmath>
#include <limits>

#include "engine/scene/scene_index.h"
#include "platform/component.h"

namespace gl {

using nlohmann::json;

namespace {
// Collects the names a description visits at its top level, to find a file's unknown field.
class NameCollector final : public FieldVisitor {
 public:
  std::vector<std::string> names;
  void Visit(std::string_view name, bool&) override { Add(name); }
  void Visit(std::string_view name, int32_t&) override { Add(name); }
  void Visit(std::string_view name, float&) override { Add(name); }
  void Visit(std::string_view name, std::string&) override { Add(name); }
  void Visit(std::string_view name, Vec2&) override { Add(name); }
  void Visit(std::string_view name, Vec3&) override { Add(name); }
  void Visit(std::string_view name, Quat&) override { Add(name); }
  void Visit(std::string_view name, Color&) override { Add(name); }
  void VisitRef(std::string_view name, RefAccess&) override { Add(name); }
  void VisitList(std::string_view name, ListAccess&) override { Add(name); }
  void VisitStruct(std::string_view name, StructAccess&) override { Add(name); }

 private:
  void Add(std::string_view name) { names.emplace_back(name); }
};
}  // namespace

void FieldReader::ReadComponent(Component& component, const json& fields) {
  ReadFields(fields, [&](FieldVisitor& v) { component.Fields(v); });
}

void FieldReader::ReadRecord(StructAccess& record, const json& fields) {
  ReadFields(fields, [&](FieldVisitor& v) { record.VisitFields(v); });
}

// Saves the enclosing object and its match count, since a nested record runs this in the middle of
// its parent's fields. Unknown keys are found by counting: with keys a, b and c in the file and
// only two matched, the description is run again to collect its names, and the first key not among
// them is reported.
void FieldReader::ReadFields(const json& object, FunctionRef<void(FieldVisitor&)> describe) {
  if (!object.is_object()) Fail("expected a record of fields");
  const json* outerLevel = level_;
  const std::size_t outerMatched = matched_;
  level_ = &object;
  matched_ = 0;
  describe(*this);
  if (matched_ != object.size()) {
    NameCollector known;
    describe(known);
    for (auto it = object.begin(); it != object.end(); ++it) {
      bool found = false;
      for (const std::string& n : known.names) found = found || n == it.key();
      if (found) continue;
      const std::string key = it.key();
      // The path step holds only a view, so the key is copied to a local that lives until Fail has
      // built its message.
      path_.push_back({key});
      Fail("unknown field");
    }
  }
  level_ = outerLevel;
  matched_ = outerMatched;
}

// A pending list element is handed out whatever the name, and only once, so the fields of a record
// inside a list are looked up by name again.
const json* FieldReader::Take(std::string_view name) {
  if (element_) {
    const json* v = element_;
    element_ = nullptr;
    return v;
  }
  if (!level_) return nullptr;
  auto it = level_->find(name);
  if (it == level_->end()) return nullptr;
  ++matched_;
  return &*it;
}

// An absent field returns before read runs, which leaves the default in place. A visit with an
// empty name adds no step, which suits list elements, whose index VisitList has already pushed.
template <class F>
void FieldReader::Read(std::string_view name, F&& read) {
  const json* v = Take(name);
  if (!v) return;
  const bool named = !name.empty();
  if (named) path_.push_back({name});
  read(*v);
  if (named) path_.pop_back();
}

void FieldReader::Fail(std::string problem) const {
  std::string field;
  for (const Step& s : path_) {
    if (s.name.empty()) {
      field += "[" + std::to_string(s.index) + "]";
    } else {
      if (!field.empty()) field += ".";
      field += s.name;
    }
  }
  throw Error{field, std::move(problem)};
}

// The size is checked before anything is written, so out needs room for max floats and no more.
// With fewer than max numbers the rest of out keeps what the caller put there.
void FieldReader::ReadNumbers(const json& v, float* out, std::size_t min, std::size_t max, const char* expected) {
  if (!v.is_array() || v.size() < min || v.size() > max) Fail(expected);
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) Fail(expected);
    out[i] = ToFloat(v[i]);
  }
}

// A number past a float's range would be read as infinity, which no scene file (nor its
// dump) can hold.
float FieldReader::ToFloat(const json& v) const {
  const double d = v.get<double>();
  // Written as a negated test so that NaN, for which the comparison is false, is refused too.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max())) Fail("a number beyond a float's range");
  return static_cast<float>(d);
}

void FieldReader::Visit(std::string_view name, bool& value) {
  Read(name, [&](const json& v) {
    if (!v.is_boolean()) Fail("expected true or false");
    value = v.get<bool>();
  });
}

void FieldReader::Visit(std::string_view name, int32_t& value) {
  Read(name, [&](const json& v) {
    // The parser stores whole numbers without a minus sign as unsigned, and is_number_integer is
    // true for those as well, so this case comes first.
    if (v.is_number_unsigned()) {
      const unsigned long long n = v.get<unsigned long long>();
      if (n > static_cast<unsigned long long>(std::numeric_limits<int32_t>::max()))
        Fail("expected a whole number in the 32-bit range");
      value = static_cast<int32_t>(n);
      return;
    }
    if (v.is_number_integer()) {
      const long long n = v.get<long long>();
      if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        Fail("expected a whole number in the 32-bit range");
      value = static_cast<int32_t>(n);
      return;
    }
    // Some writers put 3.0 for 3; a fraction is still an error.
    if (v.is_number_float()) {
      const double d = v.get<double>();
      // The range is tested before the cast, which would be undefined outside it: 3.0 gives 3,
      // while 3.5 and 1e10 fall through to the error.
      if (std::isfinite(d) && std::floor(d) == d && d >= std::numeric_limits<int32_t>::min() &&
          d <= std::numeric_limits<int32_t>::max()) {
        value = static_cast<int32_t>(d);
        return;
      }
    }
    Fail("expected a whole number");
  });
}

void FieldReader::Visit(std::string_view name, float& value) {
  Read(name, [&](const json& v) {
    if (!v.is_number()) Fail("expected a number");
    value = ToFloat(v);
  });
}

void FieldReader::Visit(std::string_view name, std::string& value) {
  Read(name, [&](const json& v) {
    if (!v.is_string()) Fail("expected a string");
    value = v.get<std::string>();
  });
}

void FieldReader::Visit(std::string_view name, Vec2& value) {
  Read(name, [&](const json& v) {
    float n[2];
    ReadNumbers(v, n, 2, 2, "expected 2 numbers");
    value = Vec2(n[0], n[1]);
  });
}

void FieldReader::Visit(std::string_view name, Vec3& value) {
  Read(name, [&](const json& v) {
    float n[3];
    ReadNumbers(v, n, 3, 3, "expected 3 numbers");
    value = Vec3(n[0], n[1], n[2]);
  });
}

void FieldReader::Visit(std::string_view name, Quat& value) {
  Read(name, [&](const json& v) {
    float n[4];
    ReadNumbers(v, n, 3, 4, "expected 3 numbers (Euler degrees) or 4 (x, y, z, w)");
    if (v.size() == 3) {
      value = EulerToQuat(Vec3(n[0], n[1], n[2]));
      return;
    }
    // The file puts w last, the constructor takes it first.
    const Quat q(n[3], n[0], n[1], n[2]);
    if (glm::length(q) < 1e-6f) Fail("a rotation of length zero");
    value = glm::normalize(q);
  });
}

void FieldReader::Visit(std::string_view name, Color& value) {
  Read(name, [&](const json& v) {
    // Alpha stays 1 when the file gives only three numbers.
    float n[4] = {0, 0, 0, 1};
    ReadNumbers(v, n, 3, 4, "expected 3 or 4 numbers (r, g, b, a)");
    value = Color{n[0], n[1], n[2], n[3]};
  });
}

void FieldReader::VisitRef(std::string_view name, RefAccess& ref) {
  Read(name, [&](const json& v) {
    if (!index_) Fail("references are not allowed in settings");
    std::string problem;
    if (!index_->Assign(v, ref, problem)) Fail(problem);
  });
}

void FieldReader::VisitList(std::string_view name, ListAccess& list) {
  Read(name, [&](const json& v) {
    if (!v.is_array()) Fail("expected a list");
    list.Resize(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      path_.push_back({{}, i});
      element_ = &v[i];
      list.VisitElement(*this, i);
      // Cleared even if the element's visit took nothing, so the value cannot leak into the next
      // field.
      element_ = nullptr;
      path_.pop_back();
    }
  });
}

void FieldReader::VisitStruct(std::string_view name, StructAccess& record) {
  Read(name, [&](const json& v) { ReadFields(v, [&](FieldVisitor& fv) { record.VisitFields(fv); }); });
}

}  // namespace gl
