#pragma once
// The page's sound and haptics: the clips made when the page loads (it downloads none), the
// game's mix played through the Web Audio API once the player first touches the page
// (web/audio_pre.js), and the haptic pulses through the browser's vibration call.
namespace gl {
class World;
}

namespace gl::app {

// Before the first world: the clips into the bank the mixer reads.
void MakePageSounds();
// Once the world is made: where the page's audio and the pulses go.
void InstallPageSound(World& world);

}  // namespace gl::app
