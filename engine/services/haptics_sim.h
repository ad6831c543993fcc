#pragma once
// The headless haptics behind platform/haptics.h: every pulse is counted by its strength,
// and the pulses that asked for a plain-vibration fallback are counted apart. A build with a
// motor to drive (the browser's vibration call) hands each pulse on to it as well.
#include <array>
#include <string_view>

#include "engine/core/world_system.h"
#include "platform/haptics.h"

namespace gl {

class World;

class HapticsSim final : public WorldSystem {
 public:
  // The world's haptics, installed on first use.
  static HapticsSim& Of(World& world);
  std::string_view name() const override { return "haptics"; }

  using Motor = void (*)(HapticImpact style);
  // What each pulse of every world also drives, or null.
  static void SetMotor(Motor motor);

  void Pulse(HapticImpact style, bool vibrateFallback);
  int pulses() const;
  int pulses(HapticImpact style) const;
  int fallbackRequests() const { return fallbackRequests_; }
  void Reset();

 private:
  std::array<int, 3> pulses_{};
  int fallbackRequests_ = 0;
};

HapticsSim& InstallHaptics(World& world);

}  // namespace gl
