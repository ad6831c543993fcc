// The platform's Time and Application calls, answered by the current world.
#ifdef __EMSCRIPTEN__
#include <emscripten/em_asm.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/world.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace gl {

namespace {
// "http://" or "https://" in any letter case, followed by something.
bool IsWebLink(std::string_view url) {
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (url.size() <= scheme.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < scheme.size(); ++i)
      same = same && std::tolower(static_cast<unsigned char>(url[i])) == scheme[i];
    if (same) return true;
  }
  return false;
}
}  // namespace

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

void Application::NotifyFocus(bool focused) {
  // Handlers may activate, deactivate or make objects; gather the listeners first.
  std::vector<Ref<Component>> listeners;
  ForEachLoadedObject([&](GameObject& o) {
    if (o.activeInHierarchy())
      for (const auto& c : o.components()) listeners.emplace_back(c.get());
    return false;
  });
  for (const Ref<Component>& ref : listeners)
    if (Component* c = ref.get(); c && c->gameObject().activeInHierarchy()) c->OnApplicationFocus(focused);
}

void Application::OpenURL(std::string_view url) {
  // A store link opened from the game: only web links, handed to the desktop as one
  // argument, never through a shell.
  if (!IsWebLink(url)) {
    Log::Warning("refused to open \"" + std::string(url) + "\": only http and https links are opened");
    return;
  }
  Log::Info("open URL " + std::string(url));
  if (std::getenv("GAUNTLANE_NO_BROWSER")) return;
  std::string link(url);
#ifdef __EMSCRIPTEN__
  // In the browser the link opens in a tab of its own, with no hold on the game's page.
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, link.c_str());
#else
  char program[] = "xdg-open";
  char* argv[] = {program, link.data(), nullptr};
  pid_t pid = 0;
  if (const int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ); rc != 0) {
    Log::Warning(std::string("could not start xdg-open: ") + std::strerror(rc));
    return;
  }
  // Reaped off the main loop so the opener leaves no zombie behind and the frame never waits.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
#endif
}

}  // namespace gl
