#pragma once
// --assets DIR, taken by every command that reads the game's assets, and `gauntlane assets`,
// which shows where they are found.
#include "apps/commands.h"

namespace gl::app {

// Takes --assets DIR from args and makes it this run's asset folder, then checks that the
// lookup finds one; false, after naming every place it looked in, when it does not.
bool UseAssets(Args& args);

}  // namespace gl::app
