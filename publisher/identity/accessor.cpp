#include "publisher/identity/accessor.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/store.h"
#include "publisher/identity/access_endpoints.h"
#include "publisher/identity/sundial.h"

namespace gl::Brindle {

namespace {
constexpr int kPhoneRetries = 10;
constexpr int kOtherRetries = 1;
constexpr double kRetrySeconds = 1.0;

bool Phone() { return Device::platform() != PlatformKind::Other; }

// Plain http carries the device ids in clear: a phone uses it only to talk to itself
// (localhost or 127.0.0.0/8), as a developer's local server does.
bool InClearToAnotherHost(std::string_view url) {
  if (!url.starts_with("http://")) return false;
  const std::string host(url.substr(7, url.substr(7).find_first_of(":/")));
  if (host == "localhost") return false;
  in_addr address{};
  return !(inet_pton(AF_INET, host.c_str(), &address) == 1 && ntohl(address.s_addr) >> 24 == 127);
}
}  // namespace

Accessor::Accessor() {
  retryThreshold_ = Phone() ? kPhoneRetries : kOtherRetries;
  AccessEndpoints endpoints;
  Resources::LoadSettings("AccessEndpoints", endpoints);
  std::string base = Phone() ? endpoints.phoneEndpoint : endpoints.developmentEndpoint;
  if (const char* local = std::getenv(kEndpointVariable); local && *local) {
    if (AccessEndpoints::Compose(local, kAccessPath).empty())
      Log::Warning(std::string("[SUNDIAL] ") + kEndpointVariable + " is not scheme://host[:port]; it is not used");
    else
      base = local;
  }
  url_ = AccessEndpoints::Compose(base, kAccessPath);
  if (url_.empty()) Log::Warning("[SUNDIAL] the access endpoint setting is not scheme://host[:port]");
  if (Phone() && InClearToAnotherHost(url_)) {
    Log::Warning("[SUNDIAL] a phone sends the access ping over https only (plain http to this device alone); "
                 "the endpoint is not used");
    url_.clear();
  }
}

Accessor::~Accessor() { Finish(); }

std::string Accessor::CountryCode() const { return Device::regionCode(); }

std::string Accessor::Platform() const {
  switch (Device::platform()) {
    case PlatformKind::Android: return "android";
    case PlatformKind::IOS: return "ios";
    case PlatformKind::Other: break;
  }
  return "unknown";
}

void Accessor::Access() {
  if (!DidAccessToday()) CreateFormAndPost();
}

bool Accessor::DidAccessToday() {
  const std::string last = Store::GetString(lastAccess, "new");
  isInstall = last == "new";
  return Device::UtcNow().ShortDateText() == last;
}

void Accessor::CreateFormAndPost() {
  // A second start of the library decides again while the first ping is still out; the
  // first one's answer settles the day, so this one sends nothing.
  if (AnyUnderWay()) return;
  form = HttpForm();
  form.AddField("cc", CountryCode());
  form.AddField("platform", Platform());
  form.AddField("package_name", Device::packageId());
  form.AddField("cuid", Sundial::identifier ? Sundial::identifier->CustomUser() : std::string());
  form.AddField("idfv", Device::deviceUniqueIdentifier());
  form.AddField("access_type", isInstall ? "install" : "access");
  if (Sundial::identifier && Sundial::identifier->TrackingEnabled())
    form.AddField("idfa", Sundial::identifier->ForAdvertising());
  underWay_ = true;
  ++pingsUnderWay_;
  PostAccess();
}

void Accessor::PostAccess() {
  request_ = Http::PostForm(url_, form, [this](const HttpResult& result) { onWebRequestComplete(result); });
}

void Accessor::onWebRequestComplete(const HttpResult& request) {
  if (request.networkError || request.httpError) {
    if (retryCount < RETRY_THRESHOLD()) {
      retryCount += 1;
      Log::Warning("[SUNDIAL] ERROR: " + std::to_string(request.responseCode));
      retryWait_ = Device::DelayRealtime(kRetrySeconds, [this] { PostAccess(); });
    } else {
      Finish();
    }
    return;
  }
  Log::Info("[SUNDIAL] SUCCESSFUL: " + std::to_string(request.responseCode));
  Store::SetString(lastAccess, Device::UtcNow().ShortDateText());
  Finish();
}

void Accessor::Finish() {
  if (!underWay_) return;
  underWay_ = false;
  --pingsUnderWay_;
}

}  // namespace gl::Brindle
