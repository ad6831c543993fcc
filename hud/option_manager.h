#pragma once
// The options panel: the options button slides it between its first place (y = 750) and
// the moved place (y = 500). It also holds the options' haptics and sound switches, kept in
// the store: the haptics switch gates the director's vibrations, the sound switch the mix.
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "stage/progress_keys.h"

namespace gl {

class OptionManager final : public Component {
 public:
  // The last one started wins.
  static OptionManager* inst;
  // Store keys of the switches (1 on, 0 off); a player who never touched them has the
  // scene's values.
  static constexpr const char* kHapticKey = ProgressKeys::kOptionHaptic.name;
  static constexpr const char* kSoundKey = ProgressKeys::kOptionSound.name;

  Ref<GameObject> slider;  // the panel that slides
  bool haptic = false;     // the haptics option
  bool sound = true;       // the sound option
  Ref<Text> hapticText;    // the switches' captions, "Haptics on" / "Haptics off"
  Ref<Text> soundText;

  void Start() override;
  void OnDestroy() override;

  // Bound to the options button.
  void Menu();
  bool moved() const { return status; }
  // Bound to the switches on the panel.
  void SwitchHaptic();
  void SwitchSound();
  // Whether the player lets the phone vibrate (on where no options panel is loaded).
  static bool HapticsOn();

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  void Show();

  bool status = false;  // false: the panel is in its first place
};

}  // namespace gl
