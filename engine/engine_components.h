#pragma once
// Registers the engine's component types under their scene-file names. Safe to call more
// than once.
namespace gl {

void RegisterEngineComponents();

}  // namespace gl
