#pragma once
// The real-time gate in front of the interstitials shown after a stage clear: an ad goes
// through only when more than `interval` seconds of real time have passed since the last
// interstitial was closed, the last rewarded video paid out, or the gate started. It also
// holds the game's placement rule, which the director runs after each clear (see
// DirectorISCaller).
#include <string>

#include "platform/ads_sdk.h"
#include "platform/component.h"

namespace gl {

class TimeInterstitialShower final : public Component {
 public:
  static inline Ref<TimeInterstitialShower> instance;

  float interval = 0;   // seconds of real time
  float lastShown = 0;  // real time since app start at the last reset

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Fields(FieldVisitor& v) override;

  void CheckTimeAndShowInterstitial(const std::string& placement);
  void SetInterval(float newInterval);
  void ResetTime();
  void ResetTime(const std::string& adUnitId, const AdInfo& info);
  void ResetTime(const std::string& adUnitId, const AdReward& reward, const AdInfo& info);

  // --- the director's placement rule ---
  // The director's ISCaller(), run 0.5 s after a clear has been reported and "Stage"
  // advanced: after a retry past stage 3 it calls the director's "CallISIS" 0.5 s later (an
  // ad past the gate, clearing "Re"); else from "Stage" 4 on its "CallIS"; else nothing.
  static void DirectorISCaller(Component& director);
  // The director's CallIS(): an interstitial through the gate.
  static void DirectorCallIS();
  // The director's CallISIS(): an interstitial past the gate.
  static void DirectorCallISIS();
};

}  // namespace gl
