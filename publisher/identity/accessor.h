#pragma once
// The daily access ping: one URL-encoded form POST to the publisher's server per UTC day,
// retried one second (real time) apart up to a per-run limit when it fails.
#include <string>
#include <string_view>

#include "platform/device.h"
#include "stage/progress_keys.h"
#include "platform/http.h"

namespace gl::Brindle {

class Accessor {
 public:
  static constexpr std::string_view lastAccess = ProgressKeys::kLastAccessDate.name;
  static constexpr std::string_view kAccessPath = "/client/access";
  // Replaces the base (scheme, host and port) of the endpoint, for a local server.
  static constexpr const char* kEndpointVariable = "GAUNTLANE_ACCESS_ENDPOINT";

  bool isInstall = false;
  int retryCount = 0;
  HttpForm form;

  Accessor();
  ~Accessor();
  Accessor(const Accessor&) = delete;
  Accessor& operator=(const Accessor&) = delete;

  int RETRY_THRESHOLD() const { return retryThreshold_; }
  const std::string& url() const { return url_; }
  std::string CountryCode() const;
  std::string Platform() const;

  void Access();
  bool DidAccessToday();
  void CreateFormAndPost();
  void PostAccess();
  void onWebRequestComplete(const HttpResult& request);

  // From the form's creation until it succeeds or its retries are spent.
  bool underWay() const { return underWay_; }
  // Whether any accessor of this run has a ping under way.
  static bool AnyUnderWay() { return pingsUnderWay_ > 0; }
  // A new run: a bad endpoint is reported again.
  static void ForgetReports() { endpointReported_ = false; }
  // Why the last attempt of this run failed ("Timeout was reached", "HTTP status 503"), or
  // empty: what the ping command prints beside the library's own line.
  static const std::string& LastFailure() { return lastFailure_; }

 private:
  void Finish();

  int retryThreshold_ = 1;
  std::string url_;
  std::string endpointProblem_;  // why url_ is empty
  HttpRequest request_;
  PendingCall retryWait_;
  bool underWay_ = false;
  static inline int pingsUnderWay_ = 0;
  static inline bool endpointReported_ = false;
  static inline std::string lastFailure_;
};

}  // namespace gl::Brindle
