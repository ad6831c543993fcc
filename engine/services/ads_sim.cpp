/*
 * Simulates an ad SDK with timers and settings in place of a network: full-screen ads and one
 * banner load, show, pay and end, and handlers hear of each change. The AdsSdk calls at the end
 * find the current world's AdsSim and forward to it. Loads and initialisation only set a due time,
 * which LateFrame later compares with the clock and completes, while Show, Close and Click send
 * their events at once. Loads, shows and banners are refused until initialisation has completed.
 * Calls and events are also written to a traffic file.
 */
#include "engine/services/ads_sim.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/services/traffic_echo.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace gl {

namespace {
constexpr std::size_t kSdkKeyLength = 86;
// Show sends these two itself when a request comes at the wrong time; a failure called for by
// displayPattern carries displayErrorCode from the settings instead.
constexpr int kNotReadyCode = -24;
constexpr int kAlreadyShowingCode = -23;

// Checks the shape alone: the exact length, then letters, digits, '-' and '_'. The ranges are
// spelled out so that the result does not depend on the locale.
bool WellFormedKey(std::string_view key) {
  if (key.size() != kSdkKeyLength) return false;
  return std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

// The way in for the platform calls. Null when there is no current world or it has no AdsSim, and
// callers then do nothing or return a default. The static flag keeps the error to one line per
// process, however many calls or worlds follow.
AdsSim* Sim() {
  World* w = World::CurrentOrNull();
  AdsSim* sim = w ? w->System<AdsSim>() : nullptr;
  if (!sim) {
    static bool warned = false;
    if (!warned) Log::Error("the ad SDK is not installed in this world");
    warned = true;
  }
  return sim;
}
}  // namespace

// Binds the settings to their keys. OutOfRange repeats these keys in its messages, so a key
// renamed here has to be renamed there too.
void AdsSimSettings::Fields(FieldVisitor& v) {
  Field(v, "initSeconds", initSeconds);
  Field(v, "loadSeconds", loadSeconds);
  Field(v, "loadPattern", loadPattern);
  Field(v, "loadErrorCode", loadErrorCode);
  Field(v, "displayPattern", displayPattern);
  Field(v, "displayErrorCode", displayErrorCode);
  Field(v, "interstitialSeconds", interstitialSeconds);
  Field(v, "rewardedSeconds", rewardedSeconds);
  Field(v, "rewardAfterSeconds", rewardAfterSeconds);
  Field(v, "rewardLabel", rewardLabel);
  Field(v, "rewardAmount", rewardAmount);
  Field(v, "networks", networks);
  Field(v, "interstitialRevenue", interstitialRevenue);
  Field(v, "rewardedRevenue", rewardedRevenue);
  Field(v, "bannerRevenue", bannerRevenue);
  Field(v, "bannerRefreshSeconds", bannerRefreshSeconds);
}

// Room for eight units up front. More can be added, which may move the vector, so screen_ keeps a
// unit's index and not its address.
AdsSim::AdsSim() { units_.reserve(8); }
AdsSim::~AdsSim() = default;

// Describes the first setting that does not fit, or returns an empty string when all checked ones
// do. Checks run in the order written: times, revenues, reward amount, patterns.
std::string AdsSimSettings::OutOfRange() const {
  char text[160];
  // Waits from nothing to an hour; an ad's time on screen may be 0 or less ("until closed").
  for (const auto& [name, seconds, lowest] :
       {std::tuple{"initSeconds", initSeconds, 0.0f}, std::tuple{"loadSeconds", loadSeconds, 0.0f},
        std::tuple{"rewardAfterSeconds", rewardAfterSeconds, 0.0f},
        std::tuple{"bannerRefreshSeconds", bannerRefreshSeconds, 0.0f},
        std::tuple{"interstitialSeconds", interstitialSeconds, -kLongestSeconds},
        std::tuple{"rewardedSeconds", rewardedSeconds, -kLongestSeconds}}) {
    // Written as "inside the range, go on" so that a NaN, for which both comparisons are false, is
    // reported too.
    if (seconds >= lowest && seconds <= kLongestSeconds) continue;
    std::snprintf(text, sizeof text, "%s: %g is not from %g to %g seconds", name, static_cast<double>(seconds),
                  static_cast<double>(lowest), static_cast<double>(kLongestSeconds));
    return text;
  }
  for (const auto& [name, revenue] : {std::pair{"interstitialRevenue", interstitialRevenue},
                                      std::pair{"rewardedRevenue", rewardedRevenue},
                                      std::pair{"bannerRevenue", bannerRevenue}}) {
    if (revenue >= 0 && revenue <= kLargestRevenue) continue;
    std::snprintf(text, sizeof text, "%s: %g is not from 0 to %g", name, static_cast<double>(revenue),
                  static_cast<double>(kLargestRevenue));
    return text;
  }
  // An amount of 0 passes; the patterns come next. An empty pattern also passes, as PatternSays
  // takes it for constant success, while "LXF" as loadPattern is reported for its X.
  if (rewardAmount < 0) return "rewardAmount: " + std::to_string(rewardAmount) + " is below 0";
  for (const auto& [name, pattern, letters] : {std::tuple{"loadPattern", &loadPattern, "LF"},
                                               std::tuple{"displayPattern", &displayPattern, "SF"}})
    if (pattern->find_first_not_of(letters) != std::string::npos)
      return std::string(name) + ": \"" + *pattern + "\" holds letters other than " + letters[0] + " and " + letters[1];
  return {};
}

// Marking the settings as configured keeps settings() from loading the resource over them later.
void AdsSim::Configure(const AdsSimSettings& settings) {
  settings_ = settings;
  configured_ = true;
}

// Loads the settings on first use unless Configure came first. InitializeSdk passes through here,
// so code that runs only after initialisation can read settings_ directly.
const AdsSimSettings& AdsSim::settings() {
  if (!configured_) {
    // Set before the attempt, so a load that fails is not tried again on every call.
    configured_ = true;
    // Loaded into a separate object, so a failed load leaves settings_ with the values it had.
    AdsSimSettings loaded;
    if (Resources::LoadSettings("AdsSimulation", loaded)) settings_ = loaded;
  }
  return settings_;
}

// Ad times are measured on the world's real time, not on scaled game time: Show sets the time
// scale to 0 for an interstitial, and its end still has to come round.
double AdsSim::now() const {
  const World* w = World::CurrentOrNull();
  return w ? w->realtime() : 0.0;
}

std::string AdsSim::logPath() const {
  const World* w = World::CurrentOrNull();
  return w ? w->dataPath() + "/ads.jsonl" : std::string("ads.jsonl");
}

std::string_view AdsSim::FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::Banner: return "banner";
  }
  // Reached only by a value outside the enum. With no default case in the switch, compilers can
  // point out a format added later without a name.
  return "";
}

