/*
 * Turns one line of semicolon-separated entries into a checked StageDescription. The first word of
 * an entry picks the field, and small strict converters read the remaining words into a local
 * description. Only after the whole line is read does Check compare the places with one another,
 * so entries with different keys may come in any order. The caller's description is replaced when
 * reading and checking both succeed; otherwise the error text names the stage and the reason.
 */
#include "content/stage_description.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/float_chars.h"

namespace gl::content {

namespace {

// The minion pool holds 38; with two middle bosses the first block must fill it, or the
// second block's first minions would be placed under the first boss and swept with it.
constexpr int kMinionPool = 38;
constexpr float kMinCornerGap = 25;

// Splits on whitespace, so extra spaces around or between words don't matter. A blank entry gives
// an empty list, which the parser uses to skip it.
std::vector<std::string> Words(std::string_view entry) {
  std::vector<std::string> words;
  std::istringstream in{std::string(entry)};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The whole text must be consumed, so a number followed by a stray letter is refused instead of
// being cut short.
bool Number(const std::string& text, float& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = FloatFromChars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// Refuses signs, trailing characters and values that overflow an int. The output may already be
// written when this returns false, for example 12 from "12m", so callers must drop it on failure.
bool Whole(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && out >= 0;
}

// "a:b:c" -> numbers.
bool Numbers(const std::string& text, std::vector<float>& out) {
  // Clears first because the parser reuses one vector for several words. For "120:38" the first
  // pass reads "120" and moves start to 4; the second finds no colon, reads "38" to the end of the
  // text and returns.
  out.clear();
  std::size_t start = 0;
  for (;;) {
    const std::size_t colon = text.find(':', start);
    float v = 0;
    if (!Number(text.substr(start, colon - start), v)) return false;
    out.push_back(v);
    if (colon == std::string::npos) return true;
    start = colon + 1;
  }
}

bool KnownTrap(const std::string& kind) {
  return kind == "fire" || kind == "damage" || kind == "stone" || kind == "missile" || kind == "saw" ||
         kind == "mover";
}

// Returns the first problem found, or an empty string when the description holds together. The
// order matters: later ranges are measured from the length and gate accepted here.
std::string Check(const StageDescription& d) {
  if (d.length < 100) return "length: a stage runs at least 100 m";
  // At the shortest length, 100, this leaves 40 to 50, so a valid gate place exists for every
  // accepted length.
  if (d.gate < 40 || d.gate > d.length - 50) return "gate: between 40 m and 50 m before the arena";
  if (d.pickups < 6) return "pickups: at least 6 items before the gates, so power can stand at 10";
  if (d.midBosses.empty() || d.midBosses.size() > 2) return "midboss: one or two";
  if (d.midBosses.size() == 2 && d.midBosses[0].minions != kMinionPool)
    return "midboss: with two, the first holds " + std::to_string(kMinionPool) + " minions";
  float last = d.gate;
  for (const MidBoss& m : d.midBosses) {
    if (m.minions < 1 || m.minions > kMinionPool) return "midboss: 1 to 38 minions";
    if (m.at < d.gate + 20 || m.at > d.length - 25 || m.at < last) return "midboss: in order, after the gates";
    // The next boss must stand at least 12 m further on. With the gate at 60 and the length 200, a
    // first boss may stand from 80 to 175; one at 90 puts the second at 102 or later.
    last = m.at + 12;
  }
  float previous = d.gate + 10;
  for (const Corner& c : d.corners) {
    if (c.at < previous + (previous == d.gate + 10 ? 0 : kMinCornerGap) || c.at > d.length - 30)
      return "corners: in order, 25 m apart, after the gates and before the arena";
    previous = c.at;
  }
  if (d.fork >= 0) {
    // Without corners the gate takes their place, so a gate at 60 allows a fork from 80. A
    // negative fork skips this check.
    const float lastCorner = d.corners.empty() ? d.gate : d.corners.back().at;
    if (d.fork < lastCorner + 20 || d.fork > d.length - 45) return "fork: after the last corner, 45 m before the arena";
  }
  if (d.slowTurn && d.corners.empty()) return "slowturn: needs a corner";
  if (d.traps > 0 && d.trapKinds.empty()) return "traps: name the kinds";
  // Kinds are checked even when the trap count is zero.
  for (const std::string& k : d.trapKinds)
    if (!KnownTrap(k)) return "traps: unknown kind \"" + k + "\"";
  return {};
}

}  // namespace

bool ParseStageDescription(int number, std::string_view line, StageDescription& out, std::string& error) {
  // Filled locally so that a failure halfway leaves the caller's description as it was.
  StageDescription d;
  d.number = number;
  std::size_t start = 0;
  // The bound includes the line's size because a substring may start there and is simply empty.
  // The last entry sets start one past the size, which ends the loop.
  while (start <= line.size()) {
    std::size_t end = line.find(';', start);
    if (end == std::string_view::npos) end = line.size();
    const std::vector<std::string> w = Words(line.substr(start, end - start));
    start = end + 1;
    if (w.empty()) continue;
    const std::string& key = w[0];
    // Returns false so that each branch can report and leave in one statement.
    const auto bad = [&](const std::string& why) {
      error = "stage " + std::to_string(number) + ", \"" + key + "\": " + why;
      return false;
    };
    const auto one = [&](float& v) { return w.size() == 2 && Number(w[1], v); };
    const auto count = [&](int& v) { return w.size() == 2 && Whole(w[1], v); };
    std::vector<float> parts;
    if (key == "length") {
      if (!one(d.length)) return bad("expected a length");
    } else if (key == "gate") {
      if (!one(d.gate)) return bad("expected a place");
    } else if (key == "pickups") {
      if (!count(d.pickups)) return bad("expected a count");
    } else if (key == "early") {
      if (!count(d.early)) return bad("expected a count");
    } else if (key == "hazards") {
      if (!count(d.hazards)) return bad("expected a count");
    } else if (key == "enemies") {
      if (!count(d.enemies)) return bad("expected a count");
    } else if (key == "items") {
      if (!count(d.items)) return bad("expected a count");
    } else if (key == "midboss") {
      for (std::size_t i = 1; i < w.size(); ++i) {
        if (!Numbers(w[i], parts) || parts.size() != 2) return bad("expected place:minions");
        // List entries append, so a repeated key adds to the earlier values, while a repeated
        // single value overwrites the earlier one.
        d.midBosses.push_back({parts[0], static_cast<int>(parts[1])});
      }
    } else if (key == "figure") {
      if (!one(d.figure)) return bad("expected a place");
    } else if (key == "jumps") {
      for (std::size_t i = 1; i < w.size(); ++i) {
        float v = 0;
        if (!Number(w[i], v)) return bad("expected places");
        d.jumps.push_back(v);
      }
    } else if (key == "traps") {
      if (w.size() < 2 || !Whole(w[1], d.traps)) return bad("expected a count and kinds");
      // The size test above makes the offset of 2 valid. A count with no kinds passes here and is
      // left to Check.
      d.trapKinds.assign(w.begin() + 2, w.end());
    } else if (key == "corners") {
      for (std::size_t i = 1; i < w.size(); ++i) {
        const std::string& c = w[i];
        float at = 0;
        // The length test refuses a bare "L" before the number is read. "120L" becomes a left
        // corner at 120.
        if (c.size() < 2 || (c.back() != 'L' && c.back() != 'R') || !Number(c.substr(0, c.size() - 1), at))
          return bad("expected places ending in L or R");
        d.corners.push_back({at, c.back() == 'L'});
      }
    } else if (key == "slowturn") {
      d.slowTurn = true;
    } else if (key == "fork") {
      if (!one(d.fork)) return bad("expected a place");
    } else if (key == "speed") {
      if (w.size() != 2 || !Numbers(w[1], parts) || parts.size() != 4) return bad("expected place:speed:zoom:width");
      d.speeds.push_back({parts[0], parts[1], parts[2], parts[3]});
    } else if (key == "fever") {
      if (!count(d.fever)) return bad("expected a crowd size");
    } else if (key == "buildings") {
      if (!count(d.buildings)) return bad("expected a count");
    } else if (key == "walls") {
      if (!count(d.walls)) return bad("expected a count");
    } else if (key == "bricks") {
      if (!count(d.bricks)) return bad("expected a count");
    } else if (key == "bar") {
      d.bar = true;
    } else if (key == "giant") {
      d.giant = true;
    } else {
      return bad("unknown entry");
    }
  }
  // Runs on omitted entries too, so their default values must also pass.
  if (std::string problem = Check(d); !problem.empty()) {
    error = "stage " + std::to_string(number) + ": " + problem;
    return false;
  }
  out = std::move(d);
  return true;
}

}  // namespace gl::content
