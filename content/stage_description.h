#pragma once
// What one stage holds, read from its line of the stage table (see stage_table.cpp). Lengths
// and places are metres of run from the start; the generator decides the lanes and exact
// spots with its own seeded draws.
//
// A line is a list of entries separated by ";":
//   length L            run from the start to the boss arena
//   gate S              the weapon gates
//   pickups N           items before the gates; early N red enemies before them;
//   hazards N           fire and moving traps before them
//   enemies N, items N  enemies and items after the gates
//   midboss S:N [S:N]   one or two middle bosses with their minion blocks
//   figure S            the gate with figures; jumps S...  jump pads
//   traps N kinds...    traps after the gates, of the kinds named (fire damage stone
//                       missile saw mover), in turn
//   corners SL|SR...    corners turning left or right; slowturn: slow motion into the first
//   fork S              the three-path fork
//   speed S:V:Z:W       a speed trigger: forward speed V, view Z degrees, steering half-width W
//   fever N             the fever section with a crowd of N
//   buildings N, walls N, bricks N
//   bar, giant          the timing bar and the stomping giant before the arena
#include <string>
#include <string_view>
#include <vector>

namespace gl::content {

struct MidBoss {
  float at = 0;
  int minions = 0;
};

struct Corner {
  float at = 0;
  bool left = false;
};

struct SpeedZone {
  float at = 0;
  float speed = 1;
  float zoom = 60;
  float limit = 2.5f;
};

struct StageDescription {
  int number = 0;
  float length = 0;
  float gate = 0;
  int pickups = 0;
  int early = 0;
  int hazards = 0;
  int enemies = 0;
  int items = 0;
  std::vector<MidBoss> midBosses;
  float figure = -1;
  std::vector<float> jumps;
  int traps = 0;
  std::vector<std::string> trapKinds;
  std::vector<Corner> corners;
  bool slowTurn = false;
  float fork = -1;
  std::vector<SpeedZone> speeds;
  int fever = 0;
  int buildings = 0;
  int walls = 0;
  int bricks = 0;
  bool bar = false;
  bool giant = false;
};

// Reads a stage line; false with `error` naming the entry when the line is malformed or
// describes a stage that cannot be played (a fork before a corner, a gate past one, ...).
bool ParseStageDescription(int number, std::string_view line, StageDescription& out, std::string& error);

}  // namespace gl::content
