#pragma once
// What the simulated SDKs recorded in a data folder (ads.jsonl, analytics.jsonl,
// attribution.jsonl), summed up as a publisher reads it: analytics events by name, the stage
// funnel (tries against clears), the retention days the events were sent on, and the ads'
// requests, fills, impressions and revenue by format, network and placement.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gl::app {

struct AdCounts {
  long requests = 0, fills = 0, noFills = 0, shows = 0, impressions = 0, displayFailures = 0, clicks = 0,
       rewards = 0;
  double revenue = 0;
};

struct RevenueCounts {
  long impressions = 0;
  double revenue = 0;
};

struct StageFunnel {
  long tries = 0, clears = 0;
};

struct TrafficSummary {
  // What was read, per file: lines taken and lines that were not a JSON object (skipped).
  struct FileRead {
    std::string name;
    bool present = false;
    long lines = 0, skipped = 0;
    std::string problem;  // why the file could not be read at all
  };
  std::vector<FileRead> files;

  std::map<std::string, long> analyticsEvents;  // by event name
  std::map<int, StageFunnel> funnel;            // by stage number
  std::map<int, long> retentionDays;            // "Day N" -> events sent on that day
  std::vector<std::string> users;               // analytics user ids, in the order first seen
  std::vector<std::string> attributedUsers;     // custom user ids given to attribution
  std::map<std::string, AdCounts> adsByFormat;  // interstitial, rewarded, banner
  std::map<std::string, AdCounts> adsByNetwork;
  // From the analytics "ad_impression" events, which name the placement.
  std::map<std::string, RevenueCounts> revenueByPlacement;
  std::map<std::string, RevenueCounts> revenueByNetwork;

  bool anything() const;
};

// Reads the traffic files of `dataDir`; a missing file is told in `files`, not an error.
TrafficSummary ReadTraffic(const std::filesystem::path& dataDir);
std::string TrafficText(const TrafficSummary& summary);
nlohmann::ordered_json TrafficJson(const TrafficSummary& summary);

}  // namespace gl::app
