#pragma once
// The tally of the result screen: the hero's power counted up into the base counter, the
// stage's multiplier shown as "x" and its number, then base times multiplier counted up
// into the final counter, two a frame.
#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace gl {

class MasterScoreSystem final : public Component {
 public:
  // The first live tally wins; a second one neither replaces it nor removes itself.
  static MasterScoreSystem* inst;

  Ref<Text> score;          // the base counter
  Ref<Text> bae;            // the multiplier label, hidden until the tally shows it
  Ref<Text> finalScore;     // the final counter
  Ref<GameObject> image;    // icon pulsed with the base counter
  float largeSize = 1.2f;
  float normalSize = 1;

  void Awake() override;
  void OnDestroy() override;

  void ScoreUp();
  void _ScoreUp();
  void DelScore(int i);
  void ResetScore();
  int GetScore() const { return cnt; }
  int GetFinalScore() const { return _cnt; }
  // Bound to the result screen: runs the tally on top of the current counters.
  void FinScore();

  // "x" and the multiplier as the player reads numbers: up to 7 significant digits, no
  // trailing zeros, `separator` between the whole and the fraction.
  static std::string MultiplierLabel(float point, char separator);
  // The decimal separator of the device's region.
  static char LocaleSeparator();

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  void Show();
  void _Show();
  Routine TextEffect();
  Routine _TextEffect();
  Routine ScoreMath();

  int32_t cnt = 0;
  int32_t _cnt = 0;
};

}  // namespace gl
