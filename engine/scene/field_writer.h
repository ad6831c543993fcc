#pragma once
// Writes the fields of a component or a record as JSON, in the form scene files use (see
// FieldReader), through their Fields description. Floats are written with the fewest
// digits that read back as the same float; references are named by a RefNamer.
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/fields.h"

namespace gl {

class Component;

class FieldWriter final : public FieldVisitor {
 public:
  // Names the target of a reference field (null for an empty one).
  class RefNamer {
   public:
    virtual ~RefNamer() = default;
    virtual nlohmann::ordered_json Name(RefAccess& ref, Object* target) = 0;
  };

  explicit FieldWriter(RefNamer& namer) : namer_(namer) {}

  nlohmann::ordered_json WriteComponent(Component& component);
  nlohmann::ordered_json WriteRecord(StructAccess& record);
  // The float as the shortest decimal that reads back as that float.
  static double Shortest(float value);

  void Visit(std::string_view name, bool& value) override;
  void Visit(std::string_view name, int32_t& value) override;
  void Visit(std::string_view name, float& value) override;
  void Visit(std::string_view name, std::string& value) override;
  void Visit(std::string_view name, Vec2& value) override;
  void Visit(std::string_view name, Vec3& value) override;
  void Visit(std::string_view name, Quat& value) override;
  void Visit(std::string_view name, Color& value) override;
  void VisitRef(std::string_view name, RefAccess& ref) override;
  void VisitList(std::string_view name, ListAccess& list) override;
  void VisitStruct(std::string_view name, StructAccess& record) override;

 private:
  void Put(std::string_view name, nlohmann::ordered_json value);

  RefNamer& namer_;
  nlohmann::ordered_json* level_ = nullptr;  // an object (named fields) or an array (elements)
};

}  // namespace gl
