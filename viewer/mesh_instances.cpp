#include "viewer/mesh_instances.h"

#include <cstddef>

#include "viewer/shader_program.h"

namespace gl {

MeshInstances::~MeshInstances() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

void MeshInstances::Build() {
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(DrawList::kCapacity * sizeof(DrawList::Instance)), nullptr,
               GL_STREAM_DRAW);
}

void MeshInstances::Upload(const DrawList& list) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // A fresh store of just this frame's instances: the driver need not wait for last
  // frame's draws, nor (a software driver) allocate and clear the whole capacity.
  if (list.instanceCount() > 0)
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.instanceCount() * sizeof(DrawList::Instance)),
                 list.instances(), GL_STREAM_DRAW);
}

void MeshInstances::Bind(const PrimitiveMeshes& meshes, const DrawList::Batch& batch) const {
  meshes.Bind(batch.shape, batch.detail);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  using I = DrawList::Instance;
  const auto stride = static_cast<GLsizei>(sizeof(I));
  const std::size_t base = batch.first * sizeof(I);
  auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offset));
    glVertexAttribDivisor(location, 1);
  };
  GLuint at = ShaderProgram::kInstance;
  for (int column = 0; column < 4; ++column) attribute(at++, 4, offsetof(I, model) + column * 4 * sizeof(float));
  for (int column = 0; column < 3; ++column) attribute(at++, 3, offsetof(I, normal) + column * 3 * sizeof(float));
  attribute(at++, 4, offsetof(I, color));
  attribute(at++, 4, offsetof(I, emission));
  attribute(at++, 4, offsetof(I, fog));
}

void MeshInstances::Draw(const PrimitiveMeshes& meshes, const DrawList::Batch& batch) {
  Bind(meshes, batch);
  // Closed shapes show only their outside: the back faces are never rasterised. The
  // camera's view mirrors the world (the game's camera looks along +z, GL's along -z), so
  // outsides wind clockwise on screen, and counter-clockwise again under a mirroring model.
  if (PrimitiveMeshes::Closed(batch.shape)) {
    glEnable(GL_CULL_FACE);
    glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
  } else {
    glDisable(GL_CULL_FACE);
  }
  glDrawElementsInstanced(GL_TRIANGLES, meshes.Of(batch.shape, batch.detail).indexCount, GL_UNSIGNED_SHORT, nullptr,
                          static_cast<GLsizei>(batch.count));
  ++drawCalls_;
  glDisable(GL_CULL_FACE);
}

}  // namespace gl
