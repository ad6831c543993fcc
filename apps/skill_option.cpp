/*
 * Reads --skill into an AutopilotSkill, writing it only once every check has passed, so a false
 * return leaves the caller's value untouched.
 */
#include "apps/skill_option.h"

#include <cstdio>

namespace gl::app {

bool TakeSkillOption(Args& args, bool autoplay, AutopilotSkill& skill) {
  const std::optional<std::string> name = TakeOption(args, "--skill");
  if (!name) return true;
  // Tested before the level's name, so an unknown level without --autoplay gets this message.
  if (!autoplay) {
    std::fprintf(stderr, "gauntlane: --skill sets the autopilot's skill, so it goes with --autoplay\n");
    return false;
  }
  const std::optional<AutopilotSkill> level = SkillNamed(*name);
  if (!level) {
    std::fprintf(stderr, "gauntlane: --skill wants weak, fair or strong, not \"%s\"\n", name->c_str());
    return false;
  }
  skill = *level;
  return true;
}

}  // namespace gl::app
