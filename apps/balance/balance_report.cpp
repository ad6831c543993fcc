/*
 * Turns played runs into JSON lines, CSV text and an HTML page of SVG plots and tables, all
 * returned as strings for the caller to write. JsonRow settles the shape of a row, and CsvRows
 * parses its output so that both files carry the same fields. ReportPage first builds a Table,
 * which parses the runs once and groups them by skill and stage, and the plots and stage tables
 * then ask it for clear rates and spreads. A run that failed has no JSON to parse: Table and
 * CsvRows skip such runs, while JsonRow expects its caller to have done so.
 */
#include "apps/balance/balance_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace gl::app {

namespace {

using Json = nlohmann::ordered_json;

// A string is taken as it is, because dump() would put it in JSON quotes; other values keep their
// JSON spelling.
std::string Cell(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// Works on one input character at a time, so the ampersands it adds are not escaped again, and the
// bytes of UTF-8 text pass through unchanged.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Number(double v, int decimals = 2) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  std::string s = text;
  // Without a decimal point the zeros count: 100 printed with no decimals must not shrink to "1".
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

// The measures plotted per stage, as read from a row.
struct Measure {
  // The key looked up in a run's JSON object; rows without it, or with a value that is not a
  // number, add nothing to the plot.
  const char* field;
  const char* title;
  // Decimals on the axis labels; the hover text of a point shows one more.
  int decimals;
};
// Each entry here gives one plot on the page. The columns of StageTable are spelled out
// separately, so a new measure has to be added there as well to appear in the tables.
constexpr Measure kMeasures[] = {
    {"power", "Hero's power at the end of the run", 0},
    {"multiplier", "Score multiplier (the block the boss landed on)", 1},
    {"finalScore", "Final score", 0},
    {"starFill", "Star fill (0 to 1)", 2},
    {"gameSeconds", "Time of the stage, seconds of game time", 1},
};

// The lowest, median and highest of a set of values. When any is false there were no values, and
// the zeros are not measurements.
struct Spread {
  double lo = 0, mid = 0, hi = 0;
  bool any = false;
};

// Takes its own copy because finding the median needs the values sorted.
Spread SpreadOf(std::vector<double> v) {
  Spread s;
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  s.any = true;
  s.lo = v.front();
  s.hi = v.back();
  const std::size_t n = v.size();
  // An even count averages the two middle values: for 1, 2, 4, 9 that is (2 + 4) / 2 = 3. An odd
  // count takes the middle one.
  s.mid = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  return s;
}

// Every run's fields, by skill and stage.
struct Table {
  // A skill's position here is also its index into rows, so the two must stay in step.
  std::vector<std::string> skills;
  int first = 1, last = 1;
  // [skill][stage - first] -> the rows of that stage, one per seed
  std::vector<std::vector<std::vector<Json>>> rows;

  Table(const std::vector<StageRun>& runs, const BalanceSummary& s)
      : skills(s.skills), first(s.firstStage), last(s.lastStage) {
    // Every skill and stage gets a list up front, even if it stays empty, so At can index without
    // a lookup. Stages 10 to 12 make three lists, with stage 10 at index 0.
    rows.assign(skills.size(), std::vector<std::vector<Json>>(static_cast<std::size_t>(last - first + 1)));
    for (const StageRun& r : runs) {
      // The test for success must come before the parse, as a failed run's json is empty and
      // parsing it would throw. The stage test keeps the index below within the list.
      if (!r.ok() || r.stage < first || r.stage > last) continue;
      const auto k = std::find(skills.begin(), skills.end(), r.skill);
      if (k == skills.end()) continue;
      rows[static_cast<std::size_t>(k - skills.begin())][static_cast<std::size_t>(r.stage - first)].push_back(
          Json::parse(r.json));
    }
  }
  // Does no range check: skill must be an index into skills, and stage must lie from first to
  // last.
  const std::vector<Json>& At(std::size_t skill, int stage) const {
    return rows[skill][static_cast<std::size_t>(stage - first)];
  }
  // Gives 0 both for a stage nobody cleared and for one without rows, so a caller that must tell
  // them apart asks At whether the list is empty. Each row has to carry "result", since reading a
  // key of a const object requires it to exist.
  double ClearRate(std::size_t skill, int stage) const {
    const auto& r = At(skill, stage);
    if (r.empty()) return 0;
    return static_cast<double>(std::count_if(r.begin(), r.end(), [](const Json& j) { return j["result"] == "clear"; })) /
           static_cast<double>(r.size());
  }
  Spread SpreadAt(std::size_t skill, int stage, const char* field) const {
    std::vector<double> v;
    for (const Json& j : At(skill, stage))
      if (j.contains(field) && j[field].is_number()) v.push_back(j[field].get<double>());
    return SpreadOf(v);
  }
  // Over every skill's rows of a stage.
  Spread AllAt(int stage, const char* field) const {
    // Gathers the raw values of all skills before taking the spread, so mid is the median over
    // every run and not a median of the skills' medians.
    std::vector<double> v;
    for (std::size_t k = 0; k < skills.size(); ++k)
      for (const Json& j : At(k, stage))
        if (j.contains(field) && j[field].is_number()) v.push_back(j[field].get<double>());
    return SpreadOf(v);
  }
  // Counts runs and not skills, so a skill with more finished runs weighs more: 9 clears in 10
  // runs and 0 in 5 give 9 / 15 = 0.6.
  double AllClearRate(int stage) const {
    double runs = 0, clears = 0;
    for (std::size_t k = 0; k < skills.size(); ++k)
      for (const Json& j : At(k, stage)) {
        runs += 1;
        clears += j["result"] == "clear" ? 1 : 0;
      }
    return runs > 0 ? clears / runs : 0;
  }
};

// Plots and legend both take their colours from here, which keeps them matched. A name not listed
// gets the last colour, as "autopilot" does.
const char* ColourOf(const std::string& skill) {
  if (skill == "weak") return "#d9480f";
  if (skill == "fair") return "#e8a200";
  if (skill == "strong") return "#2f9e44";
  return "#1c7ed6";
}

// A rounded step for axis ticks: 1, 2 or 5 times a power of ten.
double NiceStep(double range, int ticks) {
  // For a range of 7 and 5 ticks the raw step is 1.4 and the power is 1, so the first multiple
  // that is large enough is 2. The range must be above zero for the logarithm.
  const double raw = range / ticks;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * power >= raw) return m * power;
  // Reached only if rounding leaves ten times the power just below the raw step.
  return 10 * power;
}

// One plot: stages across, the measure up; per skill a band from the lowest to the highest
// seed's value and a line through the medians (a clear rate is one value per stage).
std::string Plot(const Table& t, const std::string& title, const std::function<Spread(std::size_t, int)>& at,
                 int decimals, bool unitRange) {
  constexpr double W = 760, H = 260, L = 56, R = 16, T = 30, B = 34;
  // A share starts at 1, so its axis shows the full scale even when every value is low; other
  // measures grow from 0 to their highest value.
  double top = unitRange ? 1 : 0;
  for (std::size_t k = 0; k < t.skills.size(); ++k)
    for (int s = t.first; s <= t.last; ++s)
      if (const Spread sp = at(k, s); sp.any) top = std::max(top, sp.hi);
  // With no data, or nothing above zero, the axis still needs a positive top: NiceStep takes its
  // logarithm and Y divides by it.
  if (top <= 0) top = 1;
  const double step = NiceStep(top, 5);
  // Rounds up to a whole number of steps so the highest gridline lies at or above the data: a
  // highest value of 7 with step 2 gives 8.
  top = std::ceil(top / step) * step;
  const int stages = t.last - t.first + 1;
  auto X = [&](int stage) {
    // A single stage is drawn in the middle, since spacing by stages - 1 would divide by zero.
    return stages == 1 ? L + (W - L - R) / 2 : L + (W - L - R) * (stage - t.first) / static_cast<double>(stages - 1);
  };
  // SVG counts y downwards, so the value is turned over: 0 lands at 226, the bottom of the plot
  // area, and top at 30.
  auto Y = [&](double v) { return T + (H - T - B) * (1 - v / top); };
  std::ostringstream svg;
  svg << "<figure><svg viewBox=\"0 0 " << W << ' ' << H << "\" role=\"img\">"
      << "<title>" << Escape(title) << "</title>"
      << "<text x=\"" << L << "\" y=\"18\" class=\"t\">" << Escape(title) << "</text>";
  // Adding step again and again gathers rounding error, so half a step of slack makes sure the top
  // gridline is drawn.
  for (double v = 0; v <= top + step / 2; v += step) {
    // A whole-number measure still gets two decimals on its labels when the step is below 1, or
    // neighbouring ticks would round to the same number.
    svg << "<line x1=\"" << L << "\" x2=\"" << W - R << "\" y1=\"" << Y(v) << "\" y2=\"" << Y(v)
        << "\" class=\"g\"/><text x=\"" << L - 6 << "\" y=\"" << Y(v) + 4 << "\" class=\"y\">"
        << Number(v, decimals > 0 ? decimals : (step < 1 ? 2 : 0)) << "</text>";
  }
  for (int s = t.first; s <= t.last; ++s)
    if (s == t.first || s == t.last || s % 5 == 0)
      svg << "<text x=\"" << X(s) << "\" y=\"" << H - B + 16 << "\" class=\"x\">" << s << "</text>";
  svg << "<text x=\"" << (L + W - R) / 2 << "\" y=\"" << H - 4 << "\" class=\"x\">stage</text>";
  for (std::size_t k = 0; k < t.skills.size(); ++k) {
    const char* colour = ColourOf(t.skills[k]);
    std::ostringstream upper, lower, middle;
    bool banded = false;
    for (int s = t.first; s <= t.last; ++s) {
      const Spread sp = at(k, s);
      // A stage without values adds no point, so the line runs straight from its neighbour on one
      // side to the one on the other.
      if (!sp.any) continue;
      upper << X(s) << ',' << Y(sp.hi) << ' ';
      middle << X(s) << ',' << Y(sp.mid) << ' ';
      banded = banded || sp.hi > sp.lo;
    }
    // The lower edge is walked backwards so that, joined to the upper edge, the points go once
    // around the band without crossing.
    for (int s = t.last; s >= t.first; --s)
      if (const Spread sp = at(k, s); sp.any) lower << X(s) << ',' << Y(sp.lo) << ' ';
    // When lowest and highest agree at every stage, as they do for the clear rate, there is no
    // area to fill.
    if (banded)
      svg << "<polygon points=\"" << upper.str() << lower.str() << "\" fill=\"" << colour
          << "\" fill-opacity=\"0.1\" stroke=\"none\"/>";
    svg << "<polyline points=\"" << middle.str() << "\" fill=\"none\" stroke=\"" << colour
        << "\" stroke-width=\"2\"/>";
    // The dots carry the hover text, and they are what shows when only one stage has values,
    // because a line through a single point draws nothing.
    for (int s = t.first; s <= t.last; ++s)
      if (const Spread sp = at(k, s); sp.any)
        svg << "<circle cx=\"" << X(s) << "\" cy=\"" << Y(sp.mid) << "\" r=\"2.5\" fill=\"" << colour
            << "\"><title>" << Escape(t.skills[k]) << ", stage " << s << ": " << Number(sp.mid, decimals + 1)
            << (sp.hi > sp.lo ? " (" + Number(sp.lo, decimals + 1) + " to " + Number(sp.hi, decimals + 1) + ")" : "")
            << "</title></circle>";
  }
  svg << "</svg></figure>\n";
  return svg.str();
}

std::string Legend(const Table& t) {
  std::ostringstream out;
  out << "<p class=\"legend\">";
  for (const std::string& k : t.skills)
    out << "<span><i style=\"background:" << ColourOf(k) << "\"></i>" << Escape(k) << "</span>";
  out << " &nbsp;line: median over seeds; band: lowest to highest seed</p>\n";
  return out.str();
}

// Lists the stages in the order given. The clear rate has a column per skill, while the medians
// are taken over the runs of all skills together.
std::string StageTable(const Table& t, const std::vector<int>& stages, const std::string& caption) {
  std::ostringstream out;
  out << "<table><caption>" << Escape(caption) << "</caption><tr><th>stage</th>";
  for (const std::string& k : t.skills) out << "<th>clear rate, " << Escape(k) << "</th>";
  out << "<th>median power</th><th>median multiplier</th><th>median final score</th><th>median star fill</th>"
         "<th>median time, s</th></tr>\n";
  for (int s : stages) {
    out << "<tr><td>" << s << "</td>";
    for (std::size_t k = 0; k < t.skills.size(); ++k)
      out << "<td>" << Number(100 * t.ClearRate(k, s), 0) << " %</td>";
    out << "<td>" << Number(t.AllAt(s, "power").mid, 1) << "</td><td>" << Number(t.AllAt(s, "multiplier").mid, 1)
        << "</td><td>" << Number(t.AllAt(s, "finalScore").mid, 0) << "</td><td>"
        << Number(t.AllAt(s, "starFill").mid, 3) << "</td><td>" << Number(t.AllAt(s, "gameSeconds").mid, 1)
        << "</td></tr>\n";
  }
  out << "</table>\n";
  return out.str();
}

}  // namespace

