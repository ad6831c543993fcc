#include "engine/engine.h"

#include "engine/audio/audio_mixer.h"
#include "engine/device/device_system.h"
#include "engine/engine_components.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/net/http_client.h"
#include "engine/scene/scene_switcher.h"
#include "engine/services/ads_sim.h"
#include "engine/services/analytics_sim.h"
#include "engine/services/attribution_sim.h"
#include "engine/services/haptics_sim.h"
#include "engine/tween/tween_engine.h"
#include "engine/store/store_system.h"

namespace gl {

std::unique_ptr<World> CreateWorld(WorldOptions options) {
  auto world = std::make_unique<World>(std::move(options));
  // Each subsystem installs itself here, in frame order.
  RegisterEngineComponents();
  StoreSystem::Of(*world);  // opened before any scene reads the player's progress
  InstallInput(*world);
  InstallPhysics(*world);
  InstallTweens(*world);
  world->AddSystem(std::make_unique<AdsSim>());
  InstallHaptics(*world);
  InstallAudio(*world);  // after the scene work of a frame: it hears what the frame started
  world->AddSystem(std::make_unique<SceneSwitcher>(*world));
  HttpClient::Of(*world);
  AnalyticsSim::Of(*world);
  AttributionSim::Of(*world);
  DeviceSystem::Of(*world);  // after the scene switcher: its start hooks follow the first scene load
  return world;
}

}  // namespace gl