// ---------------------------------------------------------------- the traffic file

void AdsSim::Record(std::string_view kind, std::string_view name, std::optional<AdFormat> format,
                    std::string_view detail) {
  // Format and detail are left out of the line when they are not given, so a reader of the file
  // has to treat both as optional.
  nlohmann::json line{{"t", now()}, {"kind", kind}, {"name", name}};
  if (format) line["format"] = FormatName(*format);
  if (!detail.empty()) line["detail"] = detail;
  WriteLine(line.dump());
}

// Record and RecordEvent both end here, so the file and the echo receive the same text in the same
// order.
void AdsSim::WriteLine(const std::string& line) {
  log_.Append(logPath(), line);
  EchoTraffic("ad SDK", line);
}

// Writes an event that carries ad or error data. Empty texts and a revenue of 0 are left out, so
// "Loaded", built with revenue 0, has no revenue entry.
void AdsSim::RecordEvent(std::string_view name, AdFormat format, const AdInfo* info, const AdError* error) {
  nlohmann::json line{{"t", now()}, {"kind", "event"}, {"name", name}, {"format", FormatName(format)}};
  if (info) {
    if (!info->networkName.empty()) line["network"] = info->networkName;
    if (!info->placement.empty()) line["placement"] = info->placement;
    if (info->revenue > 0) line["revenue"] = info->revenue;
  }
  if (error) {
    line["code"] = error->code;
    line["message"] = error->message;
  }
  WriteLine(line.dump());
}

// ---------------------------------------------------------------- handlers

template <class F>
void AdsSim::Add(Handlers<F>& list, Object& owner, F call) {
  // An empty handler is dropped here, so Dispatch can call what it finds without a check.
  if (!call) return;
  // The owner is kept twice: the Ref is tested before each call and when pruning, and the plain
  // address is compared in Unsubscribe.
  list.push_back(Handler<F>{Ref<Object>(&owner), &owner, std::move(call), false});
}

