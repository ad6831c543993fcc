#pragma once
// The run as the subsystems steer it: the start, stops, the failure, the hit, the gates and
// fever, the score multiplier. The director carries it out; the others reach it through
// Stage::run().
namespace gl {

class RunControl {
 public:
  virtual void GameStart() = 0;
  virtual void GameStopper() = 0;
  // Stops the run for `sec` seconds, then goes on.
  virtual void Stopper(float sec) = 0;
  virtual void GameOver() = 0;
  virtual void PlayerHit() = 0;
  // The items ahead make way for the weapon gates.
  virtual void ItemShutDown() = 0;
  virtual void FeverMode() = 0;
  // The enemies turn green.
  virtual void ColorChange() = 0;
  virtual void CallHeroData() = 0;
  // The stage's score multiplier.
  virtual void SetPoint(float p) = 0;
  virtual float GetPoint() const = 0;

 protected:
  ~RunControl() = default;
};

}  // namespace gl
