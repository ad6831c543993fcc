#pragma once
// Registers every component class of the game under its scene-file name, so that stage
// scenes and templates can name them, and gives the engine the game's build list. Safe to
// call more than once.
namespace gl {

void RegisterGameComponents();

}  // namespace gl
