#pragma once
// Game time, real time and the frame clock.

#include <string>
#include <string_view>

namespace gl {

struct Time {
  // Game time at the start of this frame (scaled), seconds.
  static float time();
  static double timeAsDouble();
  static float deltaTime();
  static float unscaledDeltaTime();
  // Real time since start: the sum of the frames' unscaled durations.
  static float realtimeSinceStartup();
  static double realtimeAsDouble();
  static float timeScale();
  // 0 freezes game time: waits, tweens and physics stand still.
  static void SetTimeScale(float scale);
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float step);
  static long frameCount();
};

struct Application {
  static void SetTargetFrameRate(int fps);
  static int targetFrameRate();
  // The app's data directory (with no trailing separator).
  static const std::string& persistentDataPath();
  static void OpenURL(std::string_view url);
  static void SetMultiTouchEnabled(bool on);
  static bool multiTouchEnabled();
  // Quits at the end of the frame (the window closes, a headless run stops).
  static void Quit();
  // The app gained or lost the focus (the window, or the phone's foreground): every
  // component on an active object hears OnApplicationFocus.
  static void NotifyFocus(bool focused);
};

}  // namespace gl
