// gauntlane traffic: what the simulated ad, analytics and attribution SDKs would have sent from
// a data folder, summed up.
#include <cstdio>

#include "apps/commands.h"
#include "apps/traffic/traffic_summary.h"

namespace gl::app {

// Options are taken out of `args` before the leftover check, so anything still there is unknown
// and exits 2.
int RunTraffic(Args& args) {
  if (TakeHelp(args)) {
    std::puts(
        "usage: gauntlane traffic [--data-dir DIR] [--json]\n"
        "\n"
        "Reads what the simulated SDKs recorded in the data folder (ads.jsonl, analytics.jsonl,\n"
        "attribution.jsonl) and prints a summary: analytics events by name, the stage funnel\n"
        "(tries against clears per stage), the retention days the events were sent on, and the\n"
        "ads' requests, fills, impressions, clicks and revenue by format, by network and by\n"
        "placement. --json prints the same as one JSON object, for tools.\n"
        "Exits 1 when the folder holds none of the files.");
    return 0;
  }
  const bool json = TakeFlag(args, "--json");
  const std::filesystem::path dataDir = DataDir(args);
  if (!args.empty()) {
    std::fprintf(stderr, "gauntlane: traffic does not know \"%s\" (see gauntlane traffic --help)\n", args[0].c_str());
    return 2;
  }
  const TrafficSummary summary = ReadTraffic(dataDir);
  // A file that is there but empty or unreadable still counts, so its state is told in the summary
  // with exit 0, not here.
  if (!summary.anything()) {
    std::fprintf(stderr,
                 "gauntlane: %s holds no SDK traffic (no ads.jsonl, analytics.jsonl or attribution.jsonl); "
                 "play a stage with this data folder first\n",
                 dataDir.string().c_str());
    return 1;
  }
  // dump() ends without a newline, while the text report brings its own.
  const std::string text = json ? TrafficJson(summary).dump(2) + "\n" : TrafficText(summary);
  // stdout is buffered, so a full disk may show only at the flush; without that check the command
  // could exit 0 with its output lost.
  if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    std::perror("gauntlane: standard output");
    return 1;
  }
  return 0;
}

}  // namespace gl::app
