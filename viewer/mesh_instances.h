#pragma once
// The frame's per-instance data on the GPU: one buffer filled once a frame from the draw
// list, and the two ways the mesh shaders read it, both behind one `ThisInstance()`:
// - Instanced: the buffer as instance attributes (locations 4 to 13), a batch one instanced
//   draw. The window's rasteriser fetches those in bulk.
// - Copies: the buffer as a uniform block of instances, a batch drawn a repeated mesh at a
//   time, the block bound at the batch's place: one plain draw of as many copies of the
//   shape as there are objects, each copy reading its own instance. The browser's software
//   rasteriser sets an instanced draw up once per instance, which on a busy stage was most
//   of the page's frame; a draw of copies is set up once.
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
  enum class Submission { Instanced, Copies };
  // The page draws copies, the window instances.
  static constexpr Submission kPlatformSubmission =
#ifdef __EMSCRIPTEN__
      Submission::Copies;
#else
      Submission::Instanced;
#endif

  MeshInstances() = default;
  ~MeshInstances();
  MeshInstances(const MeshInstances&) = delete;
  MeshInstances& operator=(const MeshInstances&) = delete;

  // The vertex shader's declarations for any mesh shader: `ThisInstance()` is the object
  // the vertex belongs to, its `model`, `normal` (columns in xyz), `color`, `emission`
  // and `fog`. Needs the context: a block's size follows the driver's offset alignment.
  static std::string ShaderDeclarations(Submission submission);
  // Ties a linked mesh program's instance block to the buffer; the location of its
  // per-draw uniform, for Draw (-1 when instanced).
  static GLint Attach(const ShaderProgram& program);

  void Build(Submission submission);
  Submission submission() const { return submission_; }
  // How many copies of each shape the meshes need.
  std::uint32_t copiesPerDraw() const { return submission_ == Submission::Copies ? PrimitiveMeshes::kRepeats : 1; }
  void Upload(const DrawList& list);
  // Draws the batch with the current program (`baseUniform` from Attach); counts the calls.
  void Draw(const PrimitiveMeshes& meshes, const DrawList::Batch& batch, GLint baseUniform);

  std::uint32_t drawCalls() const { return drawCalls_; }
  void ResetCount() { drawCalls_ = 0; }

 private:
  void DrawInstanced(const PrimitiveMeshes::Mesh& mesh, const DrawList::Batch& batch);
  void DrawCopies(const PrimitiveMeshes::Mesh& mesh, const DrawList::Batch& batch, GLint baseUniform);

  Submission submission_ = kPlatformSubmission;
  GLuint buffer_ = 0;
  std::uint32_t step_ = 1;  // instances between offsets the driver can bind the block at
  std::uint32_t drawCalls_ = 0;
};

}  // namespace gl
