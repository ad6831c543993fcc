#pragma once
// The tween system: pools of tweens and sequences, advanced once per frame in the World's
// LateFrame phase (after updates, routines and delayed calls) by the frame's scaled delta.
//
// Timing of a new tween: one started before the tween phase of a frame (in an update, a
// routine, a delayed call, a trigger, a start) is advanced in that same phase. Its first
// update reads its start value there and moves it by the whole frame's delta, so a 0.01 s
// tween started by a routine at 60 fps ends in the frame that started it, and several tweens
// started in one frame from the same read value all land on the same end. One started during
// the tween phase (in a completion handler) is first advanced in the next frame.
//
// Pools are sized up front (SetCapacity) and grow, with a warning, when a tween or sequence
// is asked for while they are full; while within them nothing here touches the heap.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/tween/shake.h"
#include "platform/callback.h"
#include "platform/object.h"
#include "platform/tween.h"

namespace gl {

class World;

// What a tween drives.
enum class TweenKind : uint8_t {
  Position,
  LocalPosition,
  Rotation,
  LocalRotation,
  Scale,
  Jump,
  ShakePosition,
  FieldOfView,
  FillAmount,
  ImageColor,
  ImageAlpha,
  GroupAlpha,
  LightColor,
  Value,
};

inline constexpr uint8_t kAxisX = 1;
inline constexpr uint8_t kAxisY = 2;
inline constexpr uint8_t kAxisZ = 4;
inline constexpr uint8_t kAllAxes = kAxisX | kAxisY | kAxisZ;

using TweenApply = void (*)(Object& target, float value, const Vec4& extra);

// A new tween: its target, end and duration. The start value is read at its first update,
// except for Value tweens, which start at `from`.
struct TweenRequest {
  TweenKind kind = TweenKind::Position;
  Object* target = nullptr;
  float duration = 0;
  Vec4 to{0, 0, 0, 0};  // position, scale or colour; a single value in x
  Quat toRotation{1, 0, 0, 0};
  uint8_t axes = kAllAxes;
  float power = 0;  // jump height
  int jumps = 1;
  Shake shake;
  float from = 0;
  TweenApply apply = nullptr;
  Vec4 extra{0, 0, 0, 0};
};

class TweenEngine final : public WorldSystem {
 public:
  static constexpr int kDefaultTweens = 200;
  static constexpr int kDefaultSequences = 50;
  // Appended tweens and callbacks one sequence holds without the heap.
  static constexpr int kSequenceSteps = 16;

  TweenEngine();
  ~TweenEngine() override;
  // The tween system of the current world, or null when it has none.
  static TweenEngine* Current();

  std::string_view name() const override { return "tweens"; }
  void LateFrame(float deltaTime) override;

  // --- pools ---
  // Grows the pools to at least these sizes; they never shrink.
  void SetCapacity(int tweens, int sequences);
  int tweenCapacity() const { return static_cast<int>(tweens_.size()); }
  int sequenceCapacity() const { return static_cast<int>(sequences_.size()); }
  int activeTweens() const { return liveTweens_; }
  int activeSequences() const { return liveSequences_; }
  int KillAll();
  int Pause(const Object& target);
  int Kill(const Object& target);

  // --- tweens ---
  TweenHandle Start(const TweenRequest& request);
  bool IsActive(TweenHandle handle) const;
  void SetEase(TweenHandle handle, Ease ease);
  void SetDelay(TweenHandle handle, float seconds);
  void OnComplete(TweenHandle handle, Callback handler);
  void SetLink(TweenHandle handle, const Object& owner);
  void Kill(TweenHandle handle, bool complete);

  // --- sequences ---
  SequenceHandle StartSequence();
  bool IsActive(SequenceHandle handle) const;
  void Append(SequenceHandle handle, TweenHandle tween);
  void AppendInterval(SequenceHandle handle, float seconds);
  void AppendCallback(SequenceHandle handle, Callback handler);
  void OnComplete(SequenceHandle handle, Callback handler);
  void SetLink(SequenceHandle handle, const Object& owner);
  void Kill(SequenceHandle handle);

 private:
  struct Tween {
    uint32_t generation = 1;
    bool live = false;
    bool started = false;
    bool paused = false;
    bool nested = false;  // played by a sequence, not on its own
    bool linked = false;
    TweenKind kind = TweenKind::Position;
    uint8_t axes = kAllAxes;
    Ease ease = Ease::OutQuad;
    Ref<Object> target;
    Ref<Object> link;
    double duration = 0;
    double delay = 0;
    double elapsed = 0;
    Vec4 from{0, 0, 0, 0};
    Vec4 to{0, 0, 0, 0};
    Quat fromRotation{1, 0, 0, 0};
    Quat toRotation{1, 0, 0, 0};
    float power = 0;
    int jumps = 1;
    Shake shake;
    TweenApply apply = nullptr;
    Vec4 extra{0, 0, 0, 0};
    Callback onComplete;
  };
  // An appended tween or callback, at its place on the sequence's clock.
  struct Step {
    uint32_t tween = 0;
    uint32_t generation = 0;
    bool isCallback = false;
    bool done = false;
    double at = 0;
    double length = 0;
    double played = 0;
    Callback call;
  };
  struct Sequence {
    uint32_t generation = 1;
    bool live = false;
    bool linked = false;
    Ref<Object> link;
    double duration = 0;
    double elapsed = 0;
    std::vector<Step> steps;
    Callback onComplete;
  };
  // A place in the play order; stale once its slot's generation moves on.
  struct Entry {
    uint32_t index = 0;
    uint32_t generation = 0;
  };

  Tween* Find(TweenHandle handle);
  const Tween* Find(TweenHandle handle) const;
  Sequence* Find(SequenceHandle handle);
  const Sequence* Find(SequenceHandle handle) const;
  uint32_t TakeTween();
  uint32_t TakeSequence();
  void GrowTweens(std::size_t size);
  void GrowSequences(std::size_t size);
  void FreeTween(uint32_t index);
  void FreeSequence(uint32_t index);
  // Moves a tween on by `seconds` of its own time; it may end (and run its handler).
  void Advance(uint32_t index, double seconds);
  void AdvanceSequence(uint32_t index, double seconds);
  // Frees the tween, then runs its handler.
  void Complete(uint32_t index);
  static void ReadStart(Tween& t, Object& target);
  static void Apply(Tween& t, Object& target, float fraction);
  void Compact();

  std::vector<Tween> tweens_;
  std::vector<uint32_t> freeTweens_;
  std::vector<Entry> playing_;  // in the order the tweens were started
  std::vector<Sequence> sequences_;
  std::vector<uint32_t> freeSequences_;
  std::vector<Entry> playingSequences_;
  int liveTweens_ = 0;
  int liveSequences_ = 0;
  bool advancing_ = false;
};

// Adds the tween system to `world` (CreateWorld does this; tests on a bare World call it).
TweenEngine& InstallTweens(World& world);

}  // namespace gl
