#pragma once
// A linked GLSL program. Shader bodies are written once for both contexts: they say
// VS_IN / VS_OUT / FS_IN for the stage interfaces, fragColor for the output and texture()
// for sampling, and the prelude maps those onto GLSL 330 core or GLSL 120.
#include <string>

#include "viewer/gl_headers.h"

namespace gl {

class ShaderProgram {
 public:
  // Attribute slots, bound before linking so every program shares them.
  static constexpr GLuint kPosition = 0;
  static constexpr GLuint kSecond = 1;  // normal or texture coordinate
  static constexpr GLuint kColor = 2;

  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // False with `error` holding the compiler's or linker's log.
  bool Build(bool core, const char* vertexBody, const char* fragmentBody, const char* secondName,
             std::string& error);
  GLuint id() const { return program_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
  void Use() const { glUseProgram(program_); }

 private:
  GLuint program_ = 0;
};

}  // namespace gl
