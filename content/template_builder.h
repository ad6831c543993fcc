#pragma once
// The stage's templates: the pooled enemy, item and minion, the shared bursts, the Cowboy and
// Berserker pool effects and the director's effect templates. Each pooled effect carries the
// returner of its own pool on the object that holds its particle effect; the one-off effects
// switch themselves off when they have played.
#include <string>

#include "content/scene_node.h"

namespace gl::content {

class TemplateBuilder {
 public:
  // Bone rest pose shared by enemies and minions, in the order of their ragdoll lists.
  static Json BonePositions();
  static Json BoneRotations();

  // Adds the shared templates under `templates` (an active holder; each template inactive).
  static void AddShared(SceneNode& templates);
  // An enemy with its ragdoll under `parent`: pooled (the template) or one of the fever crowd.
  static SceneNode& AddEnemy(SceneNode& parent, const std::string& name, bool feverCrowd);
  // A standing prop that only explosions move.
  static SceneNode& AddStandingProp(SceneNode& parent, const std::string& name);

  // A particle burst, its returner on the object `levels` below the effect's root (0: the
  // root itself). `returner` empty: the effect switches itself off after playing.
  static SceneNode& AddEffect(SceneNode& parent, const std::string& name, const std::string& returner, int levels,
                              double seconds, Json color);
  // The same with a trigger volume of `tag` that reaches what stands around it.
  static void AddVolume(SceneNode& effect, const std::string& tag, double size);
};

}  // namespace gl::content