// Calls the list's handlers in the order they were added, skipping those unsubscribed or whose
// owner is gone. A handler may call back into the simulation and start another dispatch, so
// callers finish their state changes first and pass copies of what the handler needs.
template <class F, class... Args>
void AdsSim::Dispatch(Handlers<F>& list, const Args&... args) {
  // A depth and not a flag, since dispatches nest: a Hidden handler that calls Show starts a
  // Displayed dispatch inside its own.
  ++dispatching_;
  // Handlers added while dispatching hear the next event, not this one.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Handler<F>& h = list[i];
    if (h.dead || !h.owner) continue;
    h.call(args...);
  }
  --dispatching_;
  // Erasing shifts the entries, which would upset a loop still running further out, so entries go
  // only when the outermost dispatch is done. Until then the dead flag keeps them silent.
  if (dispatching_ == 0) Prune(list);
}

template <class F>
void AdsSim::Prune(Handlers<F>& list) {
  std::erase_if(list, [](const Handler<F>& h) { return h.dead || !h.owner; });
}

void AdsSim::OnInitialized(Object& owner, Callback handler) { Add(initializedHandlers_, owner, std::move(handler)); }
void AdsSim::OnLoaded(AdFormat f, Object& owner, AdInfoHandler h) { Add(loaded_[Index(f)], owner, std::move(h)); }
void AdsSim::OnLoadFailed(AdFormat f, Object& owner, AdErrorHandler h) { Add(loadFailed_[Index(f)], owner, std::move(h)); }
void AdsSim::OnDisplayed(AdFormat f, Object& owner, AdInfoHandler h) { Add(displayed_[Index(f)], owner, std::move(h)); }
void AdsSim::OnDisplayFailed(AdFormat f, Object& owner, AdDisplayErrorHandler h) {
  Add(displayFailed_[Index(f)], owner, std::move(h));
}
void AdsSim::OnHidden(AdFormat f, Object& owner, AdInfoHandler h) { Add(hidden_[Index(f)], owner, std::move(h)); }
void AdsSim::OnClicked(AdFormat f, Object& owner, AdInfoHandler h) { Add(clicked_[Index(f)], owner, std::move(h)); }
void AdsSim::OnRevenuePaid(AdFormat f, Object& owner, AdInfoHandler h) { Add(revenuePaid_[Index(f)], owner, std::move(h)); }
void AdsSim::OnReceivedReward(Object& owner, AdRewardHandler h) { Add(reward_, owner, std::move(h)); }

// Drops what the owner subscribed to, in every list. Called from inside a handler it takes effect
// at once for the handlers still to come, because Dispatch tests the dead flag before each call.
void AdsSim::Unsubscribe(const Object& owner) {
  auto drop = [&](auto& list) {
    for (auto& h : list)
      if (h.address == &owner) h.dead = true;
    // During a dispatch the entries are only marked, so the handler now running is not destroyed
    // under itself.
    if (dispatching_ == 0) Prune(list);
  };
  drop(initializedHandlers_);
  drop(reward_);
  // One round per ad format, the three that FormatName knows; a new format needs this bound
  // raised.
  for (std::size_t i = 0; i < 3; ++i) {
    drop(loaded_[i]);
    drop(loadFailed_[i]);
    drop(displayed_[i]);
    drop(displayFailed_[i]);
    drop(hidden_[i]);
    drop(clicked_[i]);
    drop(revenuePaid_[i]);
  }
}

// ---------------------------------------------------------------- start-up

void AdsSim::SetSdkKey(std::string_view key) {
  // Only stored here. InitializeSdk is what checks it, so a key has to be set before that call to
  // count.
  sdkKey_ = std::string(key);
  // The key itself never goes into the traffic file.
  Record("call", "SetSdkKey", std::nullopt, key.empty() ? "empty" : "set");
}

void AdsSim::SetUserId(std::string_view userId) {
  userId_ = std::string(userId);
  // As with the key, the file learns whether an id was given and not the id itself.
  Record("call", "SetUserId", std::nullopt, userId.empty() ? "empty" : "set");
}

void AdsSim::SetHasUserConsent(bool consent) {
  consent_ = consent;
  Record("call", "SetHasUserConsent", std::nullopt, consent ? "true" : "false");
}

// Starts initialisation; LateFrame completes it and tells the handlers, even when the wait is 0.
// Further calls while it runs or after it is done are recorded and otherwise ignored.
void AdsSim::InitializeSdk() {
  Record("call", "InitializeSdk", std::nullopt);
  if (initialized_ || initializing_) return;
  // The simulation needs no key: it says so once (initialisation runs once) and goes on.
  if (sdkKey_.empty()) {
    Log::Warning("ads: no SDK key is configured (GAUNTLANE_AD_SDK_KEY, or \"sdkKey\" in "
                 "$XDG_CONFIG_HOME/gauntlane/AdSdkSettings.json); the simulated ad SDK runs without one");
  } else if (!WellFormedKey(sdkKey_)) {
    Log::Error("ads: the SDK key is malformed; the ad SDK stays uninitialised");
    // Returns before initializing_ is set, so a later call with a well-formed key can still start
    // the SDK.
    return;
  }
  initializing_ = true;
  initAt_ = now() + std::max(0.0f, settings().initSeconds);
}

