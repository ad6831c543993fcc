#pragma once
// A primitive mesh with a shared material at a world point: the viewer tests' building block.
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/transform.h"

namespace gl::test {

inline GameObject& Shape(const char* name, PrimitiveShape shape, Material& material, Vec3 at) {
  GameObject& o = GameObject::Create(name);
  o.transform().SetPosition(at);
  auto& r = o.AddComponent<MeshRenderer>();
  r.shape = shape;
  r.sharedMaterial = Ref<Material>(&material);
  return o;
}

}  // namespace gl::test
