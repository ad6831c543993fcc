/*
 * Synthesises the sound effects and music loops from layered tones, noise and step patterns, and
 * wires them to the objects of a scene. Clips renders each recipe and song, normalises it and
 * returns the set sorted by name. Attach walks a scene and picks sounds by the components or name
 * of each object. The two halves meet only through clip names, so a name written into the scene
 * must match one that Clips produces. Attach looks at parents, children and existing components,
 * so the scene has to be built before it runs.
 */
#include "content/sound_library.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace gl::content {

namespace {

using W = Wave;

// Equal temperament: each semitone multiplies the frequency by the twelfth root of two. Note(12)
// is 880 Hz, Note(-12) is 220 Hz and Note(3) is about 523.25 Hz, the C5 used below.
double Note(int semitonesFromA4) { return 440.0 * std::exp2(semitonesFromA4 / 12.0); }

// ---------------------------------------------------------------- effects

SynthClip Pickup() {
  // The second tone starts at 0.05 s and 1320 Hz, just where the glide of the first ends, so the
  // two join into one rise that holds. 0.05 + 0.09 fills the 0.14 s clip.
  SynthClip c(0.14);
  c.Tone(W::Square, 880, 1320, 0, 0.05, 0.5, {0.002, 0.04, 0.01});
  c.Tone(W::Square, 1320, 1320, 0.05, 0.09, 0.45, {0.002, 0.04, 0.03});
  return c;
}

SynthClip ThunderCrack() {
  // The second, shorter noise enters 0.04 s after the first as a second crack, while the sine
  // sinks about an octave beneath both.
  SynthClip c(0.55);
  c.Noise(0, 0.5, 1.0, 9000, 700, 120, {0.001, 0.1, 0.1}, 11);
  c.Noise(0.04, 0.2, 0.6, 7000, 2000, 600, {0.001, 0.03, 0.05}, 12);
  c.Tone(W::Sine, 75, 38, 0, 0.55, 0.6, {0.01, 0.2, 0.1});
  return c;
}

SynthClip HeartPop() {
  SynthClip c(0.2);
  // The tones overlap: the triangle enters at 0.06 s, before the sine ends at 0.08 s, and starts
  // from the 1150 Hz the sine is heading for.
  c.Tone(W::Sine, 380, 1150, 0, 0.08, 0.8, {0.002, 0.04, 0.01});
  c.Tone(W::Triangle, 1150, 1600, 0.06, 0.14, 0.4, {0.002, 0.04, 0.04});
  return c;
}

SynthClip SwordSwish() {
  SynthClip c(0.3);
  c.Noise(0, 0.3, 1.0, 1400, 7500, 1100, {0.06, 0.07, 0.06}, 21);
  c.Tone(W::Sine, 2500, 2450, 0.05, 0.25, 0.12, {0.002, 0.06, 0.05});
  return c;
}

SynthClip Gunshot() {
  SynthClip c(0.35);
  c.Noise(0, 0.35, 1.0, 8500, 1200, 200, {0.0005, 0.045, 0.08}, 31);
  c.Tone(W::Sine, 130, 50, 0, 0.16, 0.6, {0.0005, 0.05, 0.04});
  return c;
}

SynthClip Punch() {
  SynthClip c(0.2);
  c.Tone(W::Sine, 170, 55, 0, 0.2, 1.0, {0.001, 0.06, 0.04});
  c.Noise(0, 0.07, 0.5, 2200, 500, 80, {0.0005, 0.02, 0.02}, 41);
  return c;
}

SynthClip Hurt() {
  SynthClip c(0.25);
  c.Tone(W::Square, 310, 150, 0, 0.25, 0.6, {0.002, 0.1, 0.05});
  c.Noise(0, 0.1, 0.4, 3000, 800, 100, {0.001, 0.03, 0.03}, 51);
  return c;
}

SynthClip GateRise() {
  SynthClip c(0.7);
  // Noise and sine both sweep upwards over the whole clip; the sine climbs about two octaves, from
  // 200 to 820 Hz.
  c.Noise(0, 0.7, 0.8, 400, 4500, 200, {0.4, 0, 0.25}, 61);
  c.Tone(W::Sine, 200, 820, 0, 0.7, 0.3, {0.35, 0, 0.25});
  return c;
}

SynthClip GatePass() {
  SynthClip c(0.65);
  const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
  // The notes start 0.07 s apart but last 0.3 s, so they ring into a chord. The last one starts at
  // 0.21 s and ends at 0.51 s.
  for (int i = 0; i < 4; ++i) c.Tone(W::Triangle, Note(notes[i]), Note(notes[i]), i * 0.07, 0.3, 0.5, {0.003, 0.12, 0.05});
  // Note(27) is C7, an octave above the last note of the run. It ends at 0.63 s, inside the 0.65 s
  // clip.
  c.Tone(W::Sine, Note(27), Note(27), 0.28, 0.35, 0.15, {0.003, 0.1, 0.1});
  return c;
}

// Bright as written; a slowed game plays it slower and an octave or three lower, a drone.
SynthClip SlowMotion() {
  SynthClip c(0.8);
  // The triangle runs at 1.5 times the sine, a fifth above, and both halve their pitch, so the
  // interval holds all the way down.
  c.Tone(W::Sine, 1400, 700, 0, 0.8, 0.6, {0.05, 0, 0.2});
  c.Tone(W::Triangle, 2100, 1050, 0, 0.8, 0.2, {0.05, 0, 0.2});
  c.Noise(0, 0.8, 0.3, 3000, 600, 300, {0.05, 0, 0.2}, 71);
  return c;
}

SynthClip LevelUp() {
  SynthClip c(0.6);
  const int notes[] = {10, 14, 17, 22};  // G5 B5 D6 G6
  for (int i = 0; i < 4; ++i) c.Tone(W::Square, Note(notes[i]), Note(notes[i]), i * 0.06, 0.2, 0.35, {0.002, 0.07, 0.04});
  c.Noise(0.2, 0.4, 0.15, 9000, 9000, 5000, {0.01, 0.12, 0.1}, 81);
  return c;
}

SynthClip BossClash() {
  SynthClip c(0.75);
  const double partials[][2] = {{520, 0.5}, {1310, 0.35}, {2190, 0.25}, {3400, 0.15}};
  // The partials are not whole multiples of 520 Hz (1310 is about 2.52 times it), which makes this
  // ring like struck metal and not like a sung note. Each sags by one percent, and the higher ones
  // are quieter.
  for (const auto& p : partials) c.Tone(W::Sine, p[0], p[0] * 0.99, 0, 0.75, p[1], {0.001, 0.22, 0.1});
  c.Noise(0, 0.1, 0.8, 6000, 2000, 300, {0.0005, 0.03, 0.03}, 91);
  c.Tone(W::Sine, 95, 45, 0, 0.3, 0.7, {0.001, 0.1, 0.05});
  return c;
}

SynthClip Saw() {
  SynthClip c(0.6);
  c.Tone(W::Saw, 180, 230, 0, 0.6, 0.35, {0.05, 0, 0.2});
  // Twice the saw's frequency at both ends, so it stays an octave above throughout the glide.
  c.Tone(W::Square, 360, 460, 0, 0.6, 0.15, {0.05, 0, 0.2});
  c.Noise(0, 0.6, 0.25, 9000, 9000, 3000, {0.05, 0, 0.2}, 101);
  return c;
}

SynthClip Fire() {
  SynthClip c(0.65);
  c.Noise(0, 0.65, 1.0, 1100, 3200, 150, {0.08, 0.3, 0.15}, 111);
  // A few crackles over the roar.
  const double at[] = {0.05, 0.13, 0.22, 0.31, 0.44};
  // Each crackle lasts 0.02 s, and the last ends at 0.46 s. The final argument runs from 112 to
  // 116, so no two crackles share it with each other or with the roar.
  for (int i = 0; i < 5; ++i) c.Noise(at[i], 0.02, 0.5, 8000, 8000, 2000, {0.0005, 0.005, 0.005}, 112 + i);
  return c;
}

SynthClip Missile() {
  SynthClip c(0.95);
  // The whistle falls for 0.5 s, and the blast below starts at 0.45 s, so they overlap by 0.05 s
  // and leave no gap. The blast ends with the clip at 0.95 s.
  c.Tone(W::Sine, 1900, 600, 0, 0.5, 0.35, {0.05, 0, 0.05});
  c.Noise(0.45, 0.5, 1.0, 3200, 300, 60, {0.001, 0.14, 0.1}, 121);
  c.Tone(W::Sine, 85, 38, 0.45, 0.5, 0.7, {0.001, 0.15, 0.1});
  return c;
}

SynthClip Stone() {
  SynthClip c(0.5);
  c.Tone(W::Sine, 95, 40, 0, 0.5, 1.0, {0.001, 0.12, 0.1});
  c.Noise(0, 0.25, 0.6, 900, 200, 50, {0.001, 0.07, 0.05}, 131);
  return c;
}

SynthClip Crash() {
  SynthClip c(0.6);
  c.Noise(0, 0.6, 1.0, 5000, 600, 100, {0.001, 0.14, 0.1}, 141);
  const double at[] = {0.04, 0.11, 0.19};
  // Three pieces, each lower than the one before: the glides are 700 to 500, 580 to 400 and 460 to
  // 300 Hz.
  for (int i = 0; i < 3; ++i) c.Tone(W::Triangle, 700 - 120 * i, 500 - 100 * i, at[i], 0.1, 0.3, {0.001, 0.03, 0.02});
  return c;
}

SynthClip Jump() {
  SynthClip c(0.25);
  c.Tone(W::Sine, 220, 700, 0, 0.22, 0.7, {0.003, 0.12, 0.05});
  c.Tone(W::Triangle, 440, 1400, 0, 0.22, 0.2, {0.003, 0.1, 0.05});
  return c;
}

SynthClip Charge() {
  // The length matters to Attach, which times the throw to follow this clip; see the boss stage
  // branch there.
  SynthClip c(1.3);
  c.Tone(W::Saw, 110, 440, 0, 1.3, 0.3, {1.0, 0, 0.06});
  c.Tone(W::Square, 220, 880, 0, 1.3, 0.15, {1.0, 0, 0.06});
  c.Noise(0, 1.3, 0.25, 500, 5000, 200, {1.0, 0, 0.06}, 151);
  return c;
}

SynthClip Throw() {
  // The swish lasts until 0.3 s and the impact layers enter at 0.2 s, so the hit lands while the
  // swish is still sounding.
  SynthClip c(0.65);
  c.Noise(0, 0.3, 0.7, 1000, 6500, 300, {0.12, 0, 0.08}, 161);
  c.Noise(0.2, 0.45, 0.9, 2500, 300, 50, {0.001, 0.12, 0.1}, 162);
  c.Tone(W::Sine, 100, 40, 0.2, 0.45, 0.8, {0.001, 0.14, 0.1});
  return c;
}

SynthClip BlockTick() {
  SynthClip c(0.08);
  c.Tone(W::Sine, 1200, 1200, 0, 0.08, 0.8, {0.001, 0.018, 0.01});
  c.Tone(W::Triangle, 2400, 2400, 0, 0.08, 0.3, {0.001, 0.012, 0.01});
  return c;
}

SynthClip StarFill() {
  SynthClip c(1.3);
  const int scale[] = {0, 2, 4, 7, 9};  // a major pentatonic, climbing
  for (int i = 0; i < 18; ++i) {
    // i % 5 picks the scale note and i / 5 the octave; the final halving makes the run start at
    // 440 Hz. For i = 7 that is 4 + 12 = 16 semitones, about 1109 Hz. The last note, i = 17, is 40
    // semitones up, about 4435 Hz, and ends at 1.17 s.
    const double f = 880 * std::exp2((scale[i % 5] + 12 * (i / 5)) / 12.0) / 2;
    c.Tone(W::Sine, f, f, i * 0.06, 0.15, 0.3, {0.002, 0.05, 0.03});
  }
  c.Tone(W::Sine, 440, 880, 0, 1.3, 0.12, {0.3, 0, 0.3});
  return c;
}

SynthClip ScoreCount() {
  SynthClip c(1.0);
  // Twenty ticks of 0.03 s at 0.05 s intervals span the one-second clip with a short gap after
  // each. The pitch creeps from 1500 to 1880 Hz.
  for (int i = 0; i < 20; ++i) c.Tone(W::Square, 1500 + 20 * i, 1500 + 20 * i, i * 0.05, 0.03, 0.4, {0.001, 0.01, 0.005});
  return c;
}

SynthClip ClearJingle() {
  SynthClip c(1.4);
  const int notes[] = {3, 7, 10};  // C5 E5 G5, then C6 held over a chord
  // Each note lasts 0.02 s longer than the step to the next, so the run is joined up and leads
  // straight into the held C6 at 0.36 s.
  for (int i = 0; i < 3; ++i) c.Tone(W::Square, Note(notes[i]), Note(notes[i]), i * 0.12, 0.14, 0.35, {0.003, 0.1, 0.03});
  c.Tone(W::Square, Note(15), Note(15), 0.36, 1.0, 0.35, {0.003, 0.5, 0.3});
  const int chord[] = {-9, -5, -2};  // C4 E4 G4
  for (int n : chord) c.Tone(W::Triangle, Note(n), Note(n), 0.36, 1.0, 0.25, {0.01, 0.6, 0.3});
  return c;
}

SynthClip FailSting() {
  SynthClip c(1.1);
  const int notes[] = {-2, -3, -4};  // G4 F#4 F4, then a long E4 sinking
  for (int i = 0; i < 3; ++i) c.Tone(W::Saw, Note(notes[i]), Note(notes[i]), i * 0.18, 0.2, 0.35, {0.005, 0.15, 0.03});
  // The long note slides two semitones down, from E4 to D4. The sine below it makes the same slide
  // an octave lower, as -17 is -5 less 12.
  c.Tone(W::Saw, Note(-5), Note(-7), 0.54, 0.56, 0.35, {0.005, 0.3, 0.2});
  c.Tone(W::Sine, Note(-17), Note(-19), 0.54, 0.56, 0.3, {0.005, 0.3, 0.2});
  return c;
}

SynthClip UiClick() {
  SynthClip c(0.045);
  c.Tone(W::Sine, 2000, 1500, 0, 0.045, 0.8, {0.0005, 0.008, 0.005});
  c.Noise(0, 0.012, 0.3, 9000, 9000, 4000, {0.0005, 0.003, 0.003}, 171);
  return c;
}

// ---------------------------------------------------------------- music

Track Bass(std::string steps) { return {W::Triangle, -1, 0.45, 2, {0.004, 0.2, 0.03}, std::move(steps)}; }
Track Lead(std::string steps) { return {W::Square, 0, 0.16, 1, {0.004, 0.1, 0.02}, std::move(steps)}; }
Track Pad(std::string steps) { return {W::Sine, 0, 0.14, 4, {0.05, 0.5, 0.1}, std::move(steps)}; }

// One song per stage palette: the same groove in a different key and mood.
Song PaletteSong(int palette) {
  Song s;
  // Set ahead of the switch as the common groove; case 1 replaces the hat and case 2 the kick. The
  // drum and track patterns are all 32 characters long, so they share one grid; keep that length
  // when editing one.
  s.kick = "x...x...x...x...x...x...x...x...";
  s.snare = "....x.......x.......x.......x...";
  s.hat = "..x...x...x...x...x...x...x...x.";
  switch (palette) {
    case 0:  // bright major, the first stages
      s.bpm = 124;
      s.rootHz = Note(-9);  // C4
      s.scale = {0, 2, 4, 5, 7, 9, 11};
      s.tracks = {Bass("1.......1...5...4.......4...5..."), Lead("5.3.5.6.8...6.5.4.3.4.5.6...5..."),
                  Pad("3...............2...............")};
      break;
    case 1:  // a minor key, dusk
      s.bpm = 116;
      s.rootHz = Note(-12);  // A3
      s.scale = {0, 2, 3, 5, 7, 8, 10};
      s.tracks = {Bass("1.......6.......4.......5......."), Lead("5...3.5.8...7.5.6...4.6.5...3.2."),
                  Pad("3.......1.......6.......7.......")};
      s.hat = "x.x.x.x.x.x.x.x.x.x.x.x.x.x.x.x.";
      break;
    case 2:  // dorian, driving
      s.bpm = 132;
      s.rootHz = Note(-7);  // D4
      s.scale = {0, 2, 3, 5, 7, 9, 10};
      s.tracks = {Bass("1...1.8.1...4...1...1.8.7...5..."), Lead("..5.6.5...3.4.5...8.7.6.5...4.3."),
                  Pad("3...............4...............")};
      s.kick = "x..x..x.x..x..x.x..x..x.x..x..x.";
      break;
    // Any value other than 0, 1 and 2 ends up here.
    default:  // phrygian, the last stages
      s.bpm = 120;
      s.rootHz = Note(-5);  // E4
      s.scale = {0, 1, 3, 5, 7, 8, 10};
      s.tracks = {Bass("1.1.....2.......1.1.....7......."), Lead("5.6.5.3.2...1...5.6.8.6.5...2..."),
                  Pad("1...............2...............")};
      break;
  }
  // Gives each palette its own seed, 201 for palette 1 for instance, apart from the 300 of the
  // fever song.
  s.seed = 200 + static_cast<uint32_t>(palette);
  return s;
}

Song FeverSong() {
  Song s;
  s.bpm = 150;
  s.rootHz = Note(-4);  // F4
  s.scale = {0, 2, 4, 7, 9};
  s.tracks = {Bass("1.1.1.1.4.4.4.4.5.5.5.5.4.4.3.2."), Lead("1358135813582358135813586532358."),
              Pad("5...............6...............")};
  // Index 1 is the lead, by its place in the list above, so reordering the tracks would change
  // another one. It is set to octave 1 and made quieter than the 0.16 that Lead gives it.
  s.tracks[1].octave = 1;
  s.tracks[1].amplitude = 0.12;
  s.kick = "x...x...x...x...x...x...x...x...";
  s.snare = "....x.......x.......x.......x.x.";
  s.hat = "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx";
  s.seed = 300;
  return s;
}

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
  // Handled apart from the table, whose rows carry only a clip and a priority and have no room for
  // the climb settings.
  if (SceneNode* green = templates.FindChild("Green Burst"))
    // Pick-ups in a quick run climb a semitone each, up an octave.
    green->Add("AudioSource", Source("pickup", {{"oneShot", true}, {"priority", 100}, {"climb", 1}, {"climbSteps", 12},
                                                {"climbWindow", 0.6}, {"volume", 0.7}}));
  // A template that this scene does not contain is skipped, so the table may list more than one
  // scene uses.
  for (const TemplateSound& t : kTemplateSounds)
    if (SceneNode* node = templates.FindChild(t.templateName))
      node->Add("AudioSource", Source(t.clip, {{"oneShot", true}, {"priority", t.priority}, {"volume", 0.8}}));
}

