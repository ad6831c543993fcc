#pragma once
// The phone's haptics: short impact pulses. Headless, the engine counts the pulses so that
// tests and bots can see them.
namespace gl {

enum class HapticImpact { Light, Medium, Heavy };

struct Haptics {
  // One impact pulse. With `vibrateFallback`, a device without an impact engine gives a
  // plain vibration instead; without it such a device stays still.
  static void Impact(HapticImpact style, bool vibrateFallback);
};

}  // namespace gl
