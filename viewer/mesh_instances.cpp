#include "viewer/mesh_instances.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace gl {

namespace {

constexpr GLuint kBlockBinding = 0;
constexpr GLuint kFirstInstanceAttribute = 4;
constexpr GLsizeiptr kInstanceBytes = sizeof(DrawList::Instance);

// A block can be bound only at offsets the driver aligns: the fewest instances whose bytes
// are a whole number of alignments. Never under 256 bytes (what the page's driver asks), so
// that every driver binds at the page's offsets.
std::uint32_t AlignmentStep() {
  GLint alignment = 1;
  glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
  const auto a = std::max(static_cast<std::uint32_t>(std::max(alignment, 1)), 256u);
  return a / std::gcd(a, static_cast<std::uint32_t>(kInstanceBytes));
}

// The block holds a draw's copies, and room to start up to a step before the first.
std::uint32_t BlockInstances(std::uint32_t step) { return PrimitiveMeshes::kRepeats + step; }

}  // namespace

std::string MeshInstances::ShaderDeclarations(Submission submission) {
  const std::string instance =
      "struct MeshInstance { mat4 model; vec4 normal[3]; vec4 color; vec4 emission; vec4 fog; };\n";
  if (submission == Submission::Instanced)
    return instance +
           "layout(location = 4) in vec4 aModel0;\n"
           "layout(location = 5) in vec4 aModel1;\n"
           "layout(location = 6) in vec4 aModel2;\n"
           "layout(location = 7) in vec4 aModel3;\n"
           "layout(location = 8) in vec4 aNormal0;\n"
           "layout(location = 9) in vec4 aNormal1;\n"
           "layout(location = 10) in vec4 aNormal2;\n"
           "layout(location = 11) in vec4 aColor;\n"
           "layout(location = 12) in vec4 aEmission;\n"
           "layout(location = 13) in vec4 aFog;\n"
           "MeshInstance ThisInstance() {\n"
           "  return MeshInstance(mat4(aModel0, aModel1, aModel2, aModel3), vec4[3](aNormal0, aNormal1, aNormal2),\n"
           "                      aColor, aEmission, aFog);\n"
           "}\n";
  return instance +
         "layout(location = 14) in float aCopy;\n"
         "layout(std140) uniform MeshInstanceBlock { MeshInstance uInstances[" +
         std::to_string(BlockInstances(AlignmentStep())) +
         "]; };\n"
         "uniform int uInstanceBase;\n"
         "MeshInstance ThisInstance() { return uInstances[uInstanceBase + int(aCopy + 0.5)]; }\n";
}

GLint MeshInstances::Attach(const ShaderProgram& program) {
  const GLuint block = glGetUniformBlockIndex(program.id(), "MeshInstanceBlock");
  if (block != GL_INVALID_INDEX) glUniformBlockBinding(program.id(), block, kBlockBinding);
  return program.Uniform("uInstanceBase");
}

MeshInstances::~MeshInstances() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

void MeshInstances::Build(Submission submission) {
  submission_ = submission;
  step_ = AlignmentStep();
  glGenBuffers(1, &buffer_);
}

void MeshInstances::Upload(const DrawList& list) {
  glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
  // A fresh store of just this frame's instances: the driver need not wait for last frame's
  // draws. A block's worth more stays behind the last, for the block bound near the end.
  const auto count = static_cast<GLsizeiptr>(list.instanceCount());
  glBufferData(GL_UNIFORM_BUFFER, (count + BlockInstances(step_)) * kInstanceBytes, nullptr, GL_STREAM_DRAW);
  if (count > 0) glBufferSubData(GL_UNIFORM_BUFFER, 0, count * kInstanceBytes, list.instances());
}

void MeshInstances::Draw(const PrimitiveMeshes& meshes, const DrawList::Batch& batch, GLint baseUniform) {
  const PrimitiveMeshes::Mesh& mesh = meshes.Of(batch.shape, batch.detail);
  glBindVertexArray(mesh.vertexArray);
  // Closed shapes show only their outside: the back faces are never rasterised. The
  // camera's view mirrors the world (the game's camera looks along +z, GL's along -z), so
  // outsides wind clockwise on screen, and counter-clockwise again under a mirroring model.
  if (PrimitiveMeshes::Closed(batch.shape)) {
    glEnable(GL_CULL_FACE);
    glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
  } else {
    glDisable(GL_CULL_FACE);
  }
  if (submission_ == Submission::Instanced)
    DrawInstanced(mesh, batch);
  else
    DrawCopies(mesh, batch, baseUniform);
  glDisable(GL_CULL_FACE);
}

void MeshInstances::DrawInstanced(const PrimitiveMeshes::Mesh& mesh, const DrawList::Batch& batch) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  using I = DrawList::Instance;
  const std::size_t base = batch.first * sizeof(I);
  GLuint at = kFirstInstanceAttribute;
  auto attribute = [&](std::size_t offset) {
    glEnableVertexAttribArray(at);
    glVertexAttribPointer(at, 4, GL_FLOAT, GL_FALSE, sizeof(I), reinterpret_cast<const void*>(base + offset));
    glVertexAttribDivisor(at, 1);
    ++at;
  };
  for (int column = 0; column < 4; ++column) attribute(offsetof(I, model) + column * 4 * sizeof(float));
  for (int column = 0; column < 3; ++column) attribute(offsetof(I, normal) + column * 4 * sizeof(float));
  attribute(offsetof(I, color));
  attribute(offsetof(I, emission));
  attribute(offsetof(I, fog));
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(batch.count));
  ++drawCalls_;
}

void MeshInstances::DrawCopies(const PrimitiveMeshes::Mesh& mesh, const DrawList::Batch& batch, GLint baseUniform) {
  const GLsizeiptr blockBytes = BlockInstances(step_) * kInstanceBytes;
  for (std::uint32_t done = 0; done < batch.count;) {
    const std::uint32_t first = batch.first + done;
    const std::uint32_t base = first - first % step_;
    const std::uint32_t copies = std::min(batch.count - done, mesh.repeats);
    glBindBufferRange(GL_UNIFORM_BUFFER, kBlockBinding, buffer_, base * kInstanceBytes, blockBytes);
    glUniform1i(baseUniform, static_cast<GLint>(first - base));
    glDrawElements(GL_TRIANGLES, mesh.indexCount * static_cast<GLsizei>(copies), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    done += copies;
  }
}

}  // namespace gl
