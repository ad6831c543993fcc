#pragma once
// A component describes its fields once:
//
//   void Fields(FieldVisitor& v) override {
//     Field(v, "scrollSpeed", scrollSpeed);
//     Field(v, "enemysData", enemysData);
//   }
//
// and that one description serves the scene loader, template copies (references inside the
// copied hierarchy are remapped) and the scene dump. Plain records used as field values
// (layout rows, hero records, palettes) describe themselves the same way with a
// `void Fields(FieldVisitor&)` member.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace gl {

class FieldVisitor;
class GameObject;
class Component;

// What kind of thing a reference field points at.
enum class RefKind { GameObject, Component, Asset };

// Type-erased access to one Ref<T> field.
class RefAccess {
 public:
  virtual ~RefAccess() = default;
  virtual Object* Get() const = 0;
  // Sets the reference if `target` is of the field's type; returns false otherwise.
  virtual bool Set(Object* target) = 0;
  // For component references: the first component of `object` of the field's type.
  virtual Object* PickFrom(GameObject& object) const = 0;
  virtual RefKind kind() const = 0;
  virtual const std::type_info& type() const = 0;
};

class ListAccess {
 public:
  virtual ~ListAccess() = default;
  virtual std::size_t Size() const = 0;
  virtual void Resize(std::size_t n) = 0;
  // Visits element i as an unnamed field.
  virtual void VisitElement(FieldVisitor& v, std::size_t i) = 0;
};

class StructAccess {
 public:
  virtual ~StructAccess() = default;
  virtual void VisitFields(FieldVisitor& v) = 0;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Visit(std::string_view name, bool& value) = 0;
  virtual void Visit(std::string_view name, int32_t& value) = 0;
  virtual void Visit(std::string_view name, float& value) = 0;
  virtual void Visit(std::string_view name, std::string& value) = 0;
  virtual void Visit(std::string_view name, Vec2& value) = 0;
  virtual void Visit(std::string_view name, Vec3& value) = 0;
  virtual void Visit(std::string_view name, Quat& value) = 0;
  virtual void Visit(std::string_view name, Color& value) = 0;
  virtual void VisitRef(std::string_view name, RefAccess& ref) = 0;
  virtual void VisitList(std::string_view name, ListAccess& list) = 0;
  virtual void VisitStruct(std::string_view name, StructAccess& record) = 0;
};

template <class T>
class RefAccessOf;

// --- Field(): the one call components use, for every supported field type. ---

inline void Field(FieldVisitor& v, std::string_view name, bool& value) { v.Visit(name, value); }
inline void Field(FieldVisitor& v, std::string_view name, int32_t& value) { v.Visit(name, value); }
inline void Field(FieldVisitor& v, std::string_view name, float& value) { v.Visit(name, value); }
inline void Field(FieldVisitor& v, std::string_view name, std::string& value) { v.Visit(name, value); }
inline void Field(FieldVisitor& v, std::string_view name, Vec2& value) { v.Visit(name, value); }
inline void Field(FieldVisitor& v, std::string_view name, Vec3& value) { v.Visit(name, value); }
inline void Field(FieldVisitor& v, std::string_view name, Quat& value) { v.Visit(name, value); }
inline void Field(FieldVisitor& v, std::string_view name, Color& value) { v.Visit(name, value); }

// Enumerations are stored as their integer value.
template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
void Field(FieldVisitor& v, std::string_view name, E& value) {
  int32_t raw = static_cast<int32_t>(value);
  v.Visit(name, raw);
  value = static_cast<E>(raw);
}

template <class T>
void Field(FieldVisitor& v, std::string_view name, Ref<T>& ref);

template <class T>
concept DescribedRecord = requires(T& t, FieldVisitor& v) { t.Fields(v); } && !std::is_base_of_v<Object, T>;

template <DescribedRecord T>
void Field(FieldVisitor& v, std::string_view name, T& record) {
  struct Access final : StructAccess {
    T& r;
    explicit Access(T& rr) : r(rr) {}
    void VisitFields(FieldVisitor& fv) override { r.Fields(fv); }
  } access(record);
  v.VisitStruct(name, access);
}

template <class T>
void Field(FieldVisitor& v, std::string_view name, std::vector<T>& list) {
  struct Access final : ListAccess {
    std::vector<T>& l;
    explicit Access(std::vector<T>& ll) : l(ll) {}
    std::size_t Size() const override { return l.size(); }
    void Resize(std::size_t n) override { l.resize(n); }
    void VisitElement(FieldVisitor& fv, std::size_t i) override {
      if constexpr (std::is_same_v<T, bool>) {
        bool b = l[i];
        Field(fv, {}, b);
        l[i] = b;
      } else {
        Field(fv, {}, l[i]);
      }
    }
  } access(list);
  v.VisitList(name, access);
}

}  // namespace gl
