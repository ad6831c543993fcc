/*
 * Counts haptic pulses per world and passes each one to an optional motor callback. The static
 * entry point finds the current world, installs the counter there if needed, and pulses it.
 */
#include "engine/services/haptics_sim.h"

#include <memory>

#include "engine/core/world.h"

namespace gl {

namespace {
// Shared by every world, so Reset clears one world's counts but leaves the motor set.
HapticsSim::Motor motor = nullptr;
}  // namespace

HapticsSim& HapticsSim::Of(World& world) { return InstallHaptics(world); }

void HapticsSim::SetMotor(Motor m) { motor = m; }

void HapticsSim::Pulse(HapticImpact style, bool vibrateFallback) {
  // The style is the array index, so its value must stay within 0 to 2.
  ++pulses_[static_cast<std::size_t>(style)];
  if (motor) motor(style);
  if (vibrateFallback) ++fallbackRequests_;
}

int HapticsSim::pulses() const { return pulses_[0] + pulses_[1] + pulses_[2]; }

int HapticsSim::pulses(HapticImpact style) const { return pulses_[static_cast<std::size_t>(style)]; }

void HapticsSim::Reset() {
  pulses_ = {};
  fallbackRequests_ = 0;
}

HapticsSim& InstallHaptics(World& world) {
  if (HapticsSim* existing = world.System<HapticsSim>()) return *existing;
  return world.AddSystem(std::make_unique<HapticsSim>());
}

void Haptics::Impact(HapticImpact style, bool vibrateFallback) {
  // Outside a world (a tool with no frame loop) there is no device to pulse.
  if (World* world = World::CurrentOrNull()) InstallHaptics(*world).Pulse(style, vibrateFallback);
}

}  // namespace gl