// ---------------------------------------------------------------- full-screen ads

AdsSim::Unit* AdsSim::FindUnit(AdFormat format, std::string_view id) {
  // Format and id must both match: one id used for an interstitial and a rewarded ad makes two
  // units. The pointer holds until units_ next grows.
  for (auto& u : units_)
    if (u.format == format && u.id == id) return &u;
  return nullptr;
}

const AdsSim::Unit* AdsSim::FindUnit(AdFormat format, std::string_view id) const {
  for (const auto& u : units_)
    if (u.format == format && u.id == id) return &u;
  return nullptr;
}

// Finds the unit or adds it. Load is the caller that adds one; Show and IsReady use FindUnit, so
// asking about an unknown id leaves no trace in units_.
AdsSim::Unit& AdsSim::UnitFor(AdFormat format, std::string_view id) {
  if (Unit* u = FindUnit(format, id)) return *u;
  Unit u;
  u.id = std::string(id);
  u.format = format;
  units_.push_back(std::move(u));
  return units_.back();
}

// Reads one letter per attempt and starts again at the end. With "LLF" and failure 'F', attempts 0
// and 1 succeed, 2 fails, and attempt 5 fails again, as 5 % 3 is 2. An empty pattern succeeds
// every time and also has to be caught before the modulo.
bool AdsSim::PatternSays(const std::string& pattern, int attempt, char failure) const {
  if (pattern.empty()) return true;
  return pattern[static_cast<std::size_t>(attempt) % pattern.size()] != failure;
}

const std::string& AdsSim::NextNetwork() {
  static const std::string kFallback = "SimNetwork";
  const auto& networks = settings_.networks;
  if (networks.empty()) return kFallback;
  // One counter serves the full-screen units and the banner, so they take turns through the list
  // together. A load that does not fill uses up no turn.
  return networks[nextNetwork_++ % networks.size()];
}

AdInfo AdsSim::InfoFor(const Unit& unit, double revenue) const {
  AdInfo info;
  info.adUnitId = unit.id;
  info.format = unit.format;
  info.networkName = unit.network;
  info.revenue = revenue;
  return info;
}

// Starts a load that CompleteLoad finishes once dueAt has passed. The unit goes from Idle to
// Loading here, then to Ready on a fill or back to Idle on a failure.
void AdsSim::Load(AdFormat format, std::string_view adUnitId) {
  // Counted before any check, so requests that are refused or ignored are in the number as well.
  ++loadRequests_[Index(format)];
  Record("call", "Load", format);
  if (!initialized_) {
    Log::Warning("ads: load requested before the ad SDK is initialised");
    return;
  }
  if (adUnitId.empty()) return;
  Unit& unit = UnitFor(format, adUnitId);
  // A unit that is loading, loaded or on screen ignores further load requests.
  if (unit.state != UnitState::Idle) return;
  unit.state = UnitState::Loading;
  unit.dueAt = now() + std::max(0.0f, settings().loadSeconds);
}

bool AdsSim::IsReady(AdFormat format, std::string_view adUnitId) const {
  const Unit* u = FindUnit(format, adUnitId);
  return initialized_ && u && u->state == UnitState::Ready;
}

// Ends a load as the pattern says. The state is set before the handlers run, so a Loaded handler
// can call Show at once and a LoadFailed handler can call Load again.
void AdsSim::CompleteLoad(Unit& unit) {
  const bool fills = PatternSays(settings_.loadPattern, unit.attempts, 'F');
  ++unit.attempts;
  // Copied because a handler may load a new unit and make units_ move, after which `unit` would
  // refer to freed memory. Nothing below the dispatch touches it.
  const std::string id = unit.id;
  const AdFormat format = unit.format;
  if (fills) {
    unit.state = UnitState::Ready;
    unit.network = NextNetwork();
    const AdInfo info = InfoFor(unit, 0);
    RecordEvent("Loaded", format, &info);
    Dispatch(loaded_[Index(format)], id, info);
  } else {
    unit.state = UnitState::Idle;
    const AdError error{settings_.loadErrorCode, "No fill"};
    RecordEvent("LoadFailed", format, nullptr, &error);
    Dispatch(loadFailed_[Index(format)], id, error);
  }
}

