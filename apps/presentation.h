#pragma once
// The presentation over the running game: after each frame it reads the game's state and
// tells the viewer what to add to the picture (SceneFeel). It never writes the game's state,
// so every outcome stays as the game plays it. What it shows:
//   - hits burst in the running hero's own colours;
//   - each weapon gate in the colours of the hero type it gives, and a burst of that type at
//     the pass and again when the new form arrives;
//   - the flying boss held inside the frame while the camera follows it, its limbs flailing,
//     each multiplier block it has passed lit (the one that counts brightest), and a large
//     xN once it lands;
//   - figures that act, turned in the picture alone: runner enemies idling each in its own
//     way, bracing as the hero nears, struck by the blow and flailing as they fly; minions cheering; the hero
//     flinching when it loses power, and marked with a ring when a crowd closes round it;
//   - fire whose stretch of track has gone from under it (a field left behind as the track
//     turns at a corner) no longer hangs in the air.
#include <array>
#include <cstddef>

#include "platform/math.h"
#include "platform/object.h"
#include "viewer/scene_feel.h"

namespace gl {

class GameObject;
class GetWeaponSystem;
class MainSystem;
class Rigidbody;
class ScoreScaler;
class Transform;

namespace app {

class Presentation {
 public:
  // How long the bursts of a gate's pass last; the second comes when the new form arrives.
  static constexpr float kPassBurstSeconds = 0.5f;
  static constexpr float kFormArrivesSeconds = 0.8f;
  // How long the large xN shows after the boss lands: it shrinks away as the result card
  // comes in over it (0.9 s after the clear screen goes up).
  static constexpr float kLandingCaptionSeconds = 1.25f;
  // How long the view takes to let go of the boss once it has landed.
  static constexpr float kLetGoSeconds = 0.6f;
  // How long a runner enemy that has been hit shows the blow (doubled up, head snapped back,
  // arms thrown out) before its limbs flail as it flies.
  static constexpr float kStruckSeconds = 0.22f;
  // The hero is marked once this many figures stand within kCrowdReach of it.
  static constexpr int kCrowdFrom = 6;
  static constexpr float kCrowdReach = 3.0f;
  // How long the hero flinches after losing power.
  static constexpr float kFlinchSeconds = 0.35f;
  // Figures are looked for again this often (pools fill as the run goes).
  static constexpr long kFindEveryFrames = 20;

  // After each frame of the world.
  void Observe();
  const SceneFeel& feel() const { return feel_; }

 private:
  struct Gate {
    Ref<GetWeaponSystem> taker;
    Ref<GameObject> frame;
    bool taken = false;
  };
  struct Block {
    Ref<ScoreScaler> scaler;
    Ref<GameObject> stripe;
  };
  // A figure of a runner enemy or a minion: its root, its ragdoll hips and what they carry.
  struct Figure {
    Ref<GameObject> root;
    Ref<Rigidbody> hips;
    Ref<GameObject> armL, armR, legL, legR, head;
    bool minion = false;
    int variant = 0;
    float knockedAt = -1;  // game time its body was let go; negative while it stands
  };
  void FindStage();
  void FindFigures();
  void ObserveGates(double now);
  void ObserveBoss(double now);
  void ObserveFigures(float now);
  void ObserveHero(double now);
  void ObserveTraps();

  SceneFeel feel_;
  Ref<MainSystem> director_;
  std::array<Gate, 3> gates_{};
  std::size_t gateCount_ = 0;
  std::array<Block, 64> blocks_{};
  std::size_t blockCount_ = 0;
  double passedAt_ = -1;  // game time of the last gate's pass
  int passedType_ = 0;
  double landedAt_ = -1;  // game time the boss was settled
  std::array<Figure, 160> figures_{};
  std::size_t figureCount_ = 0;
  long foundAtFrame_ = -1000;
  std::array<Ref<GameObject>, 4> bossLimbs_{};
  std::array<Ref<GameObject>, 32> traps_{};
  std::size_t trapCount_ = 0;
  std::array<Ref<GameObject>, 160> floors_{};
  std::size_t floorCount_ = 0;
  float lastPower_ = -1;
  double flinchAt_ = -1;
};

}  // namespace app
}  // namespace gl
