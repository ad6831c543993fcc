/*
 * Moves the hero from one path of the track to another when he enters the trigger. OnTriggerEnter
 * starts StageChanger, which stops the director's run, takes the hero root and the camera through
 * timed tweens to the start of the new path, then places the arenas and hides the blocks of the
 * other paths. The tweens run on while the routine waits, so each wait has to cover the step
 * before it.
 */
#include "director/line_manager.h"

#include "director/main_system.h"
#include "hero/player_controller.h"
#include "hero/steering_surface.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/tween.h"

namespace gl {

PlayerController* LineManager::player = nullptr;

namespace {

// The waits in StageChanger add up to this: 0.2 + 0.8 + 0.1 + 0.2 + 0.1 = 1.4. If one changes,
// this has to follow, or the run starts again during the walk or leaves the hero standing after
// it.
constexpr float kSwitchSeconds = 1.4f;
constexpr float kMidderOffset = 4;

void Hide(const Ref<GameObject>& block) {
  if (GameObject* b = block.get()) b->SetActive(false);
}

// Toward a way point on the ground plane, keeping the root's own height.
Vec3 OnRootLevel(const Transform& root, Vec3 point) { return {point.x, root.position().y, point.z}; }

}  // namespace

void LineManager::Start() { player = PlayerController::inst; }

void LineManager::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Player")) StartRoutine("StageChanger");
}

Routine LineManager::StageChanger() {
  // The live singletons: the cached ones may belong to a scene that has gone.
  player = PlayerController::inst;
  MainSystem* director = MainSystem::inst;
  if (!director) co_return;

  if (!left && !right) {
    if (GameObject* arena = director->bossStage.get(); arena && myBoss) arena->transform().SetPosition(myBoss->position());
    Hide(director->leftBlock);
    Hide(director->rightBlock);
    co_return;
  }

  director->Stopper(kSwitchSeconds);
  Hide(director->slider);
  if (SteeringRecord* steering = SteeringSurface::Current(); steering && nextBlock) steering->blockLimit = nextBlock->position().x;

  // root is taken from hero, so the checks of root alone further down cover both.
  Transform* hero = player ? &player->transform() : nullptr;
  Transform* root = hero ? hero->parent() : nullptr;
  Camera* camera = Camera::main();
  Transform* view = camera ? &camera->transform() : nullptr;
  const Transform* first = wayPoints.size() > 0 ? wayPoints[0].get() : nullptr;
  const Transform* second = wayPoints.size() > 1 ? wayPoints[1].get() : nullptr;

  // The camera rides with the hero root for the walk.
  if (view && root) view->SetParent(root, true);
  if (root && first) Tweens::MoveZ(*root, first->position().z, 0.2f);
  co_await Wait(0.2);
  if (root && first) {
    hero->LookAt(first->position());
    Tweens::Move(*root, OnRootLevel(*root, first->position()), 0.8f);
  }
  co_await Wait(0.8);
  if (root && second) {
    hero->LookAt(second->position());
    Tweens::Move(*root, OnRootLevel(*root, second->position()), 0.1f);
  }
  co_await Wait(0.1);
  // LookAt left him facing the last way point; this turns him back to the run.
  if (hero) Tweens::Rotate(*hero, Vec3{0, 180, 0}, 0.05f);
  if (const Transform* start = nextBlock.get()) {
    if (root) Tweens::Move(*root, OnRootLevel(*root, start->position()), 0.2f);
    if (view) Tweens::MoveX(*view, start->position().x, 0.1f);
  }
  co_await Wait(0.2);
  // The camera goes up to the root's own parent. The director moves hero root and camera
  // separately, so a camera still under the root would get each step twice.
  if (view && view->parent()) view->SetParent(view->parent()->parent(), true);
  co_await Wait(0.1);

  if (GameObject* steering = director->slider.get()) steering->SetActive(true);
  if (GameObject* arena = director->bossStage.get(); arena && myBoss) arena->transform().SetPosition(myBoss->position());
  if (GameObject* arena = director->midderStage.get(); arena && myMidder)
    arena->transform().SetPosition(myMidder->position() - Vec3{0, 0, kMidderOffset});
  // With both flags set, left wins.
  if (left) {
    Hide(director->centerBlock);
    Hide(director->rightBlock);
  } else {
    Hide(director->leftBlock);
    Hide(director->centerBlock);
  }
}

void LineManager::Fields(FieldVisitor& v) {
  Field(v, "left", left);
  Field(v, "right", right);
  Field(v, "nextBlock", nextBlock);
  Field(v, "wayPoints", wayPoints);
  Field(v, "myBoss", myBoss);
  Field(v, "myMidder", myMidder);
}

void LineManager::Operations(OperationVisitor& v) {
  v.RoutineOp("StageChanger", [this] { return StageChanger(); });
}

}  // namespace gl
