#pragma once
// A stage in full swing, for the allocation test and the frame benchmark: 50 runners whose
// routines wait 0.01 s and then step forward with a 0.01 s MoveZ, once per frame, and 150
// long effect tweens of every kind (moves, turns, scales, jumps, shakes, UI, light, camera,
// values, a sequence): 200 tweens run in every frame.
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tween_engine.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/light.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace gl::testing {

class Runner final : public Component {
 public:
  float scrollSpeed = 1;
  Routine GameController() {
    for (;;) {
      co_await Wait(0.01);
      Transform& t = transform();
      Tweens::MoveZ(t, t.position().z - 0.15f * scrollSpeed, 0.01f);
    }
  }
};

struct BusyScene {
  static constexpr int kRunners = 50;
  static constexpr int kEffects = 150;
  static constexpr float kLong = 1e6f;  // outlasts any benchmark run

  std::vector<Runner*> runners;

  explicit BusyScene(World& world) {
    InstallTweens(world);
    Tweens::SetCapacity(1000, 50);
    for (int i = 0; i < kRunners; ++i) {
      Runner& r = GameObject::Create("runner").AddComponent<Runner>();
      r.StartRoutine("GameController", r.GameController());
      runners.push_back(&r);
    }
    GameObject& ui = GameObject::Create("ui");
    Image& image = ui.AddComponent<Image>();
    CanvasGroup& group = ui.AddComponent<CanvasGroup>();
    Light& light = ui.AddComponent<Light>();
    Camera& camera = ui.AddComponent<Camera>();
    // One tween of each kind in turn, on its own object or on the shared UI.
    for (int i = 0; i < kEffects - 2; ++i) {
      Transform& t = GameObject::Create("effect").transform();
      switch (i % 12) {
        case 0: Tweens::Move(t, {1, 2, 3}, kLong); break;
        case 1: Tweens::Rotate(t, {0, 90, 0}, kLong); break;
        case 2: Tweens::Scale(t, 2, kLong); break;
        case 3: Tweens::Jump(t, {0, 0, -8}, 1, 3, kLong); break;
        case 4: Tweens::ShakePosition(t, kLong, 0.1f, 10, 90, true); break;
        case 5: Tweens::LocalMoveX(t, 5, kLong).SetEase(Ease::InOutSine); break;
        case 6: Tweens::FillAmount(image, 0, kLong); break;
        case 7: Tweens::ColorTo(image, {1, 0, 0, 1}, kLong); break;
        case 8: Tweens::Fade(group, 0, kLong); break;
        case 9: Tweens::ColorTo(light, {0, 0, 1, 1}, kLong); break;
        case 10: Tweens::FieldOfView(camera, 75, kLong); break;
        default: Tweens::Value(ui, 0, 1, kLong, [](Object&, float, const Vec4&) {}); break;
      }
    }
    Transform& sequenced = GameObject::Create("sequenced").transform();
    Tweens::Sequence()
        .AppendInterval(0.05f)
        .Append(Tweens::MoveY(sequenced, 3, kLong))
        .Append(Tweens::MoveY(sequenced, 0, kLong));
  }
};

}  // namespace gl::testing
