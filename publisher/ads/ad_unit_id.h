#pragma once
// The ad unit ids of the three formats on each platform: a stored settings object, either
// referenced by the ad manager in its scene or loaded from "AdUnitIDs.asset".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fields.h"
#include "platform/object.h"
#include "publisher/ads/label_override.h"

namespace gl {

class AdUnitID final : public Object {
 public:
  std::string iOS_IS_AdUnitID;
  std::string iOS_RV_AdUnitID;
  std::string iOS_BN_AdUnitID;
  std::string AOS_IS_AdUnitID;
  std::string AOS_RV_AdUnitID;
  std::string AOS_BN_AdUnitID;

  AdUnitID();
  ~AdUnitID() override;

  // The ids of the platform this build is for (Android).
  const std::string& interstitialAdUnitId() const { return AOS_IS_AdUnitID; }
  const std::string& rewardedAdUnitId() const { return AOS_RV_AdUnitID; }
  const std::string& bannerAdUnitId() const { return AOS_BN_AdUnitID; }

  void Fields(FieldVisitor& v);
  // The editor's label of a field; empty for a name it does not know.
  static LabelOverride LabelOf(std::string_view field);

  // Every AdUnitID object alive now, oldest first.
  static const std::vector<AdUnitID*>& Loaded();
  // A new object filled from the stored settings object `name`; null if it cannot be read.
  static std::unique_ptr<AdUnitID> LoadStored(std::string_view name);
};

}  // namespace gl
