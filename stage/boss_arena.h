#pragma once
// The boss fight as the screens follow it: whether the hero has entered the arena, the body
// the boss flies by, and how far the score track reaches. The arena registers itself as it
// becomes the stage's arena.
namespace gl {

class Rigidbody;

class BossArena {
 public:
  // The hero's body has reached the arena (once per stage).
  virtual bool entered() const = 0;
  // The boss body the fight follows; null without one.
  virtual const Rigidbody* trackedBody() const = 0;
  // The distance along the run from `z` to the score track's farthest active block; 0 with
  // no block.
  virtual float ScoreTrackReach(float z) const = 0;

  // The stage's arena: the first one registered, while it lives; null otherwise.
  static const BossArena* Current() { return current_; }
  static void Register(const BossArena& arena) { current_ = &arena; }
  static void Unregister(const BossArena& arena) {
    if (current_ == &arena) current_ = nullptr;
  }

 protected:
  ~BossArena() = default;

 private:
  static inline const BossArena* current_ = nullptr;
};

}  // namespace gl
