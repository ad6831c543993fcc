/*
 * Keeps its game object alive when another scene is loaded.
 */
#include "publisher/splash/don_destroy_obj.h"

#include "platform/game_object.h"

namespace gl {

void DonDestroyObj::Awake() { GameObject::DontDestroyOnLoad(gameObject()); }

}  // namespace gl
