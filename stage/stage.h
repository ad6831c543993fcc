#pragma once
// The running stage as its subsystems reach it: its context, its run control, its effects
// and the refill of the track's layout rows. The stage's director registers them together
// as it becomes the director, and they read as null before that and once its scene has gone,
// so a part without a director does nothing, as it always has.
#include "platform/component.h"

namespace gl {

class RunControl;
struct StageContext;
class StageEffects;

// What the pools and the layout call to have the next layout rows placed.
class StageRefill {
 public:
  // The next row of its kind, after one went back to its pool.
  virtual void EnemyRefill() = 0;
  virtual void ItemRefill() = 0;
  virtual void MidderRefill() = 0;
  // The first `cnt` rows of the kind.
  virtual void EnemySetting(int cnt) = 0;
  virtual void ItemSetting(int cnt) = 0;

 protected:
  ~StageRefill() = default;
};

struct StageParts {
  Component* director = nullptr;
  StageContext* context = nullptr;
  RunControl* run = nullptr;
  StageEffects* effects = nullptr;
  StageRefill* refill = nullptr;
};

// The stage's parts as a subsystem keeps them from its start: they read as null once their
// director has gone.
class StageLink {
 public:
  StageLink() = default;
  explicit StageLink(const StageParts& parts) : owner_(parts.director), parts_(parts) {}

  Component* director() const { return owner_.get(); }
  StageContext* context() const { return owner_ ? parts_.context : nullptr; }
  RunControl* run() const { return owner_ ? parts_.run : nullptr; }
  StageEffects* effects() const { return owner_ ? parts_.effects : nullptr; }
  explicit operator bool() const { return static_cast<bool>(owner_); }

 private:
  Ref<Component> owner_;
  StageParts parts_;
};

class Stage {
 public:
  using Parts = StageParts;

  static StageContext* context() { return parts_.context; }
  static RunControl* run() { return parts_.run; }
  static StageEffects* effects() { return parts_.effects; }
  static StageRefill* refill() { return parts_.refill; }
  // The parts registered now, kept as a link that goes empty with their director.
  static StageLink Link() { return StageLink(parts_); }

  static void Register(const Parts& parts) { parts_ = parts; }
  // Empties the stage if `context` is the one registered.
  static void Unregister(const StageContext* context) {
    if (parts_.context == context) parts_ = Parts{};
  }

 private:
  static inline Parts parts_;
};

}  // namespace gl
