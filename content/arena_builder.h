#pragma once
// The boss arena at the end of every stage: the entry volume with the arena manager, the
// boss (three bodies, tagged "Boss"), the holding fight, the brick crusher, the camera
// spot, and three lane score tracks of multiplier blocks and bricks along the boss's flight.
#include <string>

#include "content/scene_file.h"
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

  // The boss's looks: which one a stage's boss wears (they come round stage by stage), its
  // name, and the materials they are made of.
  static constexpr int kBossLooks = 5;
  static int BossLookForStage(int stage);
  static std::string BossLookName(int look);
  static void AddBossMaterials(SceneFile& scene);
};

}  // namespace gl::content
