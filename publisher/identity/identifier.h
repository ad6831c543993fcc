#pragma once
// The player's identities: the device id, the advertising id (asked for once at start) and
// the custom user id, an MD5 hash of the device id and the time of the first request.
#include <string>
#include <string_view>

#include "platform/callback.h"
#include "platform/device.h"
#include "stage/progress_keys.h"

namespace gl::Brindle {

class Identifier {
 public:
  static constexpr std::string_view Idcu = ProgressKeys::kIdcu.name;
  static constexpr std::string_view trackingEnabled = ProgressKeys::kTrackingEnabled.name;

  bool isIdentifierReady = false;
  Callback onIdentifierReady;
  std::string forAdvertising;

  explicit Identifier(Callback onReady);

  void initialize();
  void RequestAdvertisingIDCallback(const std::string& advertisingId, bool trackingAllowed, const std::string& errorMsg);
  static std::string HashMd5(std::string_view strToEncrypt);

  bool IsIdentifierReady() const { return isIdentifierReady; }
  const std::string& ForAdvertising() const { return forAdvertising; }
  std::string ForVendor() const;
  // Made on first use and kept in the store from then on.
  std::string CustomUser() const;
  bool TrackingEnabled() const;
  void SetTrackingEnabled(bool enabled);

 private:
  // A replaced identifier's pending answer is dropped with it.
  PendingCall advertisingRequest_;
};

}  // namespace gl::Brindle
