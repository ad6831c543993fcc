#pragma once
// The boss arena at the end of every stage: the entry volume with the arena manager, the
// boss (three bodies, tagged "Boss"), the holding fight, the brick crusher, the camera
// spot, and three lane score tracks of multiplier blocks and bricks along the boss's flight.
#include <string>

#include "content/scene_node.h"

namespace gl::content {

class ArenaBuilder {
 public:
  // Distance from the boss of each multiplier block, and its multiplier.
  struct Block {
    double distance;
    double multiplier;
  };
  static constexpr Block kBlocks[] = {{4, 1.2},  {8, 1.5},  {13, 2},  {19, 2.5}, {26, 3},
                                      {35, 4},  {46, 5},   {60, 6},  {80, 8},   {105, 10}};
  // The boss stands this far beyond the entry.
  static constexpr double kBossAhead = 9;

  // The arena root "Arena" under `track` at `position` turned by `yaw`; `stage` varies the
  // lanes' bricks.
  static SceneNode& AddArena(SceneNode& track, Vec3 position, double yaw, int stage);
};

}  // namespace gl::content