bool Has(SceneNode& node, const char* type) { return node.Find(type) != nullptr; }

}  // namespace

std::vector<SoundClip> SoundLibrary::Clips() {
  // These names are what Attach and kTemplateSounds write into scenes; renaming one here means
  // renaming it there as well.
  const std::pair<const char*, std::function<SynthClip()>> recipes[] = {
      {"pickup", Pickup},           {"hit_thor", ThunderCrack},  {"hit_lover", HeartPop},
      {"hit_berserker", SwordSwish}, {"hit_cowboy", Gunshot},    {"hit_musle", Punch},
      {"hurt", Hurt},               {"gate_rise", GateRise},     {"gate_pass", GatePass},
      {"slowmo", SlowMotion},       {"level_up", LevelUp},       {"boss_clash", BossClash},
      {"trap_saw", Saw},            {"trap_fire", Fire},         {"trap_missile", Missile},
      {"trap_stone", Stone},        {"crash", Crash},            {"jump", Jump},
      {"charge", Charge},           {"throw", Throw},            {"block_tick", BlockTick},
      {"star_fill", StarFill},      {"score_count", ScoreCount}, {"clear_jingle", ClearJingle},
      {"fail_sting", FailSting},    {"ui_click", UiClick},
  };
  std::vector<SoundClip> clips;
  // Normalising comes last, so the amplitudes within a recipe mainly set the balance between its
  // layers. Effects are brought to 0.9 and the music loops to 0.8.
  for (const auto& [name, make] : recipes) clips.push_back({name, make().Normalize(0.9)});
  for (int p = 0; p < kPalettes; ++p) clips.push_back({MusicFor(p), Sequence(PaletteSong(p)).Normalize(0.8)});
  clips.push_back({"fever_loop", Sequence(FeverSong()).Normalize(0.8)});
  // Makes the result independent of the order of the table and of the music being appended after
  // it.
  std::sort(clips.begin(), clips.end(), [](const SoundClip& a, const SoundClip& b) { return a.name < b.name; });
  return clips;
}

