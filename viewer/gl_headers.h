#pragma once
// The OpenGL entry points the viewer calls. Mesa's and the vendor libraries export every
// core function, so the prototypes are linked directly rather than looked up at run time.
// The browser build draws with WebGL 2, which is OpenGL ES 3.0.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// ES clears depth with a float; 2.1's automatic mipmaps are never asked for there.
inline void glClearDepth(double depth) { glClearDepthf(static_cast<float>(depth)); }
#ifndef GL_GENERATE_MIPMAP
#define GL_GENERATE_MIPMAP 0x8191
#endif
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#endif
