/*
 * Turns three JSON-lines logs into one TrafficSummary and renders it as a text report or as JSON.
 * ReadTraffic hands each log to ReadLines with a lambda that adds every parsed object to the
 * summary's counters, while ReadLines itself reports how the reading of the file went. Odd input
 * is tolerated on the way in: a missing or mistyped field becomes an empty string, zero, null or
 * -1, which the counting code then ignores or files under a fallback. Both renderers only read the
 * finished summary.
 */
#include "apps/traffic/traffic_summary.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace gl::app {

namespace {

using Json = nlohmann::json;

// A traffic file grows by a few hundred bytes a stage; past this it is not one of ours.
constexpr std::uintmax_t kMaxFileBytes = 512ull << 20;

// Calls `line` with every JSON object of a JSON-lines file.
template <typename F>
TrafficSummary::FileRead ReadLines(const std::filesystem::path& file, F&& line) {
  TrafficSummary::FileRead read;
  read.name = file.filename().string();
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(status)) return read;
  // Set before the checks below, so a directory or an oversized file is listed with its problem
  // and not as missing.
  read.present = true;
  // A pipe or device could block the read or never end.
  if (!std::filesystem::is_regular_file(status)) {
    read.problem = "not a regular file";
    return read;
  }
  if (std::filesystem::file_size(file, ec) > kMaxFileBytes) {
    read.problem = "larger than 512 MB";
    return read;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    read.problem = "cannot be opened";
    return read;
  }
  std::string text;
  while (std::getline(in, text)) {
    if (text.empty()) continue;
    // With exceptions off, a bad line comes back as a discarded value, so a line cut short costs
    // only itself and the reading goes on.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      ++read.skipped;
      continue;
    }
    ++read.lines;
    line(j);
  }
  // The loop also ends with failbit at a normal end of file; only badbit means a real read error.
  // Lines counted before it stay in the summary.
  if (in.bad()) read.problem = "a read failed part way";
  return read;
}

