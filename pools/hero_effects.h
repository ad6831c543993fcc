#pragma once
// Where the pools find the hero attack effects they copy: the hero roster hands out one
// template per hero type and kind, and registers itself as it becomes the roster.
namespace gl {

class GameObject;

// The kinds of a hero type's effect templates the pools copy.
enum class HeroEffect { PhysicEffect, ThunderHit, SplashEffect, RangeEffect, RangeEffect2, MidderEffect };

class HeroEffects {
 public:
  // The template of `effect` for hero type `type`, or null when the roster has none.
  virtual GameObject* EffectTemplate(int type, HeroEffect effect) const = 0;

  // The stage's roster: the first one registered, while it lives; null otherwise.
  static const HeroEffects* Current() { return current_; }
  static void Register(const HeroEffects& roster) { current_ = &roster; }
  static void Unregister(const HeroEffects& roster) {
    if (current_ == &roster) current_ = nullptr;
  }

 protected:
  ~HeroEffects() = default;

 private:
  static inline const HeroEffects* current_ = nullptr;
};

}  // namespace gl
