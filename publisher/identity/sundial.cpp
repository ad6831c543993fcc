/*
 * Creates the identifier, referrer and accessor and starts the daily ping once the first two are
 * ready. Each of them reports through its own callback, and both callbacks make the same check, so
 * the answers may come in either order.
 */
#include "publisher/identity/sundial.h"

#include "platform/log.h"

namespace gl::Brindle {

std::string Sundial::CustomUserID() {
  // An early request for the id starts the whole library, which can send the ping too.
  if (!identifier) initialize();
  return identifier ? identifier->CustomUser() : std::string();
}

void Sundial::initialize() {
  Log::Info("[SUNDIAL] INIT");
  if (finishing_ && !finishing_->underWay()) finishing_.reset();
  // A second start replaces the objects; a ping already out is seen through by its accessor.
  if (accessor && accessor->underWay() && !finishing_) finishing_ = std::move(accessor);
  identifier = std::make_unique<Identifier>(&Sundial::OnIdentifierReady);
  referrer = std::make_unique<Referrer>(&Sundial::OnReferrerReady);
  accessor = std::make_unique<Accessor>();
  // All three objects must exist by now: the referrer calls back inside initialize, as does the
  // identifier when its request is refused.
  identifier->initialize();
  referrer->initialize();
}

void Sundial::AfterSceneLoad() { initialize(); }

void Sundial::OnIdentifierReady() {
  if (IsReadyToAccess()) OnAccessReady();
}

void Sundial::OnReferrerReady() {
  if (IsReadyToAccess()) OnAccessReady();
}

void Sundial::TryToSetAccessReady() {
  if (IsReadyToAccess()) OnAccessReady();
}

bool Sundial::IsReadyToAccess() {
  return identifier && referrer && identifier->IsIdentifierReady() && referrer->IsReferrerReady();
}

void Sundial::OnAccessReady() {
  if (accessor) accessor->Access();
}

void Sundial::Install() { Device::RunAfterFirstSceneLoad(&Sundial::AfterSceneLoad); }

void Sundial::Shutdown() {
  Accessor::ForgetReports();
  finishing_.reset();
  accessor.reset();
  referrer.reset();
  identifier.reset();
}

}  // namespace gl::Brindle
