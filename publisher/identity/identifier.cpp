/*
 * Asks the platform for the advertising id, records the answer and the tracking choice, then
 * signals onIdentifierReady. The custom user id takes a separate path through the store and does
 * not wait for that answer.
 */
#include "publisher/identity/identifier.h"

#include <string>

#include "platform/digest.h"
#include "platform/store.h"

namespace gl::Brindle {

Identifier::Identifier(Callback onReady) : onIdentifierReady(std::move(onReady)) {}

void Identifier::initialize() {
  const bool asked = Device::RequestAdvertisingIdentifierAsync(
      [this](const std::string& id, bool tracking, const std::string& error) {
        RequestAdvertisingIDCallback(id, tracking, error);
      },
      advertisingRequest_);
  // A refused request still goes through the callback, with an empty id and tracking off;
  // otherwise the ready signal, and the access ping waiting on it, would not come.
  if (!asked) {
    const std::string text = std::string(Device::platformName()) + " does not support Advertising Identifiers.";
    RequestAdvertisingIDCallback("", false, text);
  }
}

void Identifier::RequestAdvertisingIDCallback(const std::string& advertisingId, bool trackingAllowed,
                                              const std::string& /*errorMsg*/) {
  forAdvertising = advertisingId;
  SetTrackingEnabled(trackingAllowed);
  // Set before the callback runs, because Sundial's handler checks this flag.
  isIdentifierReady = true;
  if (onIdentifierReady) onIdentifierReady();
}

std::string Identifier::HashMd5(std::string_view strToEncrypt) {
  const std::string bytes = Utf8::Encode(strToEncrypt);
  std::string hex = Digest::Hex(Digest::Md5(Utf8::Bytes(bytes)));
  if (hex.size() < 32) hex.insert(0, 32 - hex.size(), '0');
  return hex;
}

std::string Identifier::ForVendor() const { return Device::deviceUniqueIdentifier(); }

std::string Identifier::CustomUser() const {
  // The hash includes the current second, so recomputing it later would give another id; the
  // stored one is kept.
  if (!Store::HasKey(Idcu)) Store::SetString(Idcu, HashMd5(ForVendor() + std::to_string(Device::UnixSeconds())));
  return Store::GetString(Idcu);
}

// Reads as enabled until an answer has been stored.
bool Identifier::TrackingEnabled() const { return Store::GetInt(trackingEnabled, 1) == 1; }

void Identifier::SetTrackingEnabled(bool enabled) { Store::SetInt(trackingEnabled, enabled ? 1 : 0); }

}  // namespace gl::Brindle
