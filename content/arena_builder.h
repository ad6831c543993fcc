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
  static constexpr Block kBlocks[] = {{5, 1.2}, {11, 1.5}, {18, 2},  {26, 2.5}, {35, 3},
                                      {45, 4},  {57, 5},   {71, 6},  {87, 8},   {105, 10}};
  // The boss stands this far beyond the entry.
  static constexpr double kBossAhead = 9;

  // The arena root "Arena" under `track` at `position` turned by `yaw`; `stage` varies the
  // lanes' bricks.
  static SceneNode& AddArena(SceneNode& track, Vec3 position, double yaw, int stage);
};

}  // namespace gl::content