// The run must have succeeded and its json must be an object. The ordered JSON type keeps keys in
// the order they were added, which puts the two new ones after the run's own.
std::string JsonRow(const StageRun& run) {
  Json row = Json::parse(run.json);
  row["seed"] = run.seed;
  row["skill"] = run.skill;
  return row.dump();
}

// The header comes from the first finished run and the later rows are written in their own key
// order, so the columns line up only while every run prints the same fields in the same order.
// With no finished run the text is empty.
std::string CsvRows(const std::vector<StageRun>& runs) {
  std::string out;
  bool header = false;
  for (const StageRun& run : runs) {
    if (!run.ok()) continue;
    const Json row = Json::parse(JsonRow(run));
    if (!header) {
      for (auto it = row.begin(); it != row.end(); ++it) out += (it == row.begin() ? "" : ",") + it.key();
      out += '\n';
      header = true;
    }
    for (auto it = row.begin(); it != row.end(); ++it) out += (it == row.begin() ? "" : ",") + Cell(it.value());
    out += '\n';
  }
  return out;
}

std::string ReportPage(const std::vector<StageRun>& runs, const BalanceSummary& s) {
  const Table t(runs, s);
  std::size_t played = 0, failedRuns = 0;
  for (const StageRun& r : runs) (r.ok() ? played : failedRuns) += 1;
  std::ostringstream page;
  page << "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
          "<title>Gauntlane balance: stages "
       << s.firstStage << " to " << s.lastStage << "</title><style>"
       << "body{font:14px/1.45 system-ui,sans-serif;margin:24px auto;max-width:800px;color:#222;padding:0 12px}"
          "h1{font-size:22px}h2{font-size:17px;margin-top:28px}figure{margin:10px 0}svg{width:100%;height:auto}"
          ".t{font-size:14px;font-weight:600}.g{stroke:#e3e3e3}.x{font-size:11px;text-anchor:middle;fill:#555}"
          ".y{font-size:11px;text-anchor:end;fill:#555}table{border-collapse:collapse;margin:12px 0;width:100%}"
          "td,th{border-bottom:1px solid #ddd;padding:3px 6px;text-align:right}caption{text-align:left;"
          "font-weight:600;padding:6px 0}.legend span{margin-right:14px}.legend i{display:inline-block;width:12px;"
          "height:12px;margin-right:4px;vertical-align:-1px}"
       << "</style></head><body>\n<h1>Gauntlane balance</h1>\n<p>Stages " << s.firstStage << " to " << s.lastStage
       << ", seeds " << s.firstSeed << " to " << s.lastSeed << ", played headless by the autopilot at "
       << t.skills.size() << (t.skills.size() == 1 ? " skill level" : " skill levels") << ": " << played
       << " runs";
  if (failedRuns > 0) page << ", <strong>" << failedRuns << " runs that did not finish</strong> (left out)";
  page << ". Each run starts its stage on a fresh store, as <code>gauntlane play --headless --autoplay --stage N "
          "--stages 1 --json --seed S</code> does.</p>\n"
       << Legend(t);

  page << "<h2>How often each stage is cleared</h2>\n"
       << Plot(
              t, "Clear rate (share of seeds that clear the stage)",
              [&](std::size_t k, int stage) {
                // A clear rate is one number per stage, so all three values are equal. Whether
                // there is a point at all is asked of the rows, because a rate of 0 is a real
                // result.
                Spread sp;
                sp.any = !t.At(k, stage).empty();
                sp.lo = sp.mid = sp.hi = t.ClearRate(k, stage);
                return sp;
              },
              2, true);
  page << "<h2>What a run gives</h2>\n";
  for (const Measure& m : kMeasures)
    page << Plot(
        t, m.title, [&](std::size_t k, int stage) { return t.SpreadAt(k, stage, m.field); }, m.decimals,
        std::string(m.field) == "starFill");

  // Hardest first: the lowest clear rate, then the lowest star fill.
  std::vector<int> order;
  for (int stage = s.firstStage; stage <= s.lastStage; ++stage) order.push_back(stage);
  // Being stable, the sort leaves stages that tie on both measures in ascending order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const double ca = t.AllClearRate(a), cb = t.AllClearRate(b);
    if (ca != cb) return ca < cb;
    return t.AllAt(a, "starFill").mid < t.AllAt(b, "starFill").mid;
  });
  // Half the stages rounded up, eight at most: 55 stages show 8 in each table, and 5 show 3, so
  // the middle one appears in both.
  const std::size_t shown = std::min<std::size_t>(8, (order.size() + 1) / 2);
  page << "<h2>The hardest and the easiest stages</h2>\n"
       << StageTable(t, std::vector<int>(order.begin(), order.begin() + static_cast<long>(shown)),
                     "Hardest: the lowest clear rate over every skill level, then the lowest star fill")
       << StageTable(t, std::vector<int>(order.rbegin(), order.rbegin() + static_cast<long>(shown)),
                     "Easiest: the highest clear rate, then the highest star fill");
  // The links are relative, so the page has to stay in the same folder as the two files.
  page << "<p>The rows behind this page: <a href=\"runs.csv\">runs.csv</a> and <a href=\"runs.jsonl\">runs.jsonl</a>."
          "</p>\n</body></html>\n";
  return page.str();
}

}  // namespace gl::app
