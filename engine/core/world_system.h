#pragma once
// An engine subsystem that takes part in the frame: input, physics, tweens, scene switches.
#include <string_view>

namespace gl {

class Scene;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual std::string_view name() const = 0;
  // First thing in a frame: pointer input.
  virtual void Input() {}
  // One fixed physics step of `step` seconds of game time (trigger events after it).
  virtual void FixedStep(float /*step*/) {}
  // After updates, routines and delayed calls: tweens, with the frame's game-time delta.
  virtual void LateFrame(float /*deltaTime*/) {}
  // Last thing in a frame, after starts and destruction (scene switches happen here).
  virtual void EndOfFrame() {}
  // A scene is about to be unloaded; drop what belongs to it.
  virtual void SceneUnloading(Scene& /*scene*/) {}
};

}  // namespace gl
