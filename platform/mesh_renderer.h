#pragma once
// What the viewer draws for an object: a primitive shape stand-in with a shared material.
// Changing the shared material changes every renderer that uses it.
#include "platform/component.h"
#include "platform/material.h"

namespace gl {

// RoundedCube: a unit cube with softly rounded edges; Taper: a capsule 2 tall whose top end
// is narrower than its bottom one (limbs, skirts, horns), both shaded smooth.
enum class PrimitiveShape { Cube, Sphere, Capsule, Cylinder, Plane, Quad, RoundedCube, Taper };

class MeshRenderer final : public Component {
 public:
  PrimitiveShape shape = PrimitiveShape::Cube;
  Ref<Material> sharedMaterial;
  void Fields(FieldVisitor& v) override;
};

// A rigged body (hero, enemies, bosses) drawn as a shape stand-in; the game switches it on
// and off and swaps its material.
class SkinnedMeshRenderer final : public Component {
 public:
  PrimitiveShape shape = PrimitiveShape::Capsule;
  Ref<Material> sharedMaterial;
  void Fields(FieldVisitor& v) override;
};

}  // namespace gl
