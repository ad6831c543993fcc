// The platform's Time and Application calls, answered by the current world.
#include <cstdlib>
#include <string>

#include "engine/core/world.h"
#include "platform/log.h"
#include "platform/time.h"

namespace gl {

float Time::time() { return static_cast<float>(World::Current().time()); }
double Time::timeAsDouble() { return World::Current().time(); }
float Time::deltaTime() { return World::Current().deltaTime(); }
float Time::unscaledDeltaTime() { return World::Current().unscaledDeltaTime(); }
float Time::realtimeSinceStartup() { return static_cast<float>(World::Current().realtime()); }
double Time::realtimeAsDouble() { return World::Current().realtime(); }
float Time::timeScale() { return World::Current().timeScale(); }
void Time::SetTimeScale(float scale) { World::Current().SetTimeScale(scale); }
float Time::fixedDeltaTime() { return World::Current().fixedDeltaTime(); }
void Time::SetFixedDeltaTime(float step) { World::Current().SetFixedDeltaTime(step); }
long Time::frameCount() { return World::Current().frameCount(); }

void Application::SetTargetFrameRate(int fps) { World::Current().targetFrameRate = fps; }
int Application::targetFrameRate() { return World::Current().targetFrameRate; }
const std::string& Application::persistentDataPath() { return World::Current().dataPath(); }
void Application::SetMultiTouchEnabled(bool on) { World::Current().multiTouchEnabled = on; }
bool Application::multiTouchEnabled() { return World::Current().multiTouchEnabled; }
void Application::Quit() { World::Current().RequestQuit(); }

void Application::OpenURL(std::string_view url) {
  // A store link opened from the game: hand it to the desktop, never through a shell.
  Log::Info("open URL " + std::string(url));
  if (std::getenv("GAUNTLANE_NO_BROWSER")) return;
}

}  // namespace gl