// Puts a ready ad on screen or sends DisplayFailed. The checks run in order: ready, screen free,
// display pattern. Only the last uses up the loaded ad; the first two leave the unit as it is.
void AdsSim::Show(AdFormat format, std::string_view adUnitId, std::string_view placement) {
  Record("call", "Show", format);
  Unit* unit = FindUnit(format, adUnitId);
  const std::string id(adUnitId);
  AdInfo info;
  info.adUnitId = id;
  info.format = format;
  info.placement = std::string(placement);
  // A unit that is itself on screen is in Showing, not Ready, so showing it again ends here with
  // the not-ready code.
  if (!initialized_ || !unit || unit->state != UnitState::Ready) {
    const AdError error{kNotReadyCode, "Ad not ready"};
    RecordEvent("DisplayFailed", format, &info, &error);
    Dispatch(displayFailed_[Index(format)], id, error, info);
    return;
  }
  // From here the unit is known, so the info is built again with its network; the placement
  // belongs to this call and has to be put back.
  info = InfoFor(*unit, 0);
  info.placement = std::string(placement);
  if (screen_.active) {
    const AdError error{kAlreadyShowingCode, "Another ad is showing"};
    RecordEvent("DisplayFailed", format, &info, &error);
    Dispatch(displayFailed_[Index(format)], id, error, info);
    return;
  }
  const bool shows = PatternSays(settings_.displayPattern, unit->shows, 'F');
  // Counts tries, failed ones included, since it picks the letter of the pattern. shows_ below
  // counts only ads that reached the screen.
  ++unit->shows;
  if (!shows) {
    unit->state = UnitState::Idle;
    const AdError error{settings_.displayErrorCode, "Display failed"};
    RecordEvent("DisplayFailed", format, &info, &error);
    Dispatch(displayFailed_[Index(format)], id, error, info);
    return;
  }
  ++shows_[Index(format)];
  unit->state = UnitState::Showing;
  const double t = now();
  const float seconds = format == AdFormat::Interstitial ? settings_.interstitialSeconds : settings_.rewardedSeconds;
  screen_ = FullScreen{};
  screen_.active = true;
  screen_.unit = static_cast<std::size_t>(unit - units_.data());
  screen_.shownAt = t;
  // A negative endsAt means no end of its own: the ad stays until Close. A rewarded ad shown at
  // 100 with rewardedSeconds 30 and rewardAfterSeconds 20 gets endsAt 130 and rewardAt 120.
  screen_.endsAt = seconds > 0 ? t + seconds : -1;
  screen_.rewardAt = format == AdFormat::Rewarded ? t + std::max(0.0f, settings_.rewardAfterSeconds) : -1;
  screen_.info = info;
  if (format == AdFormat::Interstitial) {
    // The interstitial covers the game: game time stands still until it is hidden.
    World& w = World::Current();
    // EndFullScreen puts this value back. One slot is enough, as a second ad is refused while one
    // is active.
    screen_.previousTimeScale = w.timeScale();
    w.SetTimeScale(0);
  }
  // Handlers run only now that screen_ and the unit are complete, so one that calls Close finds an
  // ad it can end.
  RecordEvent("Displayed", format, &info);
  Dispatch(displayed_[Index(format)], id, info);
  // A copy, so the info kept in screen_ for the later events still carries a revenue of 0.
  AdInfo paid = info;
  paid.revenue = format == AdFormat::Interstitial ? settings_.interstitialRevenue : settings_.rewardedRevenue;
  RecordEvent("RevenuePaid", format, &paid);
  Dispatch(revenuePaid_[Index(format)], id, paid);
}

// The one way off the screen, for Close and for an ad whose time is up; `how` tells the two apart
// in the traffic file. The unit returns to Idle and needs a new Load before it can show again.
void AdsSim::EndFullScreen(const char* how) {
  if (!screen_.active) return;
  Unit& unit = units_[screen_.unit];
  const AdFormat format = unit.format;
  // Taken before the dispatch, because a Hidden handler may show the next ad and overwrite
  // screen_, or add units.
  const std::string id = unit.id;
  const AdInfo info = screen_.info;
  unit.state = UnitState::Idle;
  screen_.active = false;
  // Restored before the Hidden handlers run, so they already see the game's own time scale.
  if (format == AdFormat::Interstitial) World::Current().SetTimeScale(screen_.previousTimeScale);
  Record("event", "Hidden", format, how);
  Dispatch(hidden_[Index(format)], id, info);
}

