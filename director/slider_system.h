#pragma once
// Swipe steering on the steering surface, a collider in front of the camera: each drag
// moves the hero root sideways by the world distance the finger covered, scaled by
// `swaipeDic`, within the steering range. The first drag of a stage also starts the run.
#include "hero/steering_surface.h"
#include "platform/game_object.h"
#include "platform/math.h"

namespace gl {

class BossHoldingSystem;
class MainSystem;

// The surface carries the hero's steering record (player, swaipeDic, bossSwitch, blockLimit).
class SliderSystem final : public SteeringSurface {
 public:
  // The first one registered wins.
  static SliderSystem* inst;
  // Taken at scene start.
  static MainSystem* mainSystem;

  // Handed on to the boss stage, which starts the holding fight through it.
  Ref<BossHoldingSystem> holdingAttack;
  Vec3 initMousePos{0, 0, 0};   // the pointer's world point at the previous event
  bool switching = false;       // a drag has started the run

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerDrag(const PointerEvent& event) override;

  void ShakeCamera();
  // StartHolding() on holdingAttack.
  void StartHoldingFight() override;

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  // Drags are measured on a plane this far in front of the camera.
  static constexpr float kDepth = 10;
  static Vec3 WorldPoint(Vec2 screenPoint);
};

}  // namespace gl
