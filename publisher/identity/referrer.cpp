/*
 * Keeps the install's network in the store as its enum number, and signals readiness from within
 * initialize without waiting for anything.
 */
#include "publisher/identity/referrer.h"

#include <climits>

#include "platform/store.h"

namespace gl::Brindle {

Referrer::Referrer(Callback onReady) : onReferrerReady(std::move(onReady)) {}

void Referrer::initialize() { CompleteFind(); }

void Referrer::CompleteFind() {
  // Must come before the callback: Sundial::OnReferrerReady tests this flag during the call and
  // would otherwise skip the ping.
  isReferrerReady = true;
  if (onReferrerReady) onReferrerReady();
}

std::optional<Brindle::Network> Referrer::Network() const {
  if (!Store::HasKey(referrer)) return std::nullopt;
  // A key holding some other type reads as the fallback: no network.
  const int value = Store::GetInt(referrer, INT_MIN);
  if (value == INT_MIN) return std::nullopt;
  return static_cast<Brindle::Network>(value);
}

void Referrer::SetNetwork(std::optional<Brindle::Network> network) {
  if (network) Store::SetInt(referrer, static_cast<int>(*network));
}

}  // namespace gl::Brindle
