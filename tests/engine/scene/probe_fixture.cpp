/*
 * Holds the shared state and the registration that the scene tests rely on. Probe's hooks append
 * to one journal for the whole process, so tests clear it themselves.
 */
#include "engine/scene/probe_fixture.h"

#include "engine/engine_components.h"
#include "platform/component_type.h"

namespace gl::testing {

int Probe::alive = 0;
Keeper* Keeper::inst = nullptr;

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// These strings are the keys that scene files and dumps use, so renaming one breaks the JSON in
// the tests.
void Probe::Fields(FieldVisitor& v) {
  Field(v, "flag", flag);
  Field(v, "count", count);
  Field(v, "speed", speed);
  Field(v, "label", label);
  Field(v, "size", size);
  Field(v, "offset", offset);
  Field(v, "turn", turn);
  Field(v, "tint", tint);
  Field(v, "mood", mood);
  Field(v, "target", target);
  Field(v, "anchor", anchor);
  Field(v, "partner", partner);
  Field(v, "any", any);
  Field(v, "material", material);
  Field(v, "targets", targets);
  Field(v, "numbers", numbers);
  Field(v, "rows", rows);
  Field(v, "link", link);
}

void RegisterProbes() {
  RegisterEngineComponents();
  RegisterComponent<Probe>("Probe");
  RegisterComponent<Keeper>("Keeper");
}

}  // namespace gl::testing
