/*
 * Hands a text mesh's text, colour and size to a field visitor.
 */
#include "platform/text_mesh.h"

#include "platform/game_object.h"

namespace gl {

void TextMesh::Fields(FieldVisitor& v) {
  Field(v, "text", text);
  Field(v, "color", color);
  Field(v, "characterSize", characterSize);
}

}  // namespace gl
