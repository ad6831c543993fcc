#include "director/rotate_switch.h"

#include "director/main_system.h"
#include "hero/steering_surface.h"
#include "platform/collider.h"
#include "platform/time.h"

namespace gl {

MainSystem* RotateSwitch::mainSystem = nullptr;

void RotateSwitch::Start() { mainSystem = MainSystem::inst; }

void RotateSwitch::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player") || toucher) return;
  // The live director: the cached one may belong to a scene that has gone.
  mainSystem = MainSystem::inst;
  MainSystem* director = mainSystem;
  if (!director) return;
  toucher = true;
  // A corner ends any slow motion.
  Time::SetTimeScale(1);
  Time::SetFixedDeltaTime(director->baseTime);
  if (SteeringRecord* steering = SteeringSurface::Current()) steering->swaipeDic = director->swaipeDic;

  for (const Ref<GameObject>& brother : brothers) {
    GameObject* branch = brother.get();
    if (!branch) continue;
    director->GreenFX(branch->transform());
    branch->SetActive(false);
  }

  if (center) {
    if (GameObject* arena = director->bossStage.get(); arena && myBoss) arena->transform().SetPosition(myBoss->position());
    return;
  }
  const GameObject* holderTemplate = rotater.get();
  GameObject* corner = nextBlock.get();
  if (!holderTemplate || !corner) return;
  GameObject& holder = GameObject::Instantiate(*holderTemplate, corner->transform().position(), kIdentity);
  // The template is kept inactive; the holder carries the track from now on.
  holder.SetActive(true);
  obj = &holder;
  director->StartRoutine("RotateStage", director->RotateStage(rotateSign, obj, &corner->transform()));
}

void RotateSwitch::Fields(FieldVisitor& v) {
  Field(v, "rotateSign", rotateSign);
  Field(v, "center", center);
  Field(v, "nextBlock", nextBlock);
  Field(v, "toucher", toucher);
  Field(v, "obj", obj);
  Field(v, "rotater", rotater);
  Field(v, "myBoss", myBoss);
  Field(v, "brothers", brothers);
}

}  // namespace gl
