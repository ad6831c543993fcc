#pragma once
// A built-in player for headless runs and demos. It plays only as a person does, through
// pointer presses and drags (the scripted pointer driver), and it decides from what the
// screen shows: the hero, the objects ahead of it on the track, the colour of the enemies,
// the gates that have risen, the paths of a fork and the screens' controls by their
// captions. Before the weapon it gathers items and keeps clear of red enemies and traps;
// it steers into a gate, then smashes green enemies and still avoids traps; it takes forks,
// presses the start area, stops the timing bar, and presses "retry" and "next". Its
// choices (which gate, which path, how long it looks at a screen) come from its seed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draws.h"
#include "platform/game_object.h"
#include "platform/math.h"

namespace gl {

class Button;
class Collider;
class EnemyController;
class MainSystem;
class PowerItem;

// How attentive a player the autopilot is: how often it looks away and for how long, and how
// far ahead it reads the track and leaves a red enemy's line. The defaults are the autopilot's
// own, the player that `play --autoplay` has always been.
struct AutopilotSkill {
  std::string_view name = "autopilot";
  double lapseChance = 1.0 / (60 * 12);  // a frame's chance of a moment's inattention
  int lapseFrames = 24;                  // a lapse lasts this many frames and up to as many more
  float horizon = 12;                    // metres ahead it reads the track
  float redReach = 8;                    // metres: more than the hero runs in the longest lapse
  float fingerPixels = 90;               // the finger's travel in a frame: how quick a swipe is
  float aimError = 0;                    // metres its aim strays from the spot it chose, either way
};

// The levels a balance report compares: "weak", "fair" and "strong"; nothing for another name.
std::optional<AutopilotSkill> SkillNamed(std::string_view name);
// Their names, weakest first.
inline constexpr std::string_view kSkillNames[] = {"weak", "fair", "strong"};

class Autopilot {
 public:
  explicit Autopilot(uint64_t seed, const AutopilotSkill& skill = {});

  // Looks at the screen and moves the finger; called once before each frame.
  void Step();
  // Where it last wanted the hero to run, across the track (for tests and traces).
  float target() const { return target_; }

 private:
  struct Thing {
    enum class Kind { Enemy, Item, Fire, Spikes, Mover, StoneMark, Stone, Gate, Fork };
    Kind kind;
    Ref<GameObject> object;
  };
  // Something on the track that draws the hero (weight below 0) or keeps it away.
  struct Mark {
    float x, dz, half, weight;
    float reach = 3.5f;  // metres ahead from which a hazard in the hero's line is steered around
  };
  struct Caption {
    std::string text;
    Ref<Button> button;
  };

  void Look();
  bool Visible(const Caption& c) const;
  const Caption* Shown(const std::string& text) const;
  void Tap(Vec2 screen);
  void Hold(Vec2 screen);
  void Lift();
  void Steer();
  float ChooseX(float heroX, float heroZ);
  bool StopTheBar();

  Draws draws_;
  AutopilotSkill skill_;
  const MainSystem* stage_ = nullptr;
  std::vector<Thing> things_;
  std::vector<Caption> captions_;
  std::vector<Mark> marks_;
  std::vector<float> gates_;
  std::vector<float> forks_;
  long lookedAt_ = 0;
  bool held_ = false;
  bool tapping_ = false;
  Vec2 finger_{0, 0};
  bool started_ = false;
  double stageSince_ = 0;  // game time the stage came up
  int startPresses_ = 0;
  double screenSince_ = -1;  // game time a screen control was first seen
  double patience_ = 1;      // seconds a screen is looked at before pressing
  std::string lastFinal_;
  double finalSince_ = 0;
  int gateChoice_ = 0;
  int forkChoice_ = 1;
  float margin_ = 0.3f;
  float target_ = 0;
  int lapse_ = 0;  // frames left of a moment's inattention
  float aimOffset_ = 0;  // how far off its aim is now, held for a while
  int aimFrames_ = 0;
  float forwardSpeed_ = 0.15f;  // metres per frame, ahead and sideways
  float lateralSpeed_ = 0.4f;
};

}  // namespace gl