// A snapshot for drawing. The banner's part is filled in with or without a full-screen ad; the
// rest keeps its defaults when none is active.
AdScreen AdsSim::screen() const {
  AdScreen s;
  s.bannerVisible = bannerVisible() && banner_.loaded;
  s.bannerPosition = banner_.position;
  if (!screen_.active) return s;
  const Unit& unit = units_[screen_.unit];
  const double t = now();
  s.fullScreen = true;
  s.format = unit.format;
  s.networkName = unit.network;
  s.secondsShown = t - screen_.shownAt;
  // -1 when the ad has no end of its own. Otherwise held at 0, as the end time may have passed
  // before LateFrame takes the ad down.
  s.secondsLeft = screen_.endsAt < 0 ? -1 : std::max(0.0, screen_.endsAt - t);
  s.rewardEarned = screen_.rewarded;
  return s;
}

// Closing does not pay out a reward: if a rewarded ad is closed at 110 with rewardAt 120, the
// screen is inactive by then and LateFrame sends nothing.
void AdsSim::Close() {
  if (!screen_.active) return;
  Record("call", "Close", units_[screen_.unit].format);
  EndFullScreen("closed");
}

void AdsSim::Click() {
  // A full-screen ad lies over the banner, so it takes the click. The ad stays up; a click only
  // reports.
  if (screen_.active) {
    const Unit& unit = units_[screen_.unit];
    const AdFormat format = unit.format;
    const std::string id = unit.id;
    const AdInfo info = screen_.info;
    RecordEvent("Clicked", format, &info);
    Dispatch(clicked_[Index(format)], id, info);
    return;
  }
  if (bannerVisible() && banner_.loaded) {
    const AdInfo info = BannerInfo(0);
    RecordEvent("Clicked", AdFormat::Banner, &info);
    Dispatch(clicked_[Index(AdFormat::Banner)], banner_.id, info);
  }
}

// ---------------------------------------------------------------- banner

AdInfo AdsSim::BannerInfo(double revenue) const {
  AdInfo info;
  info.adUnitId = banner_.id;
  info.format = AdFormat::Banner;
  info.networkName = banner_.network;
  info.revenue = revenue;
  return info;
}

void AdsSim::CreateBanner(std::string_view adUnitId, BannerPosition position) {
  Record("call", "CreateBanner", AdFormat::Banner, position == BannerPosition::BottomCenter ? "bottom centre" : "top centre");
  if (!initialized_) {
    Log::Warning("ads: banner created before the ad SDK is initialised");
    return;
  }
  // There is a single banner. Creating one replaces any earlier banner along with its counters and
  // visibility, so it needs its own ShowBanner.
  banner_ = Banner{};
  banner_.created = true;
  banner_.id = std::string(adUnitId);
  banner_.position = position;
  // A banner view loads itself and keeps refreshing.
  banner_.loading = true;
  banner_.dueAt = now() + std::max(0.0f, settings().loadSeconds);
}

void AdsSim::ShowBanner(std::string_view adUnitId) {
  Record("call", "ShowBanner", AdFormat::Banner);
  if (!banner_.created || banner_.id != adUnitId) return;
  banner_.visible = true;
  // Pays at once if the ad is already there; otherwise CompleteBannerLoad pays when it arrives. A
  // nextRevenueAt of 0 or more means payments are running, so a repeated ShowBanner does not pay
  // twice.
  if (banner_.loaded && banner_.nextRevenueAt < 0) PayBanner();
}

void AdsSim::HideBanner(std::string_view adUnitId) {
  Record("call", "HideBanner", AdFormat::Banner);
  if (!banner_.created || banner_.id != adUnitId) return;
  banner_.visible = false;
  // Stops the payments and lets the next ShowBanner start them anew. Whatever is loaded or loading
  // stays as it is.
  banner_.nextRevenueAt = -1;
}

void AdsSim::DestroyBanner(std::string_view adUnitId) {
  Record("call", "DestroyBanner", AdFormat::Banner);
  if (banner_.id == adUnitId) banner_ = Banner{};
}

