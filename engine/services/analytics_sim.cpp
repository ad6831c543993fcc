/*
 * Turns analytics calls into lines of a local file and answers dependency checks after a delay.
 * The static SDK calls at the end go to the AnalyticsSim of the current world, which is added on
 * first use; with no current world they do nothing. A check waits in checks_ until LateFrame hands
 * its status to the handler, while an event is written as JSON within the call itself.
 */
#include "engine/services/analytics_sim.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/services/traffic_echo.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace gl {

namespace {
constexpr const char* kDefaultApp = "[DEFAULT]";

// Off the main loop: the SDK can run only if its event file can be written.
DependencyStatus RunCheck(std::string path, int32_t configured) {
  // Append mode creates a missing file and keeps the events already in it; a plain output open
  // would empty it.
  std::ofstream probe(path, std::ios::app);
  if (!probe) return DependencyStatus::UnavailableOther;
  // The number comes from settings, so it is checked before the cast: -1, for instance, reports
  // UnavailableOther.
  if (configured < 0 || configured > static_cast<int32_t>(DependencyStatus::UnavailableOther))
    return DependencyStatus::UnavailableOther;
  return static_cast<DependencyStatus>(configured);
}
}  // namespace

void AnalyticsSimSettings::Fields(FieldVisitor& v) {
  Field(v, "checkSeconds", checkSeconds);
  Field(v, "dependencyStatus", dependencyStatus);
}

AnalyticsSim::AnalyticsSim(World& world) : world_(world) {}

AnalyticsSim::~AnalyticsSim() {
  // Destroying a std::thread that is still joinable ends the process, so pending workers are
  // joined here; their handlers are not called.
  for (Check& c : checks_)
    if (c.worker.joinable()) c.worker.join();
}

AnalyticsSim& AnalyticsSim::Of(World& world) {
  if (AnalyticsSim* a = world.System<AnalyticsSim>()) return *a;
  return world.AddSystem(std::make_unique<AnalyticsSim>(world));
}

void AnalyticsSim::Configure(const AnalyticsSimSettings& settings) {
  settings_ = settings;
  configured_ = true;
}

const AnalyticsSimSettings& AnalyticsSim::settings() {
  // The flag is set before loading, so a failed load is not retried and the defaults stay. An
  // earlier Configure skips the load.
  if (!configured_) {
    configured_ = true;
    AnalyticsSimSettings loaded;
    if (Resources::LoadSettings("AnalyticsSimulation", loaded)) settings_ = loaded;
  }
  return settings_;
}

std::string AnalyticsSim::logPath() const { return world_.dataPath() + "/" + kFileName; }

void AnalyticsSim::CheckAndFixDependencies(Object& owner, DependencyHandler done) {
  Check& c = checks_.emplace_back();
  c.owner = Ref<Object>(&owner);
  c.done = std::move(done);
  c.dueAt = world_.realtime() + std::max(0.0f, settings().checkSeconds);
  std::promise<DependencyStatus> promise;
  c.result = promise.get_future();
#ifdef __EMSCRIPTEN__
  // The browser build has no threads; the answer still waits for its latency in LateFrame.
  promise.set_value(RunCheck(logPath(), settings().dependencyStatus));
#else
  // Path and status are copied on the calling thread, so the worker never touches the simulation's
  // own members.
  c.worker = std::thread([p = std::move(promise), path = logPath(), configured = settings().dependencyStatus]() mutable {
    p.set_value(RunCheck(std::move(path), configured));
  });
#endif
}

void AnalyticsSim::LateFrame(float) {
  // Only the front is tested, so answers keep request order: with due times 12.5 then 12.2, both
  // are handed back at 12.5.
  while (!checks_.empty() && checks_.front().dueAt <= world_.realtime() + 1e-7) {
    // The check leaves the queue before its handler runs, so the handler can request another one.
    Check c = std::move(checks_.front());
    checks_.pop_front();
    // The check has had its whole latency to finish, so in play this never waits; a headless
    // run that outpaces real time waits here, which keeps its frames deterministic.
    const DependencyStatus status = c.result.get();
    if (c.worker.joinable()) c.worker.join();
    // Set before the handler runs, so DefaultInstance already returns the name inside it.
    if (status == DependencyStatus::Available) app_.name = kDefaultApp;
    if (c.owner && c.done) c.done(status);
  }
}

void AnalyticsSim::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
  nlohmann::json line{{"t", world_.realtime()}, {"name", name}};
  if (!userId_.empty()) line["user_id"] = userId_;
  // An array keeps order and repeated names, and an event without parameters gets [] rather than
  // null.
  nlohmann::json list = nlohmann::json::array();
  for (const AnalyticsParameter& p : parameters) {
    nlohmann::json entry{{"name", p.name}};
    if (const auto* text = std::get_if<std::string>(&p.value))
      entry["value"] = *text;
    else
      entry["value"] = std::get<double>(p.value);
    list.push_back(std::move(entry));
  }
  line["parameters"] = std::move(list);
  ++events_;
  WriteLine(line.dump());
}

void AnalyticsSim::WriteLine(const std::string& line) {
  log_.Append(logPath(), line);
  EchoTraffic("analytics SDK", line);
}

// ---------------------------------------------------------------- the SDK calls

namespace {
AnalyticsSim* Sim() {
  World* w = World::CurrentOrNull();
  return w ? &AnalyticsSim::Of(*w) : nullptr;
}
}  // namespace

void AnalyticsSdk::CheckAndFixDependenciesAsync(Object& owner, DependencyHandler done) {
  if (AnalyticsSim* s = Sim()) s->CheckAndFixDependencies(owner, std::move(done));
}

AnalyticsApp AnalyticsSdk::DefaultInstance() {
  AnalyticsSim* s = Sim();
  return s ? s->DefaultInstance() : AnalyticsApp{};
}

void AnalyticsSdk::SetUserId(std::string_view userId) {
  if (AnalyticsSim* s = Sim()) s->SetUserId(userId);
}

void AnalyticsSdk::LogEvent(std::string_view name) {
  if (AnalyticsSim* s = Sim()) s->LogEvent(name, {});
}

void AnalyticsSdk::LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue) {
  const AnalyticsParameter p(parameterName, parameterValue);
  // The span points at the local p, which is enough because LogEvent copies name and value into
  // the line before returning.
  if (AnalyticsSim* s = Sim()) s->LogEvent(name, std::span<const AnalyticsParameter>(&p, 1));
}

void AnalyticsSdk::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
  if (AnalyticsSim* s = Sim()) s->LogEvent(name, parameters);
}

}  // namespace gl
