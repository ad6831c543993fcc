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
#ifdef __EMSCRIPTEN__
  // The page: the publisher's endpoint over https, or no ping at all.
  AccessEndpoints endpoints;
  Resources::LoadSettings("AccessEndpoints", endpoints);
  url_ = endpoints.ForBrowser(kAccessPath, endpointProblem_);
  if (url_.empty() && endpointProblem_.empty()) {
    Log::Info("[SUNDIAL] no access endpoint is configured for the page; no access ping is sent");
    endpointReported_ = true;
  }
  return;
#endif
  if (const char* local = std::getenv(kEndpointVariable); local && *local) {
    // A bad override stops the ping: going on to the built-in endpoint would send the
    // device's ids somewhere the user did not ask for (on a phone, the publisher's server).
    url_ = AccessEndpoints::Compose(local, kAccessPath);
    if (url_.empty())
      endpointProblem_ = std::string("[SUNDIAL] ") + kEndpointVariable +
                         " is not scheme://host[:port] (http or https, nothing after the port); no access ping is sent";
  } else {
    AccessEndpoints endpoints;
    Resources::LoadSettings("AccessEndpoints", endpoints);
    url_ = AccessEndpoints::Compose(Phone() ? endpoints.phoneEndpoint : endpoints.developmentEndpoint, kAccessPath);
    if (url_.empty())
      endpointProblem_ = "[SUNDIAL] the access endpoint setting is not scheme://host[:port]; no access ping is sent";
  }
  if (Phone() && InClearToAnotherHost(url_)) {
    // Said here, where the endpoint is chosen; the ping then stays silent about it.
    url_.clear();
    endpointProblem_ =
        "[SUNDIAL] a phone sends the access ping over https only (plain http to this device alone); no access ping is sent";
    Log::Warning(endpointProblem_);
    endpointReported_ = true;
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
  if (url_.empty()) {
    // Said once a run, however often the library starts.
    if (!endpointReported_) Log::Error(endpointProblem_);
    endpointReported_ = true;
    return;
  }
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
  // Redirects are not followed (the form carries the device's ids), so a 3xx answer did
  // not record the access: only a 2xx answer is a success.
  const bool recorded = request.responseCode >= 200 && request.responseCode < 300;
  if (request.networkError || request.httpError || !recorded) {
    if (!request.error.empty()) lastFailure_ = request.error;
    else if (request.responseCode >= 300 && request.responseCode < 400)
      lastFailure_ = "HTTP status " + std::to_string(request.responseCode) + ", a redirect, which is not followed";
    else lastFailure_ = "HTTP status " + std::to_string(request.responseCode);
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
