#pragma once
// The presentation over the running game: after each frame it reads the game's state and
// tells the viewer what to add to the picture (SceneFeel). It never writes the game's state,
// so every outcome stays as the game plays it. What it shows:
//   - hits burst in the running hero's own colours;
//   - each weapon gate in the colours of the hero type it gives, and a burst of that type at
//     the pass and again when the new form arrives;
//   - the flying boss held inside the frame while the camera follows it, each multiplier
//     block it has passed lit (the one that counts brightest), and a large xN once it lands.
#include <array>
#include <cstddef>

#include "platform/math.h"
#include "platform/object.h"
#include "viewer/scene_feel.h"

namespace gl {

class GameObject;
class GetWeaponSystem;
class MainSystem;
class ScoreScaler;

namespace app {

class Presentation {
 public:
  // How long the bursts of a gate's pass last; the second comes when the new form arrives.
  static constexpr float kPassBurstSeconds = 0.5f;
  static constexpr float kFormArrivesSeconds = 0.8f;
  // How long the large xN shows after the boss lands.
  static constexpr float kLandingCaptionSeconds = 1.6f;
  // How long the view takes to let go of the boss once it has landed.
  static constexpr float kLetGoSeconds = 0.6f;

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
  void FindStage();
  void ObserveGates(double now);
  void ObserveBoss(double now);

  SceneFeel feel_;
  Ref<MainSystem> director_;
  std::array<Gate, 3> gates_{};
  std::size_t gateCount_ = 0;
  std::array<Block, 64> blocks_{};
  std::size_t blockCount_ = 0;
  double passedAt_ = -1;  // game time of the last gate's pass
  int passedType_ = 0;
  double landedAt_ = -1;  // game time the boss was settled
};

}  // namespace app
}  // namespace gl
