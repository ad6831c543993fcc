#pragma once
// The frame's per-instance data on the GPU: one buffer filled once a frame from the draw
// list, read by the mesh shaders as a uniform block of instances. A batch is drawn a
// repeated mesh at a time: the block bound at the batch's place in the buffer, one plain
// draw of as many copies of the shape as there are objects, each copy reading its own
// instance. (An instanced draw costs a software rasteriser a set-up per instance, which on
// a busy stage was most of the page's frame.)
#include <cstdint>
#include <string>

#include "platform/mesh_renderer.h"
#include "viewer/draw_list.h"
#include "viewer/gl_headers.h"
#include "viewer/primitive_meshes.h"
#include "viewer/shader_program.h"

namespace gl {

class MeshInstances {
 public:
  MeshInstances() = default;
  ~MeshInstances();
  MeshInstances(const MeshInstances&) = delete;
  MeshInstances& operator=(const MeshInstances&) = delete;

  // The vertex shader's declarations for any mesh shader: `ThisInstance()` is the object
  // the vertex belongs to, its `model`, `normal` (columns in xyz), `color`, `emission`
  // and `fog`. Needs the context: the block's size follows the driver's offset alignment.
  static std::string ShaderDeclarations();
  // Ties a linked mesh program's instance block to the buffer; the location of its
  // per-draw uniform, for Draw.
  static GLint Attach(const ShaderProgram& program);

  void Build();
  void Upload(const DrawList& list);
  // Draws the batch with the current program (`baseUniform` from Attach): its instances
  // a mesh's worth of copies at a time; counts the calls.
  void Draw(const PrimitiveMeshes& meshes, const DrawList::Batch& batch, GLint baseUniform);

  std::uint32_t drawCalls() const { return drawCalls_; }
  void ResetCount() { drawCalls_ = 0; }

 private:
  GLuint buffer_ = 0;
  std::uint32_t step_ = 1;  // instances between offsets the driver can bind the block at
  std::uint32_t drawCalls_ = 0;
};

}  // namespace gl
