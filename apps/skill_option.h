#pragma once
// --skill weak|fair|strong: how attentive a player the autopilot is (play --autoplay, balance).
#include "apps/commands.h"
#include "autopilot/autopilot.h"

namespace gl::app {

// Takes --skill from args into `skill` (left as the autopilot's own when absent); false with a
// message on an unknown level, or when the run has no autopilot to give it to.
bool TakeSkillOption(Args& args, bool autoplay, AutopilotSkill& skill);

}  // namespace gl::app
