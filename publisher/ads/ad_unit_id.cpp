/*
 * Holds the ad unit ids and keeps a registry of the objects that carry them. The constructor and
 * destructor add and remove each object in one shared list, which Loaded exposes so that
 * AdsManager can tell whether exactly one exists. LoadStored fills a new object through the same
 * Fields visit that names the values.
 */
#include "publisher/ads/ad_unit_id.h"

#include <algorithm>

#include "platform/resources.h"

namespace gl {

namespace {
// Built on the first call, so an AdUnitID constructed during static initialization already finds a
// list to join.
std::vector<AdUnitID*>& LoadedList() {
  static std::vector<AdUnitID*> list;
  return list;
}

// The settings loader reads plain records; an AdUnitID is an object, so it lends its fields.
struct AdUnitIDRecord {
  AdUnitID& ids;
  void Fields(FieldVisitor& v) { ids.Fields(v); }
};
}  // namespace

AdUnitID::AdUnitID() { LoadedList().push_back(this); }

AdUnitID::~AdUnitID() { std::erase(LoadedList(), this); }

void AdUnitID::Fields(FieldVisitor& v) {
  Field(v, "iOS_IS_AdUnitID", iOS_IS_AdUnitID);
  Field(v, "iOS_RV_AdUnitID", iOS_RV_AdUnitID);
  Field(v, "iOS_BN_AdUnitID", iOS_BN_AdUnitID);
  Field(v, "AOS_IS_AdUnitID", AOS_IS_AdUnitID);
  Field(v, "AOS_RV_AdUnitID", AOS_RV_AdUnitID);
  Field(v, "AOS_BN_AdUnitID", AOS_BN_AdUnitID);
}

LabelOverride AdUnitID::LabelOf(std::string_view field) {
  struct Entry {
    std::string_view field;
    const char* label;
  };
  static constexpr Entry kLabels[] = {
      {"iOS_IS_AdUnitID", "iOS Interstitial Ad Unit ID"}, {"iOS_RV_AdUnitID", "iOS Rewarded Ad Unit ID"},
      {"iOS_BN_AdUnitID", "iOS Banner Ad Unit ID"},       {"AOS_IS_AdUnitID", "Android Interstitial Ad Unit ID"},
      {"AOS_RV_AdUnitID", "Android Rewarded Ad Unit ID"}, {"AOS_BN_AdUnitID", "Android Banner Ad Unit ID"},
  };
  for (const Entry& e : kLabels)
    if (e.field == field) return LabelOverride{e.label};
  return {};
}

const std::vector<AdUnitID*>& AdUnitID::Loaded() { return LoadedList(); }

std::unique_ptr<AdUnitID> AdUnitID::LoadStored(std::string_view name) {
  auto ids = std::make_unique<AdUnitID>();
  AdUnitIDRecord record{*ids};
  // On failure the unique_ptr destroys the new object, and its destructor takes it off the list
  // again.
  if (!Resources::LoadSettings(name, record)) return nullptr;
  return ids;
}

}  // namespace gl
