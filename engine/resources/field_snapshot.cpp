/*
 * Copies a record's values into a flat list and writes them back, with two visitors that walk the
 * same field description. Capture appends values in visiting order and Putback takes them out in
 * that order; position alone pairs a value with its field. Structs add no entry of their own, so
 * their fields lie in line with the rest.
 */
#include "engine/resources/field_snapshot.h"

namespace gl {

namespace {
class Capture final : public FieldVisitor {
 public:
  explicit Capture(std::vector<FieldSnapshot::Value>& values) : values_(values) {}
  void Visit(std::string_view, bool& v) override { values_.emplace_back(std::in_place_type<bool>, v); }
  void Visit(std::string_view, int32_t& v) override { values_.emplace_back(std::in_place_type<int32_t>, v); }
  void Visit(std::string_view, float& v) override { values_.emplace_back(std::in_place_type<float>, v); }
  void Visit(std::string_view, std::string& v) override { values_.emplace_back(std::in_place_type<std::string>, v); }
  void Visit(std::string_view, Vec2& v) override { values_.emplace_back(std::in_place_type<Vec2>, v); }
  void Visit(std::string_view, Vec3& v) override { values_.emplace_back(std::in_place_type<Vec3>, v); }
  void Visit(std::string_view, Quat& v) override { values_.emplace_back(std::in_place_type<Quat>, v); }
  void Visit(std::string_view, Color& v) override { values_.emplace_back(std::in_place_type<Color>, v); }
  // Both visitors must skip references; an entry taken by only one would shift every value after
  // it.
  void VisitRef(std::string_view, RefAccess&) override {}
  void VisitList(std::string_view, ListAccess& list) override {
    // The size goes in ahead of the elements: a list of the floats 5 and 7 becomes ListSize 2, 5,
    // 7.
    values_.emplace_back(FieldSnapshot::ListSize{list.Size()});
    for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(*this, i);
  }
  void VisitStruct(std::string_view, StructAccess& record) override { record.VisitFields(*this); }

 private:
  std::vector<FieldSnapshot::Value>& values_;
};

class Putback final : public FieldVisitor {
 public:
  explicit Putback(const std::vector<FieldSnapshot::Value>& values) : values_(values) {}
  void Visit(std::string_view, bool& v) override { v = Next<bool>(); }
  void Visit(std::string_view, int32_t& v) override { v = Next<int32_t>(); }
  void Visit(std::string_view, float& v) override { v = Next<float>(); }
  void Visit(std::string_view, std::string& v) override { v = Next<std::string>(); }
  void Visit(std::string_view, Vec2& v) override { v = Next<Vec2>(); }
  void Visit(std::string_view, Vec3& v) override { v = Next<Vec3>(); }
  void Visit(std::string_view, Quat& v) override { v = Next<Quat>(); }
  void Visit(std::string_view, Color& v) override { v = Next<Color>(); }
  void VisitRef(std::string_view, RefAccess&) override {}
  void VisitList(std::string_view, ListAccess& list) override {
    const std::size_t size = Next<FieldSnapshot::ListSize>().size;
    // Resized before the visit, so elements added since the capture go and removed ones exist
    // again to be written to.
    list.Resize(size);
    for (std::size_t i = 0; i < size; ++i) list.VisitElement(*this, i);
  }
  void VisitStruct(std::string_view, StructAccess& record) override { record.VisitFields(*this); }

 private:
  // The description visits fields in the same order every time, so values come back in
  // the order they were taken.
  template <class T>
  const T& Next() {
    // The type must match the one captured, or std::get throws; the index itself is not checked
    // against the end.
    return std::get<T>(values_[next_++]);
  }

  const std::vector<FieldSnapshot::Value>& values_;
  std::size_t next_ = 0;
};
}  // namespace

FieldSnapshot::FieldSnapshot(StructAccess& record) {
  Capture capture(values_);
  record.VisitFields(capture);
}

// The record must visit the same fields as the captured one. Each call starts a new Putback at the
// first value, so a snapshot can be restored more than once.
void FieldSnapshot::Restore(StructAccess& record) const {
  Putback putback(values_);
  record.VisitFields(putback);
}

}  // namespace gl
