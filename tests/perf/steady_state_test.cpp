// A stage played through, frame by frame under the counting allocator: after its first
// second no frame may allocate, but for the frames in which the game copies a template on
// purpose: a one-off effect, a fever aura, a head piece, a corner's block holder (named
// below by the fields that hold their templates), and the effects of the first weapon the
// stage offers, whose pools the game fills as they are first needed. A frame that allocates
// without making such a copy, or while making any other (a pool that ran dry), fails, named
// by its frame, its allocations and the objects it made.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "bench/stage_run.h"
#include "bench/stage_sources.h"
#include "hero/hero_data_system.h"
#include "hero/heros.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "pools/pool_manager.h"
#include "support/alloc_counter.h"

namespace gl {
namespace {

using bench::StageRun;

// The template copies the game makes on purpose, by component type and field.
struct CopySource {
  std::string_view type;
  std::string_view field;
};
constexpr CopySource kOnPurpose[] = {
    // the director's one-off effects, the finishers' skills and the turning pivot
    {"MainSystem", "slamEffect"},      {"MainSystem", "midderEffect"},    {"MainSystem", "thunderStorm"},
    {"MainSystem", "characterEffect"}, {"MainSystem", "berserkerSkill"},
    {"MainSystem", "impact"},          {"MainSystem", "levelUpEffect"},   {"MainSystem", "musleSkill"},
    {"MainSystem", "stomp"},           {"MainSystem", "damageField"},     {"MainSystem", "_damageField"},
    {"MainSystem", "rotater"},
    // the hero's fever aura and head pieces (the intro's and the level-2 change's)
    {"PlayerController", "feverEffect"}, {"PlayerController", "head"},
    // the power burst's blasts and a corner's block holder
    {"EffectController", "effect"},    {"RotateSwitch", "rotater"},
};

// Collects the names of the objects the listed template fields refer to.
class TemplateNames final : public FieldVisitor {
 public:
  explicit TemplateNames(std::string_view type) : type_(type) {}
  std::set<std::string, std::less<>> names;

  void Visit(std::string_view, bool&) override {}
  void Visit(std::string_view, int32_t&) override {}
  void Visit(std::string_view, float&) override {}
  void Visit(std::string_view, std::string&) override {}
  void Visit(std::string_view, Vec2&) override {}
  void Visit(std::string_view, Vec3&) override {}
  void Visit(std::string_view, Quat&) override {}
  void Visit(std::string_view, Color&) override {}
  void VisitList(std::string_view, ListAccess&) override {}
  void VisitStruct(std::string_view, StructAccess&) override {}
  void VisitRef(std::string_view name, RefAccess& ref) override {
    for (const CopySource& s : kOnPurpose)
      if (s.type == type_ && s.field == name && ref.kind() == RefKind::GameObject)
        if (const auto* o = dynamic_cast<const GameObject*>(ref.Get())) names.insert(o->name());
  }