// Wraps palettes past the last one round to the first: with four palettes, 6 gives "music_2". The
// number must not be negative, as the remainder would keep its sign and end up in the name.
std::string SoundLibrary::MusicFor(int palette) { return "music_" + std::to_string(palette % kPalettes); }

void SoundLibrary::Attach(SceneFile& scene, int palette) {
  // Lives outside the visitor and is captured by reference, so it is remembered from one gate to
  // the next during the walk.
  bool gateRise = false;
  // The branches form one chain, so the first match decides and an object with several of these
  // components gets only that branch's sounds. The visitor adds components but no objects, which
  // leaves the tree being walked unchanged.
  scene.ForEach([&](SceneNode& node) {
    const std::string& name = node.name();
    if (Has(node, "Camera") && !node.parent()) {
      // The ears ride the main camera, and the stage's music with them.
      node.Add("AudioListener");
      // Not spatial, so it is independent of where the camera stands.
      node.Add("AudioSource", Source(MusicFor(palette), {{"loop", true}, {"music", true}, {"spatial", false}, {"volume", 0.7}}));
    } else if (name == "Templates") {
      AttachTemplates(node);
    } else if (Has(node, "FeverManager")) {
      node.Add("AudioSource", Source("fever_loop", {{"loop", true}, {"music", true}, {"spatial", false}, {"volume", 0.75}}));
    } else if (Has(node, "GetWeaponSystem")) {
      TouchSound(node, "Player", "gate_pass", {{"oneShot", true}, {"spatial", false}, {"priority", 200}});
      // The three gates rise together: one whoosh, from the first of them.
      if (SceneNode* frame = node.FindChild("Frame"); frame && !gateRise) {
        frame->Add("AudioSource", Source("gate_rise", {{"oneShot", true}, {"spatial", false}, {"priority", 190}}));
        // Set only once a gate with a "Frame" child has been found; a gate without one leaves the
        // whoosh to the next.
        gateRise = true;
      }
    } else if (Has(node, "SlowSigner")) {
      // Follows the game's time scale, so the slow motion drags it down into a drone.
      TouchSound(node, "Player", "slowmo", {{"followTimeScale", true}, {"spatial", false}, {"priority", 180}});
    } else if (Has(node, "MiddleBossStage")) {
      TouchSound(node, "Body", "boss_clash", {{"oneShot", true}, {"priority", 200}});
    } else if (Has(node, "FireTrap")) {
      TouchSound(node, "Player", "trap_fire", {{"oneShot", true}, {"priority", 150}});
    } else if (Has(node, "MissleTrap")) {
      TouchSound(node, "Body", "trap_missile", {{"oneShot", true}, {"priority", 150}});
    } else if (Has(node, "StoneTrap")) {
      // The stone lands a moment after the hero passes under it.
      TouchSound(node, "Body", "trap_stone", {{"oneShot", true}, {"priority", 150}, {"delay", 0.5}});
    } else if (Has(node, "DamageTrap") && node.parent() && node.parent()->Find("SawSponner")) {
      // Only for a trap whose direct parent has a SawSponner; other DamageTrap objects fall
      // through to the branches below. This is a plain source with no touch event.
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
      // The charge clip lasts 1.3 s, so at normal speed it ends 1.6 + 1.3 = 2.9 s after the touch,
      // 0.2 s before the throw below.
      TouchSound(node, "Body", "charge", {{"spatial", false}, {"priority", 210}, {"delay", 1.6}});
      if (holding) {
        // Its 3.1 s counts from the same touch as the charge: 1.6 s plus the 1.5 s until the
        // launch.
        holding->Add("AudioSource", Source("throw", {{"playOnAwake", false}, {"spatial", false}, {"priority", 210}, {"delay", 3.1}}));
        Json throwCue = {{"target", Ref(*holding, "AudioSource")}, {"operation", "Play"}};
        // Needs the TouchSound call above to have run: it put a TouchEvents at the front, which is
        // the one Find returns. Adding the cue to its events lets a single touch start both
        // sounds.
        node.Find("TouchEvents")->at("events").push_back(std::move(throwCue));
      }
    } else if (Has(node, "ScoreScaler")) {
      // Each multiplier block the boss crosses ticks a step higher.
      TouchSound(node, "Boss", "block_tick", {{"oneShot", true}, {"spatial", false}, {"priority", 200}, {"climb", 2},
                                              {"climbSteps", 12}, {"climbWindow", 1.5}});
    } else if (Has(node, "MasterScoreSystem")) {
      // With no playOnAwake entry and no touch event here, when it starts is left to the source's
      // own default.
      node.Add("AudioSource", Source("clear_jingle", {{"spatial", false}, {"priority", 230}}));
      // The tally counts from 0.3 s, when the screen's animation starts it.
      if (SceneNode* base = node.FindChild("Base"))
        base->Add("AudioSource", Source("score_count", {{"spatial", false}, {"priority", 220}, {"delay", 0.3}, {"volume", 0.6}}));
    } else if (Has(node, "StarScore")) {
      node.Add("AudioSource", Source("star_fill", {{"spatial", false}, {"priority", 220}, {"delay", 0.4}, {"volume", 0.7}}));
    } else if (name == "Fail" && Has(node, "Canvas")) {
      // Both checks are needed: the name alone could belong to another object, and Canvas alone
      // would match other screens.
      node.Add("AudioSource", Source("fail_sting", {{"spatial", false}, {"priority", 230}}));
    }
    // Outside the chain above, so a button gets its click even when a branch has already given the
    // object a sound. The pointer stays valid through the Add below because components are kept in
    // a std::list.
    if (Json* button = node.Find("Button")) {
      // A click first: the control's own action may leave the scene.
      node.Add("AudioSource", Source("ui_click", {{"playOnAwake", false}, {"oneShot", true}, {"spatial", false}, {"priority", 240}}));
      // Indexing creates a null entry when the button has no onClick yet. The next line turns
      // that, or anything else that is not a list, into an empty list so that the insert works.
      Json& onClick = (*button)["onClick"];
      if (!onClick.is_array()) onClick = Json::array();
      Json click = {{"target", Ref(node, "AudioSource")}, {"operation", "Play"}};
      // Inserted at the front, ahead of the actions already listed, which keep their order.
      onClick.insert(onClick.begin(), std::move(click));
    }
  });
}

}  // namespace gl::content
