#pragma once
// Single-precision trigonometry that gives the same bits on every machine and in every build.
//
// The maths libraries differ in the last bit of sinf, atan2f and the rest (the desktop's C
// library and the one the browser build links do not share an implementation), and a run
// replays from its seed only if every step agrees. These functions are the game's own: they
// reproduce, bit for bit, what the desktop library gives on an x86-64 processor with FMA,
// and they compute it from IEEE operations alone (explicit fused multiply-adds, no
// contraction), so the browser build and a desktop without FMA get the same results.
// The browser build also links them in place of its C library's sinf, cosf, sincosf, tanf,
// atanf, atan2f, asinf and acosf, so the physics library and glm reach them too.
//
// NaN inputs and the domain errors (acos(2), sin(inf)) give a NaN; which NaN is not fixed.

namespace gl {

float FloatSin(float x);
float FloatCos(float x);
void FloatSinCos(float x, float* sine, float* cosine);
float FloatTan(float x);
float FloatAtan(float x);
float FloatAtan2(float y, float x);
float FloatAsin(float x);
float FloatAcos(float x);

}  // namespace gl
