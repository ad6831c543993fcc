/*
 * Copies one component's fields into another by visiting both with the same Fields description.
 * Recorder turns the source's fields into a flat list of variants, and Player walks the target and
 * takes the values back in the same order. Names are ignored, so the order of visits is the only
 * link between the two. The ObjectRemap must be sealed before Copy, because Player looks
 * references up in it.
 */
#include "engine/scene/field_copier.h"

#include "platform/component.h"

namespace gl {

namespace {
using Value = FieldCopier::Value;
using ListSize = FieldCopier::ListSize;

// Appends one entry for a plain field or reference. A list of three floats becomes four entries,
// its length and then the floats, while a struct adds no entry of its own, only those of its
// fields.
class Recorder final : public FieldVisitor {
 public:
  explicit Recorder(std::vector<Value>& out) : out_(out) {}
  void Visit(std::string_view, bool& v) override { out_.emplace_back(v); }
  void Visit(std::string_view, int32_t& v) override { out_.emplace_back(v); }
  void Visit(std::string_view, float& v) override { out_.emplace_back(v); }
  void Visit(std::string_view, std::string& v) override { out_.emplace_back(v); }
  void Visit(std::string_view, Vec2& v) override { out_.emplace_back(v); }
  void Visit(std::string_view, Vec3& v) override { out_.emplace_back(v); }
  void Visit(std::string_view, Quat& v) override { out_.emplace_back(v); }
  void Visit(std::string_view, Color& v) override { out_.emplace_back(v); }
  void VisitRef(std::string_view, RefAccess& ref) override { out_.emplace_back(ref.Get()); }
  void VisitList(std::string_view, ListAccess& list) override {
    const std::size_t n = list.Size();
    out_.emplace_back(ListSize{n});
    for (std::size_t i = 0; i < n; ++i) list.VisitElement(*this, i);
  }
  void VisitStruct(std::string_view, StructAccess& record) override { record.VisitFields(*this); }

 private:
  std::vector<Value>& out_;
};

class Player final : public FieldVisitor {
 public:
  Player(std::vector<Value>& values, const ObjectRemap& remap) : values_(values), remap_(remap) {}
  void Visit(std::string_view, bool& v) override { Take(v); }
  void Visit(std::string_view, int32_t& v) override { Take(v); }
  void Visit(std::string_view, float& v) override { Take(v); }
  void Visit(std::string_view, std::string& v) override {
    // An entry is played once, so the string can be moved out instead of copied.
    if (auto* s = Next<std::string>()) v = std::move(*s);
  }
  void Visit(std::string_view, Vec2& v) override { Take(v); }
  void Visit(std::string_view, Vec3& v) override { Take(v); }
  void Visit(std::string_view, Quat& v) override { Take(v); }
  void Visit(std::string_view, Color& v) override { Take(v); }
  void VisitRef(std::string_view, RefAccess& ref) override {
    if (auto* target = Next<Object*>()) ref.Set(remap_.Map(*target));
  }
  void VisitList(std::string_view, ListAccess& list) override {
    auto* size = Next<ListSize>();
    if (!size) return;
    // The target list takes the recorded length first, so the indexes visited below exist.
    list.Resize(size->n);
    for (std::size_t i = 0; i < size->n; ++i) list.VisitElement(*this, i);
  }
  void VisitStruct(std::string_view, StructAccess& record) override { record.VisitFields(*this); }

 private:
  // The next recorded value if it has the expected kind; both sides walk the same
  // description, so a mismatch only comes from a description that changes as it is read.
  template <class T>
  T* Next() {
    // An entry of another kind is used up as well: the field keeps its value and the next field
    // reads the next entry.
    if (next_ >= values_.size()) return nullptr;
    return std::get_if<T>(&values_[next_++]);
  }
  template <class T>
  void Take(T& v) {
    if (T* recorded = Next<T>()) v = *recorded;
  }
  std::vector<Value>& values_;
  const ObjectRemap& remap_;
  std::size_t next_ = 0;
};
}  // namespace

void FieldCopier::Copy(Component& from, Component& to, const ObjectRemap& remap) {
  values_.clear();
  Recorder recorder(values_);
  from.Fields(recorder);
  Player player(values_, remap);
  to.Fields(player);
}

}  // namespace gl
