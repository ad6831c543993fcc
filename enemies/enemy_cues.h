#pragma once
// What a player hears of a runner enemy, told at the moments the picture shows them: it
// braces as the hero comes near (the pose the viewer draws, by the same rule), and it is
// knocked away, by a blow of the running hero's type. It only reads the game: the listed
// operations are the enemy's sound sources, so the headless run hears the same moments as
// the window, on the same frames.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/operation_call.h"

namespace gl {

class EnemyController;
class Rigidbody;

class EnemyCues final : public Component {
 public:
  using Cue = OperationCall;

  // A standing enemy starts to brace once the hero is this near, and has its fists up
  // kBraceRamp nearer still.
  static constexpr float kBraceDistance = 9.0f;
  static constexpr float kBraceRamp = 5.0f;
  // How far an enemy standing `distance` from the hero has braced: 0 (at ease) to 1.
  static float Brace(float distance);

  std::vector<Cue> brace;
  // One per hero type, in type order (Thor, Lover, Berserker, Cowboy, Musle).
  std::vector<Cue> knocked;

  void OnEnable() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;

 private:
  bool Knocked() const;

  Ref<EnemyController> enemy_;
  Ref<Rigidbody> root_;  // the enemy's own body
  bool braced_ = false;
  // Knocks count only once the enemy has been seen standing: a pooled copy switched on
  // before the director stands it up again is no blow.
  bool standing_ = false;
};

}  // namespace gl
