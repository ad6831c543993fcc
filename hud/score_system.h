#pragma once
// The running score of a stage: a point for every enemy and minion beaten, drained in
// steps of three into the hero's power charge at the boss stage. Every change pulses the
// counter and the icon beside it.
#include <cstdint>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace gl {

class ScoreSystem final : public Component {
 public:
  // The first live counter wins; a second one neither replaces it nor removes itself.
  static ScoreSystem* inst;

  Ref<Text> score;          // shows the count
  Ref<GameObject> image;    // icon beside the count, pulsed on every change
  float largeSize = 1.2f;   // icon scale at the peak of a pulse
  float normalSize = 1;     // icon scale at rest

  void Awake() override;
  void OnDestroy() override;

  void ScoreUp();
  void DelScore(int i);
  void ResetScore();
  int GetScore() const { return cnt; }

  void Fields(FieldVisitor& v) override;
  void Operations(OperationVisitor& v) override;

 private:
  void Show();
  Routine TextEffect();

  int32_t cnt = 0;
};

}  // namespace gl
