#include "viewer/shader_program.h"

#include <vector>

namespace gl {

namespace {

constexpr const char* kDesktop = "#version 330 core\n";
constexpr const char* kEsVertex = "#version 300 es\nprecision highp float;\n";
// Depth comparisons and shadow samplers want high precision on phones too.
constexpr const char* kEsFragment = "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  if (program)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return std::string(text.data());
}

GLuint Compile(GLenum stage, const char* prelude, const char* body, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  const char* parts[] = {prelude, body};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

const char* ShaderProgram::Prelude(GlslDialect dialect, bool fragment) {
  if (dialect == GlslDialect::Desktop330) return kDesktop;
  return fragment ? kEsFragment : kEsVertex;
}

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(const char* vertexBody, const char* fragmentBody, const char* secondName,
                          std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, Prelude(dialect_, false), vertexBody, error);
  if (!vs) return false;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, Prelude(dialect_, true), fragmentBody, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glBindAttribLocation(program_, kPosition, "aPosition");
  glBindAttribLocation(program_, kSecond, secondName);
  glBindAttribLocation(program_, kColor, "aColor");
  glLinkProgram(program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = "shader link: " + InfoLog(program_, true);
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  return true;
}

}  // namespace gl
