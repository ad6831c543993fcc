/*
 * Gathers triangles on the CPU and draws them in the order added, under one matrix, texture and
 * kind at a time. Begin draws what is pending and then sets those three for what follows; the
 * shape methods all end in Triangle, which appends to a fixed array, and Flush uploads and draws
 * the filled part. Init must succeed before any shape is added, since it sizes that array.
 * Blending, depth and scissor state apply as they stand at the flush, so callers flush before
 * changing them.
 */
#include "viewer/sprite_batch.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

namespace gl {

namespace {

constexpr const char* kVertex = R"(
uniform mat4 uMatrix;
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// The atlas holds coverage in its one channel (glyphs, shape masks and a solid patch);
// pictures are full colour, tinted by the vertex colour.
constexpr const char* kFragment = R"(
uniform sampler2D uTexture;
uniform float uColour;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  fragColor = mix(vec4(vColor.rgb, vColor.a * t.r), vColor * t, uColour);
}
)";

}  // namespace

SpriteBatch::~SpriteBatch() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

bool SpriteBatch::Init(std::string& error) {
  if (!program_.Build(kVertex, kFragment, "aUv", error)) return false;
  matrixUniform_ = program_.Uniform("uMatrix");
  textureUniform_ = program_.Uniform("uTexture");
  colourUniform_ = program_.Uniform("uColour");
  // Sized rather than reserved, because Triangle writes by index and count_ alone tells how much
  // is in use.
  vertices_.resize(kCapacity);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kCapacity * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  return true;
}

void SpriteBatch::Begin(const Mat4& matrix, GLuint texture, TextureKind kind) {
  // Pending triangles belong to the old matrix, texture and kind, so they must go out before these
  // are replaced.
  Flush();
  matrix_ = matrix;
  texture_ = texture;
  kind_ = kind;
}

void SpriteBatch::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  // The count moves in threes and the capacity, 60000, is a multiple of three, so a flush never
  // splits a triangle: at 60000 the next one flushes and lands at index 0.
  if (count_ + 3 > vertices_.size()) Flush();
  vertices_[count_++] = a;
  vertices_[count_++] = b;
  vertices_[count_++] = c;
}

void SpriteBatch::Quad(Vec3 bl, Vec3 br, Vec3 tr, Vec3 tl, const UvRect& uv, Color c) {
  // The uv ends may run either way: from {0, 1} to {1, 0}, the bottom corners take v = 1 and the
  // top ones v = 0, which flips the picture.
  const Vertex a{bl.x, bl.y, bl.z, uv.bottomLeft.x, uv.bottomLeft.y, c.r, c.g, c.b, c.a};
  const Vertex b{br.x, br.y, br.z, uv.topRight.x, uv.bottomLeft.y, c.r, c.g, c.b, c.a};
  const Vertex t{tr.x, tr.y, tr.z, uv.topRight.x, uv.topRight.y, c.r, c.g, c.b, c.a};
  const Vertex d{tl.x, tl.y, tl.z, uv.bottomLeft.x, uv.topRight.y, c.r, c.g, c.b, c.a};
  Triangle(a, b, t);
  Triangle(a, t, d);
}

void SpriteBatch::Rect(Vec2 min, Vec2 max, const UvRect& uv, Color color) {
  Quad({min.x, min.y, 0}, {max.x, min.y, 0}, {max.x, max.y, 0}, {min.x, max.y, 0}, uv, color);
}

void SpriteBatch::GradientRect(Vec2 min, Vec2 max, const UvRect& uv, Color bottom, Color top) {
  const Vec2 u0 = uv.bottomLeft, u1 = uv.topRight;
  const Vertex a{min.x, min.y, 0, u0.x, u0.y, bottom.r, bottom.g, bottom.b, bottom.a};
  const Vertex b{max.x, min.y, 0, u1.x, u0.y, bottom.r, bottom.g, bottom.b, bottom.a};
  const Vertex t{max.x, max.y, 0, u1.x, u1.y, top.r, top.g, top.b, top.a};
  const Vertex d{min.x, max.y, 0, u0.x, u1.y, top.r, top.g, top.b, top.a};
  Triangle(a, b, t);
  Triangle(a, t, d);
}

void SpriteBatch::Flush() {
  if (count_ == 0) return;
  program_.Use();
  // Uniforms go to the program in use, hence Use() first.
  glUniformMatrix4fv(matrixUniform_, 1, GL_FALSE, glm::value_ptr(matrix_));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glUniform1i(textureUniform_, 0);
  glUniform1f(colourUniform_, kind_ == TextureKind::Colour ? 1.0f : 0.0f);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // A fresh store of just what is drawn: the driver need not wait for the last batch, and
  // a software driver does not allocate and clear the whole capacity on every flush.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count_ * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(ShaderProgram::kPosition);
  glEnableVertexAttribArray(ShaderProgram::kSecond);
  glEnableVertexAttribArray(ShaderProgram::kColor);
  // Each pointer is an offset into the buffer bound at this call and is recorded in the bound
  // vertex array, so both must be bound beforehand.
  glVertexAttribPointer(ShaderProgram::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(ShaderProgram::kSecond, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, u)));
  glVertexAttribPointer(ShaderProgram::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, r)));
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count_));
  glDisableVertexAttribArray(ShaderProgram::kColor);
  count_ = 0;
}

}  // namespace gl
