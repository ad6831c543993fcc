#include "hero/remover.h"

#include "platform/game_object.h"
#include "pools/pool_manager.h"

namespace gl {

void Remover::OnEnable() { Invoke(gunner ? "ReturnThis" : "RemoveThis", timer); }

void Remover::OnDisable() {
  // Hidden early, the removal left over from this showing must not reach the next one, nor
  // hand back a mark that is already in its pool.
  CancelInvoke("ReturnThis");
  CancelInvoke("RemoveThis");
}

void Remover::RemoveThis() { gameObject().SetActive(false); }

void Remover::ReturnThis() { PoolManager::ReturnGunMark(gameObject()); }

void Remover::Fields(FieldVisitor& v) {
  Field(v, "gunner", gunner);
  Field(v, "timer", timer);
}

void Remover::Operations(OperationVisitor& v) {
  v.Operation("RemoveThis", [this] { RemoveThis(); });
  v.Operation("ReturnThis", [this] { ReturnThis(); });
}

}  // namespace gl
