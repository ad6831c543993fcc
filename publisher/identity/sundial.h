#pragma once
// The publisher's identity library: the custom user id, and the daily access ping, which
// starts by itself once the app's first scene has loaded.
#include <memory>
#include <string>

#include "publisher/identity/accessor.h"
#include "publisher/identity/identifier.h"
#include "publisher/identity/referrer.h"

namespace gl::Brindle {

class Sundial {
 public:
  Sundial() = delete;

  static inline std::unique_ptr<Identifier> identifier;
  static inline std::unique_ptr<Referrer> referrer;
  static inline std::unique_ptr<Accessor> accessor;

  static std::string CustomUserID();
  static void initialize();
  static void AfterSceneLoad();
  static void OnIdentifierReady();
  static void OnReferrerReady();
  static void TryToSetAccessReady();
  static bool IsReadyToAccess();
  static void OnAccessReady();

  // Asks the platform to run AfterSceneLoad after the app's first scene has loaded.
  static void Install();
  // Drops the library's objects and any ping under way (the end of a run).
  static void Shutdown();

 private:
  // An accessor replaced by a second start while its ping is under way finishes that ping.
  static inline std::unique_ptr<Accessor> finishing_;
};

}  // namespace gl::Brindle
