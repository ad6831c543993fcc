#pragma once
// The app's first scene: the publisher's services on an object that survives scene loads
// (ad manager, analytics, interstitial gate, scene loader, the developer's test panel) and
// the splash canvas that fades in and out while the stage to play loads behind it.
#include <string>

namespace gl::content {

class SplashBuilder {
 public:
  // Seconds of real time that must pass between two interstitials.
  static constexpr double kInterstitialInterval = 45;
  static std::string SceneText();
};

}  // namespace gl::content
