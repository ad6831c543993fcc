// A stage played through by the autopilot, frame by frame under the counting allocator
// (the autopilot's own look at the screen is not counted): after its first second no frame
// may allocate, but for the frames in which the game on purpose
//   - copies a template: a one-off effect, a fever aura, a head piece, a corner's block
//     holder (named below by the fields that hold their templates), or an effect of the
//     first weapon the stage offers, whose pools the game fills as they are first needed;
//   - shows for the first time what it kept hidden for its moment: the fever section's
//     pieces and the arena's score-track blocks, which join the physics world then.
// A frame that allocates otherwise, or while making any other copy (a pool that ran dry),
// fails, named by its frame, its allocations, the copies it made and what it first showed.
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
#include "boss/spawn_system.h"
#include "director/fever_manager.h"
#include "engine/audio/audio_mixer.h"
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

// The hidden objects the game shows on purpose when their moment comes, built into the
// physics world as they first appear: the fever section's pieces (revealed one by one) and
// the arena's score-track blocks (spawned at the arena entry).
std::unordered_set<uint64_t> RevealedOnPurpose() {
  std::unordered_set<uint64_t> ids;
  auto subtree = [&](const Transform& top, auto&& self) -> void {
    ids.insert(Key(top.gameObject()));
    for (const Transform* c : top.children()) self(*c, self);
  };
  ForEachLoadedObject([&](GameObject& o) {
    if (o.GetComponent<FeverManager>())
      for (const Transform* piece : o.transform().children()) subtree(*piece, subtree);
    if (const SpawnSystem* lane = o.GetComponent<SpawnSystem>())
      for (const Ref<GameObject>& block : lane->blocks)
        if (const GameObject* b = block.get()) subtree(b->transform(), subtree);
    return false;
  });
  return ids;
}

struct Outcome {
  std::vector<std::string> faults;  // frames that allocated without an on-purpose copy
  int copyFrames = 0;               // frames excused by one
  int frames = 0;
  bool sawSlowMotion = false;
  bool sawFever = false;
  bool sawBossFlight = false;
  bool cleared = false;
  long sounds = 0;       // sounds started while counted
  int64_t soundFrames = 0;  // frames of sound handed to the output
};

// The speakers of the counted run: takes the mix and keeps only its length.
class CountingOutput final : public AudioOutput {
 public:
  explicit CountingOutput(int64_t& frames) : frames_(frames) {}
  void Write(const int16_t*, int frames) override { frames_ += frames; }

 private:
  int64_t& frames_;
};

Outcome PlayCounting(const bench::StageSource& source) {
  Outcome out;
  const auto onDemand = OnDemandPoolCopies(source);
  StageRun run(source);
  if (!run.Load()) {
    out.faults.push_back("the stage did not load");
    return out;
  }
  // Sound on, mixed and handed over every frame, as in the window.
  AudioMixer& mixer = AudioMixer::Of(run.world());
  mixer.SetOutput(std::make_unique<CountingOutput>(out.soundFrames));
  run.PlayFor(1.0);
  const long soundsBefore = mixer.soundsStarted();
  auto onPurpose = OnPurposeCopies();
  const std::unordered_set<uint64_t> revealed = RevealedOnPurpose();
  std::unordered_set<uint64_t> shown;  // everything that has been active at a frame's end
  ForEachLoadedObject([&](GameObject& o) {
    if (o.activeInHierarchy()) shown.insert(Key(o));
    return false;
  });
  for (; out.frames < StageRun::kMaxStageFrames && !run.Ended(); ++out.frames) {
    // The autopilot is the player, not the game: only the frame is counted.
    run.Drive();
    const std::unordered_set<uint64_t> before = LiveObjects();
    std::size_t allocations = 0;
    {
      testing::AllocationCounter counter;
      run.Frame();
      allocations = counter.count();
    }
    out.sawSlowMotion |= run.In(StageRun::Phase::SlowMotion);
    out.sawFever |= run.In(StageRun::Phase::Fever);
    out.sawBossFlight |= run.In(StageRun::Phase::BossFlight);
    // What existed before and shows for the first time.
    std::vector<std::string> firstShown;
    bool revealing = false;
    ForEachLoadedObject([&](GameObject& o) {
      const uint64_t key = Key(o);
      if (!o.activeInHierarchy() || shown.contains(key)) return false;
      shown.insert(key);
      if (!before.contains(key)) return false;  // a copy, judged below
      if (revealed.contains(key)) {
        revealing = true;
      } else {
        firstShown.push_back(o.name());
      }
      return false;
    });
    if (allocations == 0) continue;
    const std::vector<std::string> made = NewRoots(before);
    // The template fields change as the hero takes its type: read them as they stand now.
    for (std::string name : OnPurposeCopies()) onPurpose.insert(std::move(name));
    // Pooled copies shown for the first time come warm from their pool; anything else shown
    // first in a frame that allocates for no named reason is listed with it.
    bool excused = !made.empty() || revealing;
    for (const std::string& name : made) excused = excused && (onPurpose.contains(name) || onDemand.contains(name));
    if (excused) {
      ++out.copyFrames;
      continue;
    }
    std::ostringstream fault;
    fault << source.scene << " frame " << out.frames << " (" << run.world().time() << " s): " << allocations
          << " allocations, made [";
    for (const std::string& name : made) fault << " \"" << name << "\"";
    fault << " ], first shown [";
    for (const std::string& name : firstShown) fault << " \"" << name << "\"";
    fault << " ]";
    out.faults.push_back(fault.str());
  }
  out.cleared = run.Cleared();
  out.sounds = mixer.soundsStarted() - soundsBefore;
  return out;
}

std::string Listed(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size() && i < 20; ++i) text += "\n  " + lines[i];
  if (lines.size() > 20) text += "\n  ... and " + std::to_string(lines.size() - 20) + " more";
  return text;
}

TEST(SteadyState, AutoplayedStagesMakeNoHeapAllocationAfterTheirFirstSecond) {
  // An early stage and the heaviest, through the gates' slow motion, fever and the boss's
  // flight to the clear.
  for (const int stage : {5, bench::kHeaviestStage}) {
    const Outcome o = PlayCounting(bench::Stage(stage));
    EXPECT_TRUE(o.faults.empty()) << Listed(o.faults);
    EXPECT_TRUE(o.sawSlowMotion) << stage;
    EXPECT_TRUE(o.sawBossFlight) << stage;
    EXPECT_TRUE(o.cleared) << stage;
    EXPECT_GT(o.sounds, 20) << stage << ": the stage's sounds played while counted";
    EXPECT_GT(o.soundFrames, 22050 * 10) << stage;
    if (stage == bench::kHeaviestStage) {
      EXPECT_TRUE(o.sawFever);
    }
  }
}

}  // namespace
}  // namespace gl