 private:
  std::string_view type_;
};

std::set<std::string, std::less<>> OnPurposeCopies() {
  std::set<std::string, std::less<>> all;
  ForEachLoadedObject([&](GameObject& o) {
    for (const auto& c : o.components()) {
      TemplateNames visit(c->typeName());
      c->Fields(visit);
      all.insert(visit.names.begin(), visit.names.end());
    }
    return false;
  });
  return all;
}

uint64_t Key(const Object& o) { return (static_cast<uint64_t>(o.slot()) << 32) | o.generation(); }

std::unordered_set<uint64_t> LiveObjects() {
  std::unordered_set<uint64_t> ids;
  ForEachLoadedObject([&](GameObject& o) {
    ids.insert(Key(o));
    return false;
  });
  return ids;
}

// The roots of what a frame made: new objects whose parent is not new.
std::vector<std::string> NewRoots(const std::unordered_set<uint64_t>& before) {
  std::vector<std::string> roots;
  ForEachLoadedObject([&](GameObject& o) {
    if (before.contains(Key(o))) return false;
    const Transform* parent = o.transform().parent();
    if (!parent || before.contains(Key(parent->gameObject()))) roots.push_back(o.name());
    return false;
  });
  return roots;
}

// The effect pools a stage leaves to be filled on demand: those of the first weapon it
// offers (and, on a stage without a roster, of every hero type). Their copies are made by a
// probe load of the same stage and seed, and known by name.
std::set<std::string, std::less<>> OnDemandPoolCopies(const bench::StageSource& source) {
  std::set<std::string, std::less<>> names;
  StageRun probe(source);
  if (!probe.Load() || !PoolManager::inst) return names;
  const HeroDataSystem* roster = HeroDataSystem::inst;
  for (int type = 0; type < kHeroTypeCount; ++type) {
    bool filled = false;
    if (roster)
      for (std::size_t i = 1; i < roster->itemNums.size(); ++i) filled = filled || roster->itemNums[i] == type;
    if (filled) continue;
    const std::unordered_set<uint64_t> before = LiveObjects();
    PoolManager::inst->InitializeHero(type);
    for (std::string& name : NewRoots(before)) names.insert(std::move(name));
  }
  return names;
}

struct Outcome {
  std::vector<std::string> faults;  // frames that allocated without an on-purpose copy
  int copyFrames = 0;               // frames excused by one
  int frames = 0;
  bool sawSlowMotion = false;
  bool sawFever = false;
  bool sawBossFlight = false;
  bool cleared = false;
};

Outcome PlayCounting(const bench::StageSource& source, int maxFrames) {
  Outcome out;
  const auto onDemand = OnDemandPoolCopies(source);
  StageRun run(source);
  if (!run.Load()) {
    out.faults.push_back("the stage did not load");
    return out;
  }
  run.StartRun();
  run.PlayFor(1.0);
  const auto onPurpose = OnPurposeCopies();
  for (; out.frames < maxFrames && !run.Ended(); ++out.frames) {
    const std::unordered_set<uint64_t> before = LiveObjects();
    std::size_t allocations = 0;
    {
      testing::AllocationCounter counter;
      run.Step();
      allocations = counter.count();
    }
    out.sawSlowMotion |= run.In(StageRun::Phase::SlowMotion);
    out.sawFever |= run.In(StageRun::Phase::Fever);
    out.sawBossFlight |= run.In(StageRun::Phase::BossFlight);
    if (allocations == 0) continue;
    const std::vector<std::string> made = NewRoots(before);
    bool excused = !made.empty();
    for (const std::string& name : made) excused = excused && (onPurpose.contains(name) || onDemand.contains(name));
    if (excused) {
      ++out.copyFrames;
      continue;
    }
    std::ostringstream fault;
    fault << "frame " << out.frames << " (" << run.world().time() << " s): " << allocations << " allocations, made [";
    for (const std::string& name : made) fault << " \"" << name << "\"";
    fault << " ]";
    out.faults.push_back(fault.str());
  }
  out.cleared = run.Cleared();
  return out;
}

std::string Listed(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size() && i < 20; ++i) text += "\n  " + lines[i];
  if (lines.size() > 20) text += "\n  ... and " + std::to_string(lines.size() - 20) + " more";
  return text;
}

TEST(SteadyState, TheRunThroughTheGatesSlowMotionAndFeverMakesNoHeapAllocation) {
  // To the gates at 1.5 s, slow motion until the gate half a game second later, fever
  // 1.5 s after it, and fever well under way.
  const Outcome o = PlayCounting(bench::BenchStages().run, 60 * 15);
  EXPECT_TRUE(o.faults.empty()) << Listed(o.faults);
  EXPECT_TRUE(o.sawSlowMotion);
  EXPECT_TRUE(o.sawFever);
}

TEST(SteadyState, TheBossArenaToTheClearMakesNoHeapAllocation) {
  const Outcome o = PlayCounting(bench::BenchStages().arena, StageRun::kMaxStageFrames);
  EXPECT_TRUE(o.faults.empty()) << Listed(o.faults);
  EXPECT_TRUE(o.sawBossFlight);
  EXPECT_TRUE(o.cleared);
}

}  // namespace
}  // namespace gl
