#pragma once
// The hero's power as a number floating over the hero, following every change of it, and a
// short "+N" or "-N" rising beside the number for each change (pickups, kills, drains, the
// finisher's charge). It only reads the hero: nothing in the run depends on it.
#include <array>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/text_mesh.h"

namespace gl {

class PowerBadge final : public Component {
 public:
  Ref<TextMesh> number;                 // the power, over the hero's head
  std::vector<Ref<TextMesh>> popups;    // the changes, used in turn
  float height = 2.5f;                  // above the hero's feet, per unit of its scale
  float rise = 1.4f;                    // how far a change climbs while it fades
  float popSeconds = 0.9f;              // how long a change shows
  float mergeSeconds = 0.25f;           // a change this soon after the last one of its sign adds to it

  // The power as the badge writes it: rounded to a whole number.
  static int Shown(float power);
  // "+3" or "-1" into `out`; the characters written.
  static std::string_view ChangeText(int delta, std::array<char, 16>& out);

  void Start() override;
  void Update() override;

  void Fields(FieldVisitor& v) override;

 private:
  struct Pop {
    float age = -1;  // seconds shown; negative: free
    int delta = 0;
    float side = 0;  // offset beside the number
  };
  void Show(int delta);
  void Place(Vec3 head, float dt);

  std::vector<Pop> pops_;
  std::size_t next_ = 0;
  int shown_ = 0;
  bool seen_ = false;
};

}  // namespace gl
