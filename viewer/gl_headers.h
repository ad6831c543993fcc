#pragma once
// The OpenGL entry points the viewer calls. Mesa's and the vendor libraries export every
// core function, so the prototypes are linked directly rather than looked up at run time.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
