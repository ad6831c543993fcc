/*
 * Compiles a vertex and a fragment body, each behind a prelude for the chosen GLSL dialect, and
 * links them into one program. The preludes' macros let the same body text serve both dialects. A
 * failed step stores the driver's log in the error and frees the GL objects made so far.
 */
#include "viewer/shader_program.h"

#include <vector>

namespace gl {

namespace {

#ifdef __EMSCRIPTEN__
// WebGL 2: the same sources as GLSL ES 3.00, at full float precision.
#define GL_SHADER_VERSION "#version 300 es\nprecision highp float;\nprecision highp int;\n"
#else
#define GL_SHADER_VERSION "#version 330 core\n"
#endif
// The version line must open the source, so it sits in the prelude and a body can't bring its own.
constexpr const char* kCoreVertex =
    GL_SHADER_VERSION
    "#define VS_IN in\n"
    "#define VS_OUT out\n";
constexpr const char* kCoreFragment =
    GL_SHADER_VERSION
    "#define FS_IN in\n"
    "out vec4 fragColor;\n";
constexpr const char* kLegacyVertex =
    "#version 120\n"
    "#define VS_IN attribute\n"
    "#define VS_OUT varying\n";
constexpr const char* kLegacyFragment =
    "#version 120\n"
    "#define FS_IN varying\n"
    "#define fragColor gl_FragColor\n"
    "#define texture texture2D\n";

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed byte is kept, so an empty log still ends in a terminator and gives an
  // empty string.
  std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  if (program)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return std::string(text.data());
}

GLuint Compile(GLenum stage, const char* prelude, const char* body, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  // GL joins the two strings in order, as if they were one source.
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

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(bool core, const char* vertexBody, const char* fragmentBody, const char* secondName,
                          std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, core ? kCoreVertex : kLegacyVertex, vertexBody, error);
  if (!vs) return false;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, core ? kCoreFragment : kLegacyFragment, fragmentBody, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  // Attribute locations take effect only at link time, so they are bound before it.
  glBindAttribLocation(program_, kPosition, "aPosition");
  glBindAttribLocation(program_, kSecond, secondName);
  glBindAttribLocation(program_, kColor, "aColor");
  glLinkProgram(program_);
  // An attached shader is only marked for deletion here; GL frees it along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    // The log belongs to the program, so it is read before the program is deleted.
    error = "shader link: " + InfoLog(program_, true);
    glDeleteProgram(program_);
    // Zero keeps the destructor from deleting the same name again.
    program_ = 0;
    return false;
  }
  return true;
}

}  // namespace gl