// Ends a banner load. It follows the same loadPattern as full-screen units but with the banner's
// own attempt count. After a fill no further load is started; later refreshes are payments for the
// same network.
void AdsSim::CompleteBannerLoad() {
  banner_.loading = false;
  const bool fills = PatternSays(settings_.loadPattern, banner_.attempts, 'F');
  ++banner_.attempts;
  const std::string id = banner_.id;
  if (!fills) {
    // The view tries again at its next refresh.
    banner_.loading = true;
    // At least a second, since bannerRefreshSeconds may be 0 and would then bring a retry every
    // frame.
    banner_.dueAt = now() + std::max(1.0f, settings_.bannerRefreshSeconds);
    const AdError error{settings_.loadErrorCode, "No fill"};
    RecordEvent("LoadFailed", AdFormat::Banner, nullptr, &error);
    Dispatch(loadFailed_[Index(AdFormat::Banner)], id, error);
    return;
  }
  banner_.loaded = true;
  banner_.network = NextNetwork();
  const AdInfo info = BannerInfo(0);
  RecordEvent("Loaded", AdFormat::Banner, &info);
  Dispatch(loaded_[Index(AdFormat::Banner)], id, info);
  // Tested afresh after the dispatch: a Loaded handler may have destroyed or hidden the banner, or
  // shown it, in which case ShowBanner has already paid.
  if (banner_.created && banner_.visible && banner_.nextRevenueAt < 0) PayBanner();
}

void AdsSim::PayBanner() {
  // Scheduled before the handlers run, so one that calls ShowBanner does not pay again and one
  // that hides the banner clears the new time. With a refresh of 30, a payment at 12 puts the next
  // at 42; with 0 it comes at 13.
  banner_.nextRevenueAt = now() + std::max(1.0f, settings_.bannerRefreshSeconds);
  const AdInfo info = BannerInfo(settings_.bannerRevenue);
  const std::string id = banner_.id;
  RecordEvent("RevenuePaid", AdFormat::Banner, &info);
  Dispatch(revenuePaid_[Index(AdFormat::Banner)], id, info);
}

// ---------------------------------------------------------------- the frame

void AdsSim::LateFrame(float /*deltaTime*/) {
  // Read once, so the due times below are tested against the same moment. The 1e-9 added to it
  // absorbs rounding when a due time was formed by a sum.
  const double t = now();
  if (initializing_ && t + 1e-9 >= initAt_) {
    initializing_ = false;
    // Set before the handlers run, so they can load ads and create banners straight away.
    initialized_ = true;
    Record("event", "SdkInitialized", std::nullopt);
    Dispatch(initializedHandlers_);
  }
  // Units may be added by handlers; walk by index.
  for (std::size_t i = 0; i < units_.size(); ++i)
    if (units_[i].state == UnitState::Loading && t + 1e-9 >= units_[i].dueAt) CompleteLoad(units_[i]);
  if (banner_.created && banner_.loading && t + 1e-9 >= banner_.dueAt) CompleteBannerLoad();
  // A banner paid just above has its next payment at least a second ahead, so it is not paid twice
  // in one frame.
  if (banner_.created && banner_.visible && banner_.loaded && banner_.nextRevenueAt >= 0 && t + 1e-9 >= banner_.nextRevenueAt)
    PayBanner();
  if (screen_.active) {
    Unit& unit = units_[screen_.unit];
    // The reward comes before the end is tested, so a long frame that passes both times still
    // grants it. If rewardAfterSeconds is 40 and the ad lasts 30, it normally ends without a
    // reward.
    if (unit.format == AdFormat::Rewarded && !screen_.rewarded && t + 1e-9 >= screen_.rewardAt) {
      screen_.rewarded = true;
      const AdReward reward{settings_.rewardLabel, settings_.rewardAmount};
      const std::string id = unit.id;
      const AdInfo info = screen_.info;
      Record("event", "ReceivedReward", AdFormat::Rewarded, reward.label);
      Dispatch(reward_, id, reward, info);
    }
    // Looks at screen_ again because a reward handler may have closed the ad.
    if (screen_.active && screen_.endsAt >= 0 && t + 1e-9 >= screen_.endsAt) EndFullScreen("ended");
  }
}

// ---------------------------------------------------------------- the platform calls

bool AdsSdk::IsInitialized() {
  // Like the calls below, this goes to the current world's simulation. Without one, queries return
  // false or an empty screen and the other calls do nothing.
  AdsSim* s = Sim();
  return s && s->IsInitialized();
}
void AdsSdk::SetSdkKey(std::string_view key) {
  if (AdsSim* s = Sim()) s->SetSdkKey(key);
}
void AdsSdk::SetUserId(std::string_view userId) {
  if (AdsSim* s = Sim()) s->SetUserId(userId);
}
void AdsSdk::SetHasUserConsent(bool consent) {
  if (AdsSim* s = Sim()) s->SetHasUserConsent(consent);
}
void AdsSdk::InitializeSdk() {
  if (AdsSim* s = Sim()) s->InitializeSdk();
}
void AdsSdk::OnSdkInitialized(Object& owner, Callback handler) {
  if (AdsSim* s = Sim()) s->OnInitialized(owner, std::move(handler));
}
// Needs no simulation, so it answers even without a world.
std::string_view AdsSdk::platformName() { return "SimMediation"; }

