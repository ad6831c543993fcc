/*
 * Hands a light's four settings to a field visitor by name.
 */
#include "platform/light.h"

namespace gl {

void Light::Fields(FieldVisitor& v) {
  Field(v, "kind", kind);
  Field(v, "color", color);
  Field(v, "intensity", intensity);
  Field(v, "range", range);
}

}  // namespace gl
