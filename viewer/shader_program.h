#pragma once
// A linked GLSL program. Shader bodies are written once in the common subset of GLSL 330
// core and GLSL ES 3.00 (in/out, texture(), their own `out vec4 fragColor`); building
// puts only the version line (and for ES the precision line) in front, so the desktop
// window and the browser's WebGL 2 compile the very same text.
#include <string>

#include "viewer/gl_headers.h"

namespace gl {

enum class GlslDialect { Desktop330, Es300 };

class ShaderProgram {
 public:
  // Attribute slots, bound before linking so every program shares them.
  static constexpr GLuint kPosition = 0;
  static constexpr GLuint kSecond = 1;  // normal or texture coordinate
  static constexpr GLuint kColor = 2;
  static constexpr GLuint kUv = 3;
  static constexpr GLuint kCopy = 14;  // which copy of a repeated mesh: the object it draws

  // What the current context compiles; the window sets it when it opens.
  static void SetDialect(GlslDialect dialect) { dialect_ = dialect; }
  static GlslDialect dialect() { return dialect_; }
  // The line(s) put in front of every shader stage in `dialect`.
  static const char* Prelude(GlslDialect dialect, bool fragment);

  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // False with `error` holding the compiler's or linker's log.
  bool Build(const char* vertexBody, const char* fragmentBody, const char* secondName, std::string& error);
  GLuint id() const { return program_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
  void Use() const { glUseProgram(program_); }

 private:
  static inline GlslDialect dialect_ = GlslDialect::Desktop330;
  GLuint program_ = 0;
};

}  // namespace gl
