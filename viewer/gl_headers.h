#pragma once
// The OpenGL entry points the viewer calls: only what OpenGL ES 3.0 (WebGL 2) also has.
// This is the one place that names the desktop headers; Mesa's and the vendor libraries
// export every core function, so the prototypes are linked directly. A build for the
// phone or the browser includes <GLES3/gl3.h> here instead.
#if defined(__EMSCRIPTEN__) || defined(GAUNTLANE_GLES)
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#endif
