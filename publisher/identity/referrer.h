#pragma once
// Where the install came from. Nothing in the app parses a referrer; the network is only
// kept in the store and read back, and the referrer is ready at once.
#include <optional>
#include <string>
#include <string_view>

#include "platform/callback.h"
#include "publisher/identity/network.h"
#include "stage/progress_keys.h"

namespace gl::Brindle {

class Referrer {
 public:
  static constexpr std::string_view referrer = ProgressKeys::kReferrer.name;

  bool isReferrerReady = false;
  Callback onReferrerReady;
  std::string ReferrerContent;

  explicit Referrer(Callback onReady);

  void initialize();
  void CompleteFind();
  bool AlreadyHasReferrer() const { return Network().has_value(); }

  bool IsReferrerReady() const { return isReferrerReady; }
  std::optional<Brindle::Network> Network() const;
  // An empty value leaves the stored network as it is.
  void SetNetwork(std::optional<Brindle::Network> network);
};

}  // namespace gl::Brindle
