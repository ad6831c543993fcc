#pragma once
// The hero and everything that belongs to the five hero types: the running hero with a body
// per type, its gear by level, capes, head pieces, intro props and volumes; the hero records
// and weapons of the roster; and the per-type effect templates (hits, shots, splashes, slams,
// middle-boss marks, fever auras).
#include <array>
#include <string>

#include "content/scene_file.h"
#include "figures/figure_bones.h"

namespace gl::content {

// The types' body names and the confetti are the figures' own (figures/figure_bones.h).
class HeroBuilder : public figures::HeroBodies {
 public:
  static constexpr std::array<bool, 5> kMelee = {true, false, true, false, true};

  // The hero root "Hero" (a scene root) with the running hero "Hero/Runner"; returns the root.
  static SceneNode& AddHero(SceneFile& scene);
  // Per-type templates under `templates`.
  static void AddTemplates(SceneNode& templates);
  // The roster's "heros" and "weapons" lists.
  static Json Heros(const SceneNode& templates);
  static Json Weapons(const SceneNode& templates);
};

}  // namespace gl::content
