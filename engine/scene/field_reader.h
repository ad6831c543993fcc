#pragma once
// Fills a component, a record or an asset from a scene file's JSON object, or a settings
// record from a settings file, through its Fields description. Absent fields keep their
// defaults. A value of the wrong type, a field the description does not know or a reference
// to nothing throws FieldReader::Error, which names the field ("enemysData[3].data") and the
// problem.
//
// Values in a file: bool true/false; int32 and enums a whole number; float a number; string
// a string; Vec2/Vec3 [x, y(, z)]; Quat [x, y, z] Euler degrees or [x, y, z, w]; Color
// [r, g, b] or [r, g, b, a]; a list a JSON array; a record a JSON object of its fields;
// references as SceneIndex describes them (settings, read with no index, hold none).
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fields.h"
#include "platform/function_ref.h"

namespace gl {

class Component;
class SceneIndex;

class FieldReader final : public FieldVisitor {
 public:
  struct Error {
    std::string field;
    std::string problem;
  };

  // With no index, references are refused: settings files hold plain values only.
  explicit FieldReader(const SceneIndex* index) : index_(index) {}

  void ReadComponent(Component& component, const nlohmann::json& fields);
  void ReadRecord(StructAccess& record, const nlohmann::json& fields);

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
  struct Step {
    std::string_view name;
    std::size_t index = 0;
  };
  // Reads the fields of one JSON object; `describe` visits the fields of its target.
  void ReadFields(const nlohmann::json& object, FunctionRef<void(FieldVisitor&)> describe);
  // The value for field `name` at the current level, or null when the file leaves it out.
  const nlohmann::json* Take(std::string_view name);
  template <class F>
  void Read(std::string_view name, F&& read);
  [[noreturn]] void Fail(std::string problem) const;
  void ReadNumbers(const nlohmann::json& v, float* out, std::size_t min, std::size_t max, const char* expected);
  float ToFloat(const nlohmann::json& v) const;

  const SceneIndex* index_;
  const nlohmann::json* level_ = nullptr;    // the JSON object whose fields are being read
  const nlohmann::json* element_ = nullptr;  // the list element to read next, if any
  std::size_t matched_ = 0;
  std::vector<Step> path_;
};

}  // namespace gl
