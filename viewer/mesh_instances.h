#pragma once
// The frame's per-instance data on the GPU: one buffer filled once a frame from the draw
// list, and the attribute layout that the mesh shaders read it with (locations 4 to 13,
// advancing once per instance). The passes bind a shape, point the instance attributes at
// a batch and draw the batch with one instanced call.
#include <cstdint>

#include "platform/mesh_renderer.h"
#include "viewer/draw_list.h"
#include "viewer/gl_headers.h"
#include "viewer/primitive_meshes.h"

namespace gl {

class MeshInstances {
 public:
  // The vertex shader's declarations of the instance attributes, for any mesh shader.
  static constexpr const char* kDeclarations = R"(
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec3 aNormal0;
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
layout(location = 11) in vec4 aColor;
layout(location = 12) in vec4 aEmission;
layout(location = 13) in vec4 aFog;
)";

  MeshInstances() = default;
  ~MeshInstances();
  MeshInstances(const MeshInstances&) = delete;
  MeshInstances& operator=(const MeshInstances&) = delete;

  void Build();
  void Upload(const DrawList& list);
  // Binds the batch's shape and points the instance attributes at its instances.
  void Bind(const PrimitiveMeshes& meshes, const DrawList::Batch& batch) const;
  // Draws the bound batch; counts the call.
  void Draw(const PrimitiveMeshes& meshes, const DrawList::Batch& batch);

  std::uint32_t drawCalls() const { return drawCalls_; }
  void ResetCount() { drawCalls_ = 0; }

 private:
  GLuint buffer_ = 0;
  std::uint32_t drawCalls_ = 0;
};

}  // namespace gl
