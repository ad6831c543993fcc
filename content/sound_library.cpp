#include "content/sound_library.h"

#include <algorithm>
#include <cmath>

#include "content/arena_builder.h"
#include "sound/sound_clips.h"

namespace gl::content {

namespace {

using sound::kBossMusic;
using sound::kFeverMusic;
using sound::kSplashSting;

// ---------------------------------------------------------------- sources on the scene

Json Source(const std::string& clip, Json extra = Json::object()) {
  Json f = {{"clip", clip}};
  // Options are copied over the clip entry, so a "clip" key among them would win.
  for (auto it = extra.begin(); it != extra.end(); ++it) f[it.key()] = it.value();
  return f;
}

// A sound played by a touch of `tag`, from the same object. Its components go first, as
// the game's component on the object may switch the touched collider off (a gate taken, a
// block counted), and then the ones after it hear nothing.
void TouchSound(SceneNode& node, const std::string& tag, const std::string& clip, Json extra = Json::object()) {
  // Overrides whatever the caller passed: the source has to wait for the Play event and not sound
  // when the object appears.
  extra["playOnAwake"] = false;
  // The reference is a path and a type name, so it can be written before the source exists. Since
  // both calls insert at the front, the final order is AudioSource, TouchEvents, then the
  // components that were there before.
  node.AddFirst("TouchEvents", {{"tag", tag}, {"events", Json::array({{{"target", Ref(node, "AudioSource")}, {"operation", "Play"}}})}});
  node.AddFirst("AudioSource", Source(clip, std::move(extra)));
}

// The pooled and copied effects: each sounds when it is switched on, and its sound outlives
// the effect's short life.
struct TemplateSound {
  // Matched exactly against the names of the direct children of the "Templates" object.
  const char* templateName;
  const char* clip;
  int priority;
};
constexpr TemplateSound kTemplateSounds[] = {
    {"Damage Burst", "hurt", 170},
    {"Thor Physic", "hit_thor", 120},      {"Thor Thunder Hit", "hit_thor", 120},
    {"Thor Splash", "hit_thor", 120},      {"Thunder Strike", "hit_thor", 140},
    {"Thunder Storm", "hit_thor", 160},    {"Thor Slam", "hit_thor", 160},
    {"Lover Physic", "hit_lover", 120},    {"Lover Thunder Hit", "hit_lover", 120},
    {"Lover Splash", "hit_lover", 120},    {"Lover Range", "hit_lover", 110},
    {"Lover Range 2", "hit_lover", 110},   {"Lover Slam", "hit_lover", 160},
    {"Character Effect", "hit_lover", 150},
    {"Berserker Physic", "hit_berserker", 120}, {"Berserker Thunder Hit", "hit_berserker", 120},
    {"Berserker Splash", "hit_berserker", 120}, {"Sword", "hit_berserker", 120},
    {"Berserker Slam", "hit_berserker", 160},   {"Berserker Skill", "charge", 180},
    {"Cowboy Physic", "hit_cowboy", 120},  {"Cowboy Thunder Hit", "hit_cowboy", 120},
    {"Cowboy Splash", "hit_cowboy", 120},  {"Gun Physic", "hit_cowboy", 120},
    {"Gun Physic 2", "hit_cowboy", 120},   {"Shot 1", "hit_cowboy", 110},
    {"Shot 2", "hit_cowboy", 110},         {"Cowboy Slam", "hit_cowboy", 160},
    {"Explosion", "trap_missile", 130},
    {"Musle Physic", "hit_musle", 120},    {"Musle Thunder Hit", "hit_musle", 120},
    {"Musle Splash", "hit_musle", 120},    {"Musle Skill", "charge", 180},
    {"Impact", "hit_musle", 150},          {"Level Up", "level_up", 170},
    {"Stomp", "trap_stone", 160},          {"Damage Field", "crash", 140},
    {"Low Damage Field", "crash", 140},
};

void AttachTemplates(SceneNode& templates) {
  if (SceneNode* green = templates.FindChild("Green Burst"))
    // Pick-ups in a quick run climb a semitone each, up an octave.
    green->Add("AudioSource", Source("pickup", {{"oneShot", true}, {"priority", 100}, {"climb", 1}, {"climbSteps", 12},
                                                {"climbWindow", 0.6}, {"volume", 0.6}}));
  for (const TemplateSound& t : kTemplateSounds)
    if (SceneNode* node = templates.FindChild(t.templateName))
      node->Add("AudioSource", Source(t.clip, {{"oneShot", true}, {"priority", t.priority}, {"volume", 0.75}}));
}

// The blows that knock an enemy away, one per hero type, each heard from the hero as it
// strikes.
constexpr const char* kKnockClips[] = {"knock_thor", "knock_lover", "knock_berserker", "knock_cowboy", "knock_musle"};
constexpr const char* kHeroTypes[] = {"Thor", "Lover", "Berserker", "Cowboy", "Musle"};

void AttachKnocks(SceneNode& knocks) {
  for (int t = 0; t < 5; ++t)
    knocks.Child(kHeroTypes[t]).Add("AudioSource", Source(kKnockClips[t], {{"playOnAwake", false}, {"oneShot", true}, {"spatial", false},
                                                                          {"priority", 105}, {"volume", 0.55}}));
}

Json Cue(const SceneNode& node) { return {{"target", Ref(node, "AudioSource")}, {"operation", "Play"}}; }

// A runner enemy braces as the hero comes near, with a grunt of its own from where it stands,
// and is knocked away by the running hero's blow.
void AttachEnemy(SceneNode& enemy, SceneNode& knocks) {
  enemy.Add("AudioSource", Source("brace", {{"playOnAwake", false}, {"oneShot", true}, {"priority", 95}, {"volume", 0.45},
                                            {"minDistance", 8}, {"maxDistance", 60}}));
  Json blows = Json::array();
  for (int t = 0; t < 5; ++t) blows.push_back(Cue(*knocks.FindChild(kHeroTypes[t])));
  enemy.Add("EnemyCues", {{"brace", Json::array({Cue(enemy)})}, {"knocked", std::move(blows)}});
}

bool Has(SceneNode& node, const char* type) { return node.Find(type) != nullptr; }

}  // namespace

double SoundLibrary::BlockPitch(int rank) {
  // Up a major scale from the first block's tick: the tenth block an octave and a third up.
  constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
  const int step = std::max(rank, 0);
  return std::exp2((kMajor[step % 7] + 12 * (step / 7)) / 12.0);
}

std::string SoundLibrary::MusicFor(int theme) { return sound::ThemeMusic(theme); }

void SoundLibrary::AttachSplash(SceneNode& image) {
  image.Add("AudioSource", Source(kSplashSting, {{"spatial", false}, {"ui", true}, {"priority", 230}, {"volume", 0.8}}));
}

void SoundLibrary::Attach(SceneFile& scene, int theme) {
  bool gateRise = false;
  SceneNode& knocks = scene.Root("Knocks");
  AttachKnocks(knocks);
  scene.ForEach([&](SceneNode& node) {
    const std::string& name = node.name();
    if (const Json* enemy = node.Find("EnemyController"); enemy && !enemy->value("building", false)) AttachEnemy(node, knocks);
    if (Has(node, "Camera") && !node.parent()) {
      // The ears ride the main camera, and the stage's music with them.
      node.Add("AudioListener");
      node.Add("AudioSource", Source(MusicFor(theme), {{"loop", true}, {"music", true}, {"spatial", false}}));
    } else if (name == "Templates") {
      AttachTemplates(node);
    } else if (Has(node, "FeverManager")) {
      node.Add("AudioSource", Source(kFeverMusic, {{"loop", true}, {"music", true}, {"spatial", false}}));
    } else if (Has(node, "GetWeaponSystem")) {
      TouchSound(node, "Player", "gate_pass", {{"oneShot", true}, {"spatial", false}, {"priority", 200}, {"duck", 0.5}});
      // The three gates rise together: one whoosh, from the first of them.
      if (SceneNode* frame = node.FindChild("Frame"); frame && !gateRise) {
        frame->Add("AudioSource", Source("gate_rise", {{"oneShot", true}, {"spatial", false}, {"priority", 190}}));
        gateRise = true;
      }
    } else if (Has(node, "SlowSigner")) {
      // Follows the game's time scale, so the slow motion drags it down into a drone: a low
      // one, under the music, for the seconds it lasts.
      TouchSound(node, "Player", "slowmo", {{"followTimeScale", true}, {"spatial", false}, {"priority", 180}, {"volume", 0.3}});
    } else if (Has(node, "MiddleBossStage")) {
      TouchSound(node, "Body", "boss_clash", {{"oneShot", true}, {"priority", 200}, {"duck", 0.4}});
    } else if (Has(node, "FireTrap")) {
      TouchSound(node, "Player", "trap_fire", {{"oneShot", true}, {"priority", 150}});
    } else if (Has(node, "MissleTrap")) {
      TouchSound(node, "Body", "trap_missile", {{"oneShot", true}, {"priority", 150}});
    } else if (Has(node, "StoneTrap")) {
      // The stone lands a moment after the hero passes under it.
      TouchSound(node, "Body", "trap_stone", {{"oneShot", true}, {"priority", 150}, {"delay", 0.5}});
    } else if (Has(node, "DamageTrap") && node.parent() && node.parent()->Find("SawSponner")) {
      node.Add("AudioSource", Source("trap_saw", {{"priority", 90}, {"volume", 0.6}}));
    } else if (Has(node, "WallBreaker")) {
      TouchSound(node, "Player", "crash", {{"oneShot", true}, {"priority", 140}});
    } else if (Has(node, "BrokenBuilding")) {
      TouchSound(node, "Body", "crash", {{"oneShot", true}, {"priority", 140}});
    } else if (Has(node, "JumpController")) {
      TouchSound(node, "Player", "jump", {{"oneShot", true}, {"spatial", false}, {"priority", 150}});
    } else if (Has(node, "BossStageManager")) {
      // The holding fight: the finisher's charge 1.6 s after the hero is in, the throw
      // when the boss is launched 1.5 s later.
      SceneNode* holding = node.parent() ? node.parent()->FindChild("Holding") : nullptr;
      TouchSound(node, "Body", "charge", {{"spatial", false}, {"priority", 210}, {"delay", 1.6}, {"volume", 0.8}});
      Json& cues = node.Find("TouchEvents")->at("events");
      if (holding) {
        holding->Add("AudioSource", Source("throw", {{"playOnAwake", false}, {"spatial", false}, {"priority", 210}, {"delay", 3.1},
                                                     {"duck", 0.45}}));
        cues.push_back({{"target", Ref(*holding, "AudioSource")}, {"operation", "Play"}});
      }
      // Each hit the standing boss takes, and its fall onto the score track.
      SceneNode& hit = node.Child("Boss Hit");
      hit.Add("AudioSource", Source("boss_hit", {{"playOnAwake", false}, {"oneShot", true}, {"spatial", false}, {"priority", 150}, {"volume", 0.7}}));
      SceneNode& fall = node.Child("Boss Fall");
      fall.Add("AudioSource", Source("boss_fall", {{"playOnAwake", false}, {"oneShot", true}, {"spatial", false}, {"priority", 215},
                                                   {"volume", 0.9}, {"duck", 0.45}}));
      node.Add("BossCues", {{"hit", Json::array({Cue(hit)})}, {"fall", Json::array({Cue(fall)})}});
      // The arena has its own tune, crossing over the stage's as the hero comes in.
      SceneNode& tune = node.Child("Boss Music");
      tune.Add("AudioSource", Source(kBossMusic, {{"playOnAwake", false}, {"loop", true}, {"music", true}, {"spatial", false}}));
      cues.push_back({{"target", Ref(tune, "AudioSource")}, {"operation", "Play"}});
    } else if (Has(node, "ScoreScaler")) {
      // Each multiplier block the boss crosses ticks a step of the scale above the one
      // before it, however slowly the boss goes.
      const double point = node.Find("ScoreScaler")->value("point", 1.0);
      int rank = 0;
      for (const ArenaBuilder::Block& b : ArenaBuilder::kBlocks) rank += Round(b.multiplier) < point ? 1 : 0;
      TouchSound(node, "Boss", "block_tick", {{"oneShot", true}, {"spatial", false}, {"priority", 200}, {"volume", 0.8},
                                              {"pitch", Round(BlockPitch(rank))}});
    } else if (Has(node, "MasterScoreSystem")) {
      // The result's sounds stand over a music come down under them.
      node.Add("AudioSource", Source("clear_jingle", {{"spatial", false}, {"ui", true}, {"priority", 230}, {"duck", 0.6}}));
      // The tally counts from 0.3 s, when the screen's animation starts it.
      if (SceneNode* base = node.FindChild("Base"))
        base->Add("AudioSource", Source("score_count", {{"spatial", false}, {"ui", true}, {"priority", 220}, {"delay", 0.3},
                                                         {"volume", 0.5}, {"duck", 0.4}}));
    } else if (Has(node, "StarScore")) {
      node.Add("AudioSource", Source("star_fill", {{"spatial", false}, {"ui", true}, {"priority", 220}, {"delay", 0.4},
                                                    {"volume", 0.6}, {"duck", 0.4}}));
    } else if (name == "Coin" && node.parent() && node.parent()->name() == "Clear") {
      // The result card's coin rings as the card comes in.
      node.Add("AudioSource", Source("coin", {{"spatial", false}, {"ui", true}, {"priority", 215}, {"delay", 0.25}, {"volume", 0.5}}));
    } else if (name == "Fail" && Has(node, "Canvas")) {
      node.Add("AudioSource", Source("fail_sting", {{"spatial", false}, {"ui", true}, {"priority", 230}, {"duck", 0.7}}));
    }
    if (Json* button = node.Find("Button")) {
      // A click first: the control's own action may leave the scene.
      node.Add("AudioSource", Source("ui_click", {{"playOnAwake", false}, {"oneShot", true}, {"spatial", false}, {"ui", true}, {"priority", 240}}));
      Json& onClick = (*button)["onClick"];
      if (!onClick.is_array()) onClick = Json::array();
      Json click = {{"target", Ref(node, "AudioSource")}, {"operation", "Play"}};
      onClick.insert(onClick.begin(), std::move(click));
    }
  });
}

}  // namespace gl::content