// A missing key and a value of another type both read as empty, so callers need one test for
// either.
std::string Str(const Json& j, const char* key) {
  const auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

double Num(const Json& j, const char* key) {
  const auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<double>() : 0.0;
}

// The value of an analytics event's parameter by name ("Stage" -> "Stage 3").
Json Parameter(const Json& event, const std::string& name) {
  // Parameters are an array of objects with a name and a value; the first one of that name wins.
  // Null stands for none, so callers test the type before using the result.
  const auto it = event.find("parameters");
  if (it == event.end() || !it->is_array()) return nullptr;
  for (const Json& p : *it)
    if (p.is_object() && Str(p, "name") == name) return p.value("value", Json());
  return nullptr;
}

// "Stage 12" -> 12, "Day 3" -> 3; -1 for anything else.
int NumberAfter(const Json& value, std::string_view word) {
  if (!value.is_string()) return -1;
  const std::string text = value.get<std::string>();
  // One to nine digits are let through, so the largest result is 999999999 and `n` cannot overflow
  // an int. With "Stage " as the word, "Stage 12" leaves two digits and `n` goes 1, then 12;
  // "Stage " alone gives -1.
  if (!text.starts_with(word) || text.size() == word.size() || text.size() > word.size() + 9) return -1;
  int n = 0;
  for (std::size_t i = word.size(); i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    n = n * 10 + (text[i] - '0');
  }
  return n;
}

// Keeps the order of first sight; an empty id, which is what Str gives for a missing one, is not
// counted as a user.
void AddUnique(std::vector<std::string>& list, const std::string& id) {
  if (!id.empty() && std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

// Lines of kind "call" count what was asked for and lines of kind "event" what came of it, so
// shows and impressions may differ. Load, Loaded, Show, Displayed and a RevenuePaid of 0.01 give
// one request, fill, show and impression, and 0.01 of revenue. Revenue on any other event is
// ignored.
void CountAd(AdCounts& c, const std::string& kind, const std::string& name, double revenue) {
  // A banner is asked for once, when it is made; it refreshes by itself from then on.
  if (kind == "call" && (name == "Load" || name == "CreateBanner")) ++c.requests;
  if (kind == "call" && name == "Show") ++c.shows;
  if (kind != "event") return;
  if (name == "Loaded") ++c.fills;
  if (name == "LoadFailed") ++c.noFills;
  if (name == "Displayed") ++c.impressions;
  if (name == "DisplayFailed") ++c.displayFailures;
  if (name == "Clicked") ++c.clicks;
  if (name == "ReceivedReward") ++c.rewards;
  if (name == "RevenuePaid") c.revenue += revenue;
}

// Four decimals, as one impression can earn less than a cent: 0.0012 prints as $0.0012, where two
// would show $0.00.
std::string Money(double usd) {
  char text[32];
  std::snprintf(text, sizeof text, "$%.4f", usd);
  return text;
}

// A dash stands for a share of nothing, which also avoids dividing by zero; 2 of 3 gives "67 %".
std::string Percent(long part, long whole) {
  if (whole <= 0) return "-";
  char text[16];
  std::snprintf(text, sizeof text, "%.0f %%", 100.0 * static_cast<double>(part) / static_cast<double>(whole));
  return text;
}

// Json sorts its keys, so these come out alphabetically, even inside the ordered object of
// TrafficJson.
Json AdJson(const AdCounts& c) {
  return {{"requests", c.requests},     {"fills", c.fills},
          {"noFills", c.noFills},       {"shows", c.shows},
          {"impressions", c.impressions}, {"displayFailures", c.displayFailures},
          {"clicks", c.clicks},         {"rewards", c.rewards},
          {"revenue", c.revenue}};
}

}  // namespace

bool TrafficSummary::anything() const {
  return std::any_of(files.begin(), files.end(), [](const FileRead& f) { return f.present; });
}

TrafficSummary ReadTraffic(const std::filesystem::path& dataDir) {
  TrafficSummary s;
  s.files.push_back(ReadLines(dataDir / "analytics.jsonl", [&](const Json& e) {
    const std::string name = Str(e, "name");
    if (name.empty()) return;
    ++s.analyticsEvents[name];
    AddUnique(s.users, Str(e, "user_id"));
    if (name == "Try" || name == "Clear") {
      const int stage = NumberAfter(Parameter(e, "Stage"), "Stage ");
      // The conditional picks the counter itself, and indexing creates the stage's row. A stage
      // with a Clear but no Try is thus listed with 0 tries and a dash for its share.
      if (stage >= 0) (name == "Try" ? s.funnel[stage].tries : s.funnel[stage].clears) += 1;
      // Counts events, not users or days: a Try and a Clear both sent on "Day 2" add 2 to day 2.
      // An unreadable stage does not keep the day from counting.
      if (const int day = NumberAfter(Parameter(e, "Retention"), "Day "); day >= 0) ++s.retentionDays[day];
    }
    if (name == "ad_impression") {
      const Json placement = Parameter(e, "ad_placement"), network = Parameter(e, "ad_source"),
                 value = Parameter(e, "value");
      // An impression without a numeric value still counts, with no revenue. Each one goes once
      // into both maps, under "(none)" when unnamed, so their totals agree.
      const double revenue = value.is_number() ? value.get<double>() : 0.0;
      RevenueCounts& p = s.revenueByPlacement[placement.is_string() ? placement.get<std::string>() : "(none)"];
      RevenueCounts& n = s.revenueByNetwork[network.is_string() ? network.get<std::string>() : "(none)"];
      ++p.impressions;
      ++n.impressions;
      p.revenue += revenue;
      n.revenue += revenue;
    }
  }));
  s.files.push_back(ReadLines(dataDir / "ads.jsonl", [&](const Json& e) {
    const std::string kind = Str(e, "kind"), name = Str(e, "name"), format = Str(e, "format");
    if (format.empty()) return;  // the SDK's own calls (key, consent, start-up)
    // Lines without a network are counted here only, so the network table can hold fewer requests
    // than this one.
    CountAd(s.adsByFormat[format], kind, name, Num(e, "revenue"));
    // A request names no network; the network is known from the fill on.
    if (const std::string network = Str(e, "network"); !network.empty())
      CountAd(s.adsByNetwork[network], kind, name, Num(e, "revenue"));
  }));
  s.files.push_back(ReadLines(dataDir / "attribution.jsonl",
                              [&](const Json& e) { AddUnique(s.attributedUsers, Str(e, "custom_user_id")); }));
  return s;
}

std::string TrafficText(const TrafficSummary& s) {
  std::string out;
  char line[256];
  // Nothing checks the values against the format, so each must fit its specifier: %ld for a long,
  // %zu for a size.
  auto add = [&](const char* format, auto... values) {
    std::snprintf(line, sizeof line, format, values...);
    out += line;
  };
  out += "Files\n";
  for (const auto& f : s.files) {
    if (!f.present) add("  %-18s not there\n", f.name.c_str());
    else if (!f.problem.empty()) add("  %-18s %s\n", f.name.c_str(), f.problem.c_str());
    else add("  %-18s %ld line%s%s\n", f.name.c_str(), f.lines, f.lines == 1 ? "" : "s", f.skipped ? (", " + std::to_string(f.skipped) + " not JSON, skipped").c_str() : "");
  }
  add("\nUsers: %zu analytics user id%s, %zu given to attribution\n", s.users.size(), s.users.size() == 1 ? "" : "s",
      s.attributedUsers.size());

  out += "\nAnalytics events\n";
  if (s.analyticsEvents.empty()) out += "  none\n";
  for (const auto& [name, count] : s.analyticsEvents) add("  %-18s %6ld\n", name.c_str(), count);

  out += "\nStage funnel\n";
  if (s.funnel.empty()) out += "  no stage was tried\n";
  else add("  %-8s %6s %6s %8s\n", "stage", "tries", "clears", "cleared");
  for (const auto& [stage, f] : s.funnel)
    add("  %-8d %6ld %6ld %8s\n", stage, f.tries, f.clears, Percent(f.clears, f.tries).c_str());

  out += "\nRetention days (tries and clears sent on day N after the first open)\n";
  if (s.retentionDays.empty()) out += "  none\n";
  for (const auto& [day, count] : s.retentionDays) add("  Day %-4d %6ld events\n", day, count);

  out += "\nAds by format\n";
  if (s.adsByFormat.empty()) out += "  none\n";
  else
    add("  %-13s %8s %6s %8s %7s %11s %8s %6s %10s\n", "format", "requests", "fills", "no fill", "fill", "impressions",
        "failed", "clicks", "revenue");
  // The widths repeat those of the heading and must change with them. The fill share is taken of
  // answered loads, not of requests, since a banner is requested once but can fill again: 4 fills
  // and 1 no fill give "80 %" even for one request.
  for (const auto& [format, c] : s.adsByFormat)
    add("  %-13s %8ld %6ld %8ld %7s %11ld %8ld %6ld %10s\n", format.c_str(), c.requests, c.fills, c.noFills,
        Percent(c.fills, c.fills + c.noFills).c_str(), c.impressions, c.displayFailures, c.clicks, Money(c.revenue).c_str());

  out += "\nAds by network\n";
  if (s.adsByNetwork.empty()) out += "  none\n";
  else add("  %-20s %6s %11s %6s %10s\n", "network", "fills", "impressions", "clicks", "revenue");
  for (const auto& [network, c] : s.adsByNetwork)
    add("  %-20s %6ld %11ld %6ld %10s\n", network.c_str(), c.fills, c.impressions, c.clicks, Money(c.revenue).c_str());

  out += "\nImpressions and revenue by placement (analytics ad_impression)\n";
  if (s.revenueByPlacement.empty()) out += "  none\n";
  for (const auto& [placement, r] : s.revenueByPlacement)
    add("  %-20s %6ld impressions %10s\n", placement.c_str(), r.impressions, Money(r.revenue).c_str());
  return out;
}

// Keys added here keep the order in which they are assigned.
nlohmann::ordered_json TrafficJson(const TrafficSummary& s) {
  nlohmann::ordered_json j;
  j["files"] = nlohmann::ordered_json::array();
  for (const auto& f : s.files)
    j["files"].push_back({{"name", f.name}, {"present", f.present}, {"lines", f.lines}, {"skipped", f.skipped},
                          {"problem", f.problem}});
  // Only the number of users goes out, not their ids.
  j["users"] = s.users.size();
  j["attributedUsers"] = s.attributedUsers.size();
  j["analyticsEvents"] = s.analyticsEvents;
  // Created up front so that an empty funnel is still written as [].
  j["funnel"] = nlohmann::ordered_json::array();
  for (const auto& [stage, f] : s.funnel) j["funnel"].push_back({{"stage", stage}, {"tries", f.tries}, {"clears", f.clears}});
  j["retentionDays"] = nlohmann::ordered_json::array();
  for (const auto& [day, count] : s.retentionDays) j["retentionDays"].push_back({{"day", day}, {"events", count}});
  // This key, like the three after it, appears only once its map has an entry, so a reader must
  // allow for its absence.
  for (const auto& [format, c] : s.adsByFormat) j["adsByFormat"][format] = AdJson(c);
  for (const auto& [network, c] : s.adsByNetwork) j["adsByNetwork"][network] = AdJson(c);
  for (const auto& [placement, r] : s.revenueByPlacement)
    j["revenueByPlacement"][placement] = {{"impressions", r.impressions}, {"revenue", r.revenue}};
  // The text report has no such table; revenue by network from analytics is found only here.
  for (const auto& [network, r] : s.revenueByNetwork)
    j["revenueByNetwork"][network] = {{"impressions", r.impressions}, {"revenue", r.revenue}};
  return j;
}

}  // namespace gl::app
