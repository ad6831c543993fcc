#pragma once
// The traps' shared guard: a hero in fever smashes the trap it runs into. The trap goes away
// at once (with the hit burst where it stood, for the traps that burst) and does nothing
// else. True when the trap was smashed.
namespace gl {

class Component;

bool FeverSmashes(Component& trap, bool fever, bool burst);

}  // namespace gl
