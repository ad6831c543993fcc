/*
 * Slides the options panel and flips the haptics and sound switches. Start loads both switches
 * from the store and applies them through Show. Each switch method then flips its flag, writes it
 * back and calls Show again, so the stored value, the master volume and the captions stay in step.
 */
#include "hud/option_manager.h"

#include "platform/audio_source.h"
#include "platform/store.h"
#include "platform/tween.h"

namespace gl {

OptionManager* OptionManager::inst = nullptr;

namespace {
constexpr float kHomeY = 750;
constexpr float kMovedY = 500;
constexpr float kSlideTime = 0.5f;

void Caption(const Ref<Text>& label, const char* name, bool on) {
  if (Text* t = label.get()) t->text = std::string(name) + (on ? " on" : " off");
}
}  // namespace

void OptionManager::Start() {
  inst = this;
  haptic = Store::GetInt(kHapticKey, haptic ? 1 : 0) != 0;
  sound = Store::GetInt(kSoundKey, sound ? 1 : 0) != 0;
  Show();
}

void OptionManager::OnDestroy() {
  // A panel destroyed after a newer one has started must not clear the newer one's registration.
  if (inst == this) inst = nullptr;
}

void OptionManager::Menu() {
  // The state flips even when there is no panel to slide, so moved() changes either way.
  status = !status;
  GameObject* panel = slider.get();
  if (!panel) return;
  Tweens::MoveY(panel->transform(), status ? kMovedY : kHomeY, kSlideTime);
}

void OptionManager::SwitchHaptic() {
  haptic = !haptic;
  Store::SetInt(kHapticKey, haptic ? 1 : 0);
  Show();
}

void OptionManager::SwitchSound() {
  sound = !sound;
  Store::SetInt(kSoundKey, sound ? 1 : 0);
  Show();
}

bool OptionManager::HapticsOn() { return !inst || inst->haptic; }

void OptionManager::Show() {
  AudioListener::SetMasterVolume(sound ? 1.0f : 0.0f);
  Caption(hapticText, "Haptics", haptic);
  Caption(soundText, "Sound", sound);
}

void OptionManager::Fields(FieldVisitor& v) {
  Field(v, "slider", slider);
  Field(v, "haptic", haptic);
  Field(v, "sound", sound);
  Field(v, "hapticText", hapticText);
  Field(v, "soundText", soundText);
}

void OptionManager::Operations(OperationVisitor& v) {
  v.Operation("Menu", [this] { Menu(); });
  v.Operation("SwitchHaptic", [this] { SwitchHaptic(); });
  v.Operation("SwitchSound", [this] { SwitchSound(); });
}

}  // namespace gl
