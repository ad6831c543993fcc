#pragma once
// Textured, coloured triangles gathered into one buffer and drawn in as few calls as the
// capacity allows: the UI, text, the sky, particle billboards and the overlays all go
// through here. The buffer is sized once; a frame only refills it.
#include <string>
#include <vector>

#include "platform/math.h"
#include "viewer/gl_headers.h"
#include "viewer/shader_program.h"
#include "viewer/uv_rect.h"

namespace gl {

class SpriteBatch {
 public:
  struct Vertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
  };
  static constexpr std::size_t kCapacity = 3 * 20000;
  // What the texture holds: coverage in its red channel (the atlas), or colour (a picture).
  enum class TextureKind { Coverage, Colour };

  SpriteBatch() = default;
  ~SpriteBatch();
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  bool Init(std::string& error);
  // Starts a run of drawing under `matrix` (pixels to clip space for the screen, or the
  // camera's view-projection for billboards) with the atlas `texture`.
  void Begin(const Mat4& matrix, GLuint texture, TextureKind kind = TextureKind::Coverage);
  const Mat4& matrix() const { return matrix_; }
  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
  // Four corners counter-clockwise from the bottom left.
  void Quad(Vec3 bl, Vec3 br, Vec3 tr, Vec3 tl, const UvRect& uv, Color color);
  void Rect(Vec2 min, Vec2 max, const UvRect& uv, Color color);
  // A rect whose corners carry their own colours (the sky's gradient).
  void GradientRect(Vec2 min, Vec2 max, const UvRect& uv, Color bottom, Color top);
  // Draws what has been gathered.
  void Flush();

 private:
  ShaderProgram program_;
  GLuint buffer_ = 0;
  GLint matrixUniform_ = -1;
  GLint textureUniform_ = -1;
  GLint colourUniform_ = -1;
  TextureKind kind_ = TextureKind::Coverage;
  Mat4 matrix_{1.0f};
  GLuint texture_ = 0;
  std::vector<Vertex> vertices_;
  std::size_t count_ = 0;
};

}  // namespace gl