void AdsSdk::LoadInterstitial(std::string_view id) {
  if (AdsSim* s = Sim()) s->Load(AdFormat::Interstitial, id);
}
bool AdsSdk::IsInterstitialReady(std::string_view id) {
  AdsSim* s = Sim();
  return s && s->IsReady(AdFormat::Interstitial, id);
}
// The custom data is accepted and dropped here: it reaches neither the handlers nor the traffic
// file.
void AdsSdk::ShowInterstitial(std::string_view id, std::string_view placement, std::string_view /*customData*/) {
  if (AdsSim* s = Sim()) s->Show(AdFormat::Interstitial, id, placement);
}
void AdsSdk::LoadRewardedAd(std::string_view id) {
  if (AdsSim* s = Sim()) s->Load(AdFormat::Rewarded, id);
}
bool AdsSdk::IsRewardedAdReady(std::string_view id) {
  AdsSim* s = Sim();
  return s && s->IsReady(AdFormat::Rewarded, id);
}
void AdsSdk::ShowRewardedAd(std::string_view id, std::string_view placement, std::string_view /*customData*/) {
  if (AdsSim* s = Sim()) s->Show(AdFormat::Rewarded, id, placement);
}

void AdsSdk::CreateBanner(std::string_view id, BannerPosition position) {
  if (AdsSim* s = Sim()) s->CreateBanner(id, position);
}
void AdsSdk::ShowBanner(std::string_view id) {
  if (AdsSim* s = Sim()) s->ShowBanner(id);
}
void AdsSdk::HideBanner(std::string_view id) {
  if (AdsSim* s = Sim()) s->HideBanner(id);
}
void AdsSdk::DestroyBanner(std::string_view id) {
  if (AdsSim* s = Sim()) s->DestroyBanner(id);
}

// The owner decides how long a handler lives: it is dropped once the owner is gone or passed to
// Unsubscribe. Subscribing does not depend on initialisation, so handlers can be set up first.
void AdsSdk::OnAdLoaded(AdFormat f, Object& owner, AdInfoHandler h) {
  if (AdsSim* s = Sim()) s->OnLoaded(f, owner, std::move(h));
}
void AdsSdk::OnAdLoadFailed(AdFormat f, Object& owner, AdErrorHandler h) {
  if (AdsSim* s = Sim()) s->OnLoadFailed(f, owner, std::move(h));
}
void AdsSdk::OnAdDisplayed(AdFormat f, Object& owner, AdInfoHandler h) {
  if (AdsSim* s = Sim()) s->OnDisplayed(f, owner, std::move(h));
}
void AdsSdk::OnAdDisplayFailed(AdFormat f, Object& owner, AdDisplayErrorHandler h) {
  if (AdsSim* s = Sim()) s->OnDisplayFailed(f, owner, std::move(h));
}
void AdsSdk::OnAdHidden(AdFormat f, Object& owner, AdInfoHandler h) {
  if (AdsSim* s = Sim()) s->OnHidden(f, owner, std::move(h));
}
void AdsSdk::OnAdClicked(AdFormat f, Object& owner, AdInfoHandler h) {
  if (AdsSim* s = Sim()) s->OnClicked(f, owner, std::move(h));
}
void AdsSdk::OnAdRevenuePaid(AdFormat f, Object& owner, AdInfoHandler h) {
  if (AdsSim* s = Sim()) s->OnRevenuePaid(f, owner, std::move(h));
}
// Takes no format, as only rewarded ads give a reward.
void AdsSdk::OnAdReceivedReward(Object& owner, AdRewardHandler h) {
  if (AdsSim* s = Sim()) s->OnReceivedReward(owner, std::move(h));
}
void AdsSdk::Unsubscribe(const Object& owner) {
  if (AdsSim* s = Sim()) s->Unsubscribe(owner);
}

AdScreen AdsSdk::screen() {
  AdsSim* s = Sim();
  return s ? s->screen() : AdScreen{};
}
void AdsSdk::Close() {
  if (AdsSim* s = Sim()) s->Close();
}
void AdsSdk::Click() {
  if (AdsSim* s = Sim()) s->Click();
}

}  // namespace gl
