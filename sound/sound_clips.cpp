/*
 * Synthesizes the sound effects and music in code and returns them as one list of named clips. An
 * effect is a function that layers swept tones and noise bursts into a SynthClip of fixed length;
 * a tune is a Song of tempo, root, scale and step patterns, which Sequence turns into a clip.
 * SoundClips runs every recipe, sets effects and tunes to separate target levels and sorts the
 * result by name. It keeps no copy, so each call renders the whole set again. ThemeMusic supplies
 * the loop names, both for the list and for whoever asks for a theme.
 */
#include "sound/sound_clips.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace gl::sound {

namespace {

using W = Wave;

// Equal temperament: twelve semitones double the frequency. Note(0) is 440 Hz, Note(12) is 880,
// Note(-12) is 220 and Note(3) is about 523, the C above.
double Note(int semitonesFromA4) { return 440.0 * std::exp2(semitonesFromA4 / 12.0); }

// ---------------------------------------------------------------- effects

SynthClip Pickup() {
  SynthClip c(0.14);
  // Sweeps from 880 to 1320 Hz in the first 0.05 s. The second tone takes over at that moment and
  // pitch and lasts 0.09 s, which ends exactly at the clip's 0.14 s; change one time and the
  // others must follow.
  c.Tone(W::Square, 880, 1320, 0, 0.05, 0.5, {0.002, 0.04, 0.01});
  c.Tone(W::Square, 1320, 1320, 0.05, 0.09, 0.45, {0.002, 0.04, 0.03});
  return c;
}

SynthClip ThunderCrack() {
  SynthClip c(0.55);
  c.Noise(0, 0.5, 1.0, 9000, 700, 120, {0.001, 0.1, 0.1}, 11);
  // A second crack 40 ms after the first, while the low sine rumbles on for the clip's whole
  // length.
  c.Noise(0.04, 0.2, 0.6, 7000, 2000, 600, {0.001, 0.03, 0.05}, 12);
  c.Tone(W::Sine, 75, 38, 0, 0.55, 0.6, {0.01, 0.2, 0.1});
  return c;
}

SynthClip HeartPop() {
  SynthClip c(0.2);
  c.Tone(W::Sine, 380, 1150, 0, 0.08, 0.8, {0.002, 0.04, 0.01});
  // Begins at 1150 Hz, where the sweep above ends, and 0.02 s before it is over, so the two join
  // without a gap.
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
  c.Noise(0, 0.7, 0.8, 400, 4500, 200, {0.4, 0, 0.25}, 61);
  // The sine climbs about two octaves, 200 to 820 Hz, alongside the opening noise, and both swell
  // for more than half of the 0.7 s.
  c.Tone(W::Sine, 200, 820, 0, 0.7, 0.3, {0.35, 0, 0.25});
  return c;
}

SynthClip GatePass() {
  SynthClip c(0.65);
  const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
  // The notes start 0.07 s apart but last 0.3 s, so they pile up into a chord; the fourth runs
  // from 0.21 to 0.51 s.
  for (int i = 0; i < 4; ++i) c.Tone(W::Triangle, Note(notes[i]), Note(notes[i]), i * 0.07, 0.3, 0.5, {0.003, 0.12, 0.05});
  // Note(27) is C7, two octaves above the C5 that opened the run. It enters 0.07 s after the last
  // note, keeping the same spacing, and ends at 0.63 s, inside the clip.
  c.Tone(W::Sine, Note(27), Note(27), 0.28, 0.35, 0.15, {0.003, 0.1, 0.1});
  return c;
}

// Bright as written; a slowed game plays it slower and an octave or three lower, a drone.
SynthClip SlowMotion() {
  SynthClip c(0.8);
  c.Tone(W::Sine, 1400, 700, 0, 0.8, 0.6, {0.05, 0, 0.2});
  c.Tone(W::Triangle, 2100, 1050, 0, 0.8, 0.2, {0.05, 0, 0.2});
  c.Noise(0, 0.8, 0.3, 3000, 600, 300, {0.05, 0, 0.2}, 71);
  return c;
}

SynthClip LevelUp() {
  SynthClip c(0.6);
  const int notes[] = {10, 14, 17, 22};  // G5 B5 D6 G6
  // The same overlapping run as GatePass, but quicker: the fourth note starts at 0.18 s and ends
  // at 0.38 s, while the noise below carries on to the end of the clip.
  for (int i = 0; i < 4; ++i) c.Tone(W::Square, Note(notes[i]), Note(notes[i]), i * 0.06, 0.2, 0.35, {0.002, 0.07, 0.04});
  c.Noise(0.2, 0.4, 0.15, 9000, 9000, 5000, {0.01, 0.12, 0.1}, 81);
  return c;
}

SynthClip BossClash() {
  SynthClip c(0.75);
  // Pairs of frequency and amplitude. The frequencies are not whole multiples of 520 Hz (1310 is
  // about 2.5 times it), which makes the clash ring like struck metal instead of sounding a clear
  // note. Higher partials are quieter.
  const double partials[][2] = {{520, 0.5}, {1310, 0.35}, {2190, 0.25}, {3400, 0.15}};
  // Each partial sinks by one percent as it rings, 520 Hz to 514.8, so their ratios stay the same.
  for (const auto& p : partials) c.Tone(W::Sine, p[0], p[0] * 0.99, 0, 0.75, p[1], {0.001, 0.22, 0.1});
  c.Noise(0, 0.1, 0.8, 6000, 2000, 300, {0.0005, 0.03, 0.03}, 91);
  c.Tone(W::Sine, 95, 45, 0, 0.3, 0.7, {0.001, 0.1, 0.05});
  return c;
}

SynthClip Saw() {
  SynthClip c(0.6);
  c.Tone(W::Saw, 180, 230, 0, 0.6, 0.35, {0.05, 0, 0.2});
  // Exactly an octave above the saw wave at both ends of the sweep, so the two fuse into one
  // harsher tone.
  c.Tone(W::Square, 360, 460, 0, 0.6, 0.15, {0.05, 0, 0.2});
  c.Noise(0, 0.6, 0.25, 9000, 9000, 3000, {0.05, 0, 0.2}, 101);
  return c;
}

SynthClip Fire() {
  SynthClip c(0.65);
  c.Noise(0, 0.65, 1.0, 1100, 3200, 150, {0.08, 0.3, 0.15}, 111);
  // A few crackles over the roar.
  const double at[] = {0.05, 0.13, 0.22, 0.31, 0.44};
  // The last argument runs from 112 to 116, a different value for each crackle and none equal to
  // the roar's 111.
  for (int i = 0; i < 5; ++i) c.Noise(at[i], 0.02, 0.5, 8000, 8000, 2000, {0.0005, 0.005, 0.005}, 112 + i);
  return c;
}

SynthClip Missile() {
  SynthClip c(0.95);
  c.Tone(W::Sine, 1900, 600, 0, 0.5, 0.35, {0.05, 0, 0.05});
  // The blast starts at 0.45 s, 0.05 s before the falling whistle is over, so no silence falls
  // between them. It lasts 0.5 s, to the clip's end at 0.95 s.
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
  // Each piece of debris is lower than the one before: 700 to 500 Hz, then 580 to 400, then 460 to
  // 300.
  for (int i = 0; i < 3; ++i) c.Tone(W::Triangle, 700 - 120 * i, 500 - 100 * i, at[i], 0.1, 0.3, {0.001, 0.03, 0.02});
  return c;
}

SynthClip Jump() {
  SynthClip c(0.25);
  c.Tone(W::Sine, 220, 700, 0, 0.22, 0.7, {0.003, 0.12, 0.05});
  // An octave above the sine throughout, and quieter, to brighten it.
  c.Tone(W::Triangle, 440, 1400, 0, 0.22, 0.2, {0.003, 0.1, 0.05});
  return c;
}

SynthClip Charge() {
  SynthClip c(1.3);
  // Both tones rise two octaves, an octave apart, and the long first envelope time, 1.0 of 1.3 s,
  // makes the sound build up until shortly before it stops.
  c.Tone(W::Saw, 110, 440, 0, 1.3, 0.3, {1.0, 0, 0.06});
  c.Tone(W::Square, 220, 880, 0, 1.3, 0.15, {1.0, 0, 0.06});
  c.Noise(0, 1.3, 0.25, 500, 5000, 200, {1.0, 0, 0.06}, 151);
  return c;
}

SynthClip Throw() {
  SynthClip c(0.65);
  c.Noise(0, 0.3, 0.7, 1000, 6500, 300, {0.12, 0, 0.08}, 161);
  // The impact comes in at 0.2 s, over the tail of the swish, and with its 0.45 s fills the clip
  // to 0.65 s.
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
    // Every fifth note moves up an octave, through the integer division i / 5. The 880 halved
    // makes the first note 440 Hz; i = 5 gives 880, and the last, i = 17, is 4 + 36 = 40 semitones
    // up, about 4435 Hz.
    const double f = 880 * std::exp2((scale[i % 5] + 12 * (i / 5)) / 12.0) / 2;
    // The last note starts at 1.02 s and ends at 1.17 s; more notes or a wider spacing would need
    // a longer clip.
    c.Tone(W::Sine, f, f, i * 0.06, 0.15, 0.3, {0.002, 0.05, 0.03});
  }
  c.Tone(W::Sine, 440, 880, 0, 1.3, 0.12, {0.3, 0, 0.3});
  return c;
}

SynthClip ScoreCount() {
  SynthClip c(1.0);
  // Twenty ticks, one each 0.05 s and 0.03 s long, so a 0.02 s gap separates them. The pitch
  // creeps from 1500 to 1880 Hz, and the last tick ends at 0.98 s.
  for (int i = 0; i < 20; ++i) c.Tone(W::Square, 1500 + 20 * i, 1500 + 20 * i, i * 0.05, 0.03, 0.4, {0.001, 0.01, 0.005});
  return c;
}

SynthClip ClearJingle() {
  SynthClip c(1.4);
  const int notes[] = {3, 7, 10};  // C5 E5 G5, then C6 held over a chord
  for (int i = 0; i < 3; ++i) c.Tone(W::Square, Note(notes[i]), Note(notes[i]), i * 0.12, 0.14, 0.35, {0.003, 0.1, 0.03});
  // Falls on the next beat of the run, 3 * 0.12 = 0.36 s, together with the chord below. Both last
  // 1.0 s and end at 1.36 s, just inside the clip.
  c.Tone(W::Square, Note(15), Note(15), 0.36, 1.0, 0.35, {0.003, 0.5, 0.3});
  const int chord[] = {-9, -5, -2};  // C4 E4 G4
  for (int n : chord) c.Tone(W::Triangle, Note(n), Note(n), 0.36, 1.0, 0.25, {0.01, 0.6, 0.3});
  return c;
}

SynthClip FailSting() {
  SynthClip c(1.1);
  const int notes[] = {-2, -3, -4};  // G4 F#4 F4, then a long E4 sinking
  for (int i = 0; i < 3; ++i) c.Tone(W::Saw, Note(notes[i]), Note(notes[i]), i * 0.18, 0.2, 0.35, {0.005, 0.15, 0.03});
  // Starts at 3 * 0.18 = 0.54 s, where a fourth short note would have been, and slides down two
  // semitones, E4 to D4. With 0.56 s it ends exactly with the clip.
  c.Tone(W::Saw, Note(-5), Note(-7), 0.54, 0.56, 0.35, {0.005, 0.3, 0.2});
  // The same slide an octave lower: both ends are twelve semitones below.
  c.Tone(W::Sine, Note(-17), Note(-19), 0.54, 0.56, 0.3, {0.005, 0.3, 0.2});
  return c;
}

SynthClip UiClick() {
  SynthClip c(0.045);
  c.Tone(W::Sine, 2000, 1500, 0, 0.045, 0.8, {0.0005, 0.008, 0.005});
  c.Noise(0, 0.012, 0.3, 9000, 9000, 4000, {0.0005, 0.003, 0.003}, 171);
  return c;
}

// Not listed as a clip of its own: it is heard as the layer that Knock puts under each hero's
// blow.
SynthClip EnemyDown() {
  // A body knocked off its feet: a dull thump, a short cry and the air it leaves behind.
  SynthClip c(0.32);
  c.Tone(W::Sine, 140, 60, 0, 0.16, 0.9, {0.001, 0.05, 0.03});
  c.Noise(0, 0.08, 0.5, 3500, 900, 150, {0.0005, 0.025, 0.02}, 181);
  c.Tone(W::Saw, 520, 300, 0.02, 0.16, 0.22, {0.005, 0.06, 0.04});
  c.Noise(0.05, 0.27, 0.25, 9000, 2500, 1500, {0.02, 0.08, 0.08}, 182);
  return c;
}

// The blow of each hero type as it knocks an enemy away, over the body's fall: the
// Thor's crackling zap, the Lover's bursting heart, the Berserker's clean cut, the
// Cowboy's ricochet, the Musle's crunching punch.
SynthClip Knock(int type) {
  SynthClip c(0.45);
  // The body's fall is set 0.02 s behind the blow, so that the strike is heard first. Its 0.32 s
  // then end at 0.34 s, within this clip's 0.45.
  c.Mix(EnemyDown(), 0.02, 0.7);
  // The numbers are those SoundClips passes: 0 for knock_thor up to 4 for knock_musle. Any other
  // number gets the same blow as 4.
  switch (type) {
    case 0:
      c.Tone(W::Square, 2400, 500, 0, 0.09, 0.35, {0.0005, 0.03, 0.02});
      c.Noise(0, 0.14, 0.5, 12000, 6000, 3000, {0.0005, 0.035, 0.03}, 191);
      c.Tone(W::Saw, 60, 58, 0, 0.12, 0.25, {0.001, 0.05, 0.03});
      break;
    case 1:
      c.Tone(W::Sine, 520, 1700, 0, 0.07, 0.55, {0.001, 0.03, 0.01});
      // The two chimes are C7 and G7, a fifth apart, entering 0.03 s after each other once the
      // rising pop is nearly over.
      c.Tone(W::Sine, 2093, 2093, 0.06, 0.2, 0.25, {0.001, 0.06, 0.05});
      c.Tone(W::Sine, 3136, 3136, 0.09, 0.18, 0.15, {0.001, 0.05, 0.05});
      break;
    case 2:
      c.Noise(0, 0.12, 0.8, 14000, 5000, 2500, {0.0005, 0.03, 0.03}, 193);
      c.Tone(W::Triangle, 3700, 3300, 0, 0.16, 0.18, {0.0005, 0.05, 0.04});
      break;
    case 3:
      c.Noise(0, 0.05, 0.7, 9000, 3000, 400, {0.0003, 0.012, 0.01}, 194);
      c.Tone(W::Sine, 3400, 1500, 0.03, 0.32, 0.3, {0.002, 0.12, 0.06});
      break;
    default:
      c.Tone(W::Sine, 110, 38, 0, 0.22, 0.9, {0.0005, 0.07, 0.04});
      c.Noise(0, 0.09, 0.7, 1800, 400, 60, {0.0005, 0.025, 0.02}, 195);
      break;
  }
  return c;
}

// An enemy bracing as the hero comes: a foot set back on the track, a short grunt and the
// rattle of its gear as the fists come up.
SynthClip Brace() {
  SynthClip c(0.26);
  c.Noise(0, 0.07, 0.55, 2600, 700, 250, {0.001, 0.025, 0.02}, 201);
  c.Tone(W::Saw, 190, 150, 0.03, 0.13, 0.35, {0.008, 0.06, 0.04});
  // Doubles the grunt an octave higher, at about half its strength.
  c.Tone(W::Triangle, 380, 300, 0.03, 0.13, 0.18, {0.008, 0.05, 0.04});
  c.Noise(0.07, 0.12, 0.25, 9000, 6000, 3500, {0.002, 0.03, 0.04}, 202);
  c.Tone(W::Sine, 2900, 2900, 0.09, 0.1, 0.08, {0.001, 0.03, 0.03});
  return c;
}

// A blow landing on the boss: a deep body hit, the crack of the strike and a roar of pain
// deeper than any runner's cry.
SynthClip BossHit() {
  SynthClip c(0.4);
  c.Tone(W::Sine, 120, 36, 0, 0.3, 1.0, {0.0005, 0.08, 0.06});
  c.Noise(0, 0.12, 0.7, 5000, 700, 90, {0.0005, 0.03, 0.03}, 211);
  c.Tone(W::Saw, 150, 95, 0.03, 0.36, 0.3, {0.01, 0.13, 0.1});
  // Slightly sharp of the voice above, by 3 Hz at the start and 2 Hz at the end. The two beat
  // against each other, which makes the roar rough.
  c.Tone(W::Saw, 153, 97, 0.03, 0.36, 0.2, {0.01, 0.13, 0.1});
  return c;
}

// The boss landing on the score track: a heavy boom, the track shaking under it and the
// debris coming down after.
SynthClip BossFall() {
  SynthClip c(1.4);
  c.Tone(W::Sine, 75, 27, 0, 1.2, 1.0, {0.001, 0.35, 0.3});
  c.Noise(0, 0.9, 0.9, 2400, 160, 40, {0.001, 0.22, 0.3}, 221);
  c.Noise(0, 0.06, 0.6, 7000, 3000, 500, {0.0005, 0.02, 0.02}, 222);
  const double at[] = {0.16, 0.27, 0.41, 0.55, 0.74};
  // The pieces get quieter as they land, from 0.35 down to 0.15. Their last argument runs from 223
  // to 227, clear of the 221 and 222 used above.
  for (int i = 0; i < 5; ++i) c.Noise(at[i], 0.05, 0.35 - 0.05 * i, 5000, 2500, 700, {0.0005, 0.015, 0.015}, 223 + i);
  return c;
}

SynthClip Coin() {
  // Two bright bell notes a fourth apart, the result card's coin.
  SynthClip c(0.35);
  c.Tone(W::Sine, 1976, 1976, 0, 0.08, 0.6, {0.001, 0.05, 0.01});
  c.Tone(W::Sine, 2637, 2637, 0.07, 0.28, 0.6, {0.001, 0.1, 0.05});
  // An octave above the second bell note and much quieter, for sparkle.
  c.Tone(W::Sine, 5274, 5274, 0.07, 0.2, 0.15, {0.001, 0.04, 0.04});
  return c;
}

// ---------------------------------------------------------------- music

Track Voice(Wave wave, int octave, double amplitude, double stepLength, Envelope env, std::string steps, double detune = 0) {
  // Turns one line of a tune into a Track. Patterns hold one character per sixteenth whatever
  // stepLength is: a pad with stepLength 8 still writes sixteen characters a bar. A detune left
  // out is 0.
  Track t;
  t.wave = wave;
  t.octave = octave;
  t.amplitude = amplitude;
  t.stepLength = stepLength;
  t.env = env;
  t.steps = std::move(steps);
  t.detune = detune;
  return t;
}

// Two bars of sixteenths, repeated into four: a loop long enough not to tire.
std::string Bars(const std::string& a, const std::string& b) { return a + b + a + b; }

// One tune per world, each of its own character: tempo, key, mode, groove and instruments.
Song ThemeSong(int theme) {
  // Fields a tune does not set, such as most of the kit, keep the values a new Song starts with.
  // The melodic and drum patterns are built with Bars, 64 characters or 16 beats each; keep them
  // equal in length so that they repeat together. At 118 beats a minute that is about 8.1 s.
  Song s;
  switch (theme) {
    case 0:  // sunset city: warm synth-pop, a bouncing saw bass
      s.bpm = 118;
      s.rootHz = Note(-14);  // G3
      s.scale = {0, 2, 4, 5, 7, 9, 11};
      s.tracks = {
          Voice(W::Saw, -1, 0.3, 1, {0.003, 0.12, 0.02}, Bars("1.1...1.4.4...4.", "5.5...5.6...5.3."), 8),
          Voice(W::Square, 0, 0.12, 2, {0.004, 0.18, 0.03}, Bars("5...3.5.6.....5.", "8...7.6.5...3..."), 6),
          Voice(W::Triangle, 1, 0.1, 1, {0.002, 0.06, 0.02}, Bars("1.3.5.3.1.3.5.3.", "2.4.6.4.2.4.6.4.")),
          Voice(W::Sine, 0, 0.12, 8, {0.08, 0.8, 0.2}, Bars("3.......4.......", "5.......3.......")),
      };
      s.kick = Bars("x.......x.......", "x.......x..x....");
      s.snare = Bars("....x.......x...", "....x.......x...");
      s.hat = Bars("..x...x...x...xo", "..x...x...x...x.");
      s.crash = "x";
      break;
    case 1:  // meadow: a bright country skip on a major pentatonic
      s.bpm = 128;
      s.rootHz = Note(-9);  // C4
      s.scale = {0, 2, 4, 7, 9};
      // The second and third voices play the same melody an octave apart, the upper one softly;
      // change the notes of one and the other must change too.
      s.tracks = {
          Voice(W::Triangle, -1, 0.45, 2, {0.003, 0.15, 0.03}, Bars("1...3...1...3...", "4...3...2...3...")),
          Voice(W::Sine, 1, 0.22, 1, {0.002, 0.09, 0.02}, Bars("3.4.5...6.5.3...", "2.3.4...3.2.1...")),
          Voice(W::Sine, 2, 0.08, 1, {0.002, 0.05, 0.02}, Bars("3.4.5...6.5.3...", "2.3.4...3.2.1...")),
          Voice(W::Square, 0, 0.06, 1, {0.002, 0.04, 0.01}, Bars(".5.5.5.5.5.5.5.5", ".4.4.4.4.5.5.5.5")),
      };
      s.kick = Bars("x.......x.......", "x.......x.......");
      s.snare = Bars("....x.......x...", "....x.......x.x.");
      s.hat = Bars("xxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxx");
      s.kit.hat = 0.1;
      s.kit.snareCorner = 7000;
      break;
    case 2:  // desert canyon: a slow stomp in a Spanish mode, toms and a twangy lead
      s.bpm = 100;
      s.rootHz = Note(-5);  // E4
      s.scale = {0, 1, 4, 5, 7, 8, 10};
      s.tracks = {
          Voice(W::Square, -2, 0.28, 3, {0.004, 0.25, 0.05}, Bars("1.....1.....2...", "1.....1...7.....")),
          Voice(W::Saw, 0, 0.12, 2, {0.003, 0.2, 0.04}, Bars("5...6.5.3.2...1.", "3...4.3.2.1.....")),
          Voice(W::Triangle, 0, 0.14, 8, {0.1, 1.0, 0.2}, Bars("1.......2.......", "1.......7.......")),
      };
      // The index counts in the list above: 1 is the saw lead. It has to come after the list is
      // assigned, and reordering the voices would give the glide to another one.
      s.tracks[1].glide = 0.985;
      s.kick = Bars("x.....x.....x...", "x.....x.....x...");
      s.snare = Bars("........x.......", "........x.......");
      s.tom = Bars("...x.......h..x.", "...x....h.h.x...");
      s.hat = Bars("..x...x...x...x.", "..x...x...x...x.");
      s.kit.kickFrom = 110;
      s.kit.tomHz = 110;
      s.crash = "x";
      break;
    case 3:  // snow: dreamy and slow, lydian bells over a soft pad
      s.bpm = 92;
      s.rootHz = Note(-7);  // D4
      s.scale = {0, 2, 4, 6, 7, 9, 11};
      // As in the meadow, the second and third voices share one melody an octave apart; here they
      // are the bells.
      s.tracks = {
          Voice(W::Sine, -1, 0.45, 4, {0.01, 0.5, 0.1}, Bars("1.......5.......", "4.......5.......")),
          Voice(W::Sine, 1, 0.2, 2, {0.002, 0.25, 0.05}, Bars("5.3.8.3.5.3.8.3.", "4.2.6.2.5.3.7.3.")),
          Voice(W::Sine, 2, 0.07, 2, {0.002, 0.12, 0.05}, Bars("5.3.8.3.5.3.8.3.", "4.2.6.2.5.3.7.3.")),
          Voice(W::Triangle, 0, 0.12, 16, {0.4, 2.0, 0.4}, Bars("3...............", "4...............")),
      };
      s.kick = Bars("x.........x.....", "x.........x.....");
      s.snare = Bars("........x.......", "........x.......");
      s.hat = Bars("....x.......x...", "....x.......x..o");
      s.kit.kick = 0.45;
      s.kit.snare = 0.3;
      s.kit.snareCorner = 3500;
      break;
    // Takes every theme number from 4 up, so a further theme without a case of its own would
    // repeat this tune with another seed.
    default:  // night city: dark electro, four on the floor, an octave bass and an arpeggio
      s.bpm = 136;
      s.rootHz = Note(-12);  // A3
      s.scale = {0, 2, 3, 5, 7, 8, 10};
      // In a scale of seven notes, 1 and 8 are an octave apart: the bass's "1818" is the root and
      // its octave in turn.
      s.tracks = {
          Voice(W::Saw, -2, 0.3, 1, {0.002, 0.08, 0.02}, Bars("1818181816161616", "6363636357575757"), 10),
          Voice(W::Square, 1, 0.08, 1, {0.002, 0.05, 0.01}, Bars("1358135813581358", "6136613657257725")),
          Voice(W::Saw, 0, 0.08, 8, {0.05, 0.8, 0.2}, Bars("3.......3.......", "1.......7......."), 12),
      };
      s.kick = Bars("x...x...x...x...", "x...x...x...x...");
      s.snare = Bars("....x.......x...", "....x.......x..x");
      s.hat = Bars("..o...o...o...o.", "..o...o...o...ox");
      s.kit.hat = 0.14;
      break;
  }
  // Themes count up from 200, while the fever and boss tunes use 300 and 400.
  s.seed = 200 + static_cast<uint32_t>(theme);
  return s;
}

// The boss arena: fast and heavy, a minor riff on toms and stabs.
Song BossSong() {
  Song s;
  s.bpm = 148;
  s.rootHz = Note(-10);  // B3
  // The seventh degree is 11, not the 10 of the night city's scale, so it sits a semitone below
  // the root and pulls back to it.
  s.scale = {0, 2, 3, 5, 7, 8, 11};
  s.tracks = {
      Voice(W::Saw, -2, 0.32, 1, {0.002, 0.07, 0.02}, Bars("1.1.1.1.1.1.2.1.", "6.6.6.6.5.5.7.7."), 12),
      Voice(W::Square, 0, 0.14, 2, {0.002, 0.1, 0.03}, Bars("1.....3.....5.4.", "6.....5.....7...")),
      Voice(W::Saw, 1, 0.08, 1, {0.002, 0.05, 0.02}, Bars("....5.......5...", "....6.......7.7."), 15),
  };
  s.kick = Bars("x.x...x.x.x...x.", "x.x...x.x.x...x.");
  s.snare = Bars("....x.......x...", "....x.......x.xx");
  // The toms play only at the end of each bar, as a fill that leads into the next.
  s.tom = Bars("..............hx", "..........h.x.x.");
  s.hat = Bars("x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.");
  s.crash = "x";
  s.kit.tomHz = 100;
  s.seed = 400;
  return s;
}

// Fever: euphoric and quick, sixteenth hats and a climbing arpeggio.
Song FeverSong() {
  Song s;
  // The fastest of the tunes: its 16 beats last 6 seconds.
  s.bpm = 160;
  s.rootHz = Note(-4);  // F4
  s.scale = {0, 2, 4, 7, 9};
  s.tracks = {
      Voice(W::Saw, -2, 0.3, 1, {0.002, 0.08, 0.02}, Bars("1.1.1.1.4.4.4.4.", "5.5.5.5.4.4.3.2."), 10),
      Voice(W::Square, 1, 0.1, 1, {0.002, 0.05, 0.01}, Bars("1358135813582358", "1358135865323582")),
      Voice(W::Sine, 2, 0.1, 1, {0.002, 0.06, 0.02}, Bars("5.6.8.6.5.6.8.6.", "5.6.8.9.8.6.5.3.")),
      Voice(W::Triangle, 0, 0.12, 8, {0.05, 0.8, 0.2}, Bars("5.......6.......", "5.......4.......")),
  };
  s.kick = Bars("x...x...x...x...", "x...x...x...x...");
  s.snare = Bars("....x.......x...", "....x.......x.x.");
  s.hat = Bars("xxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxo");
  s.crash = "x";
  s.kit.hat = 0.12;
  s.seed = 300;
  return s;
}

// The publisher's splash: a chord that rises and rings out, with a shimmer over it.
SynthClip SplashSting() {
  SynthClip c(2.2);
  const int chord[] = {-9, -5, -2, 3};  // C4 E4 G4 C5
  for (int i = 0; i < 4; ++i) {
    const double f = Note(chord[i]);
    // Each note enters 0.09 s after the one below and is shorter by the same amount, so all four
    // end together at 2.2 s. The fourth starts at 0.27 s and lasts 1.93 s.
    c.Tone(W::Triangle, f, f, i * 0.09, 2.2 - i * 0.09, 0.3, {0.01, 0.9, 0.5});
    // The octave above always lasts 1.6 s, so these fade out one after another, the last at 1.87
    // s, before the chord itself ends.
    c.Tone(W::Sine, 2 * f, 2 * f, i * 0.09, 1.6, 0.12, {0.005, 0.5, 0.4});
  }
  c.Noise(0.3, 1.9, 0.12, 16000, 12000, 7000, {0.4, 0, 0.8}, 501);
  // C3, an octave below the lowest chord note, held back to 0.3 s so that it enters only when the
  // whole chord has been built.
  c.Tone(W::Sine, Note(-21), Note(-21), 0.3, 1.9, 0.4, {0.02, 0.8, 0.5});
  return c;
}

}  // namespace

// To add an effect, write its function and give it a row here; the sort below makes the row's
// place irrelevant. Nothing checks for a repeated name: both clips would stay in the list, in no
// guaranteed order.
std::vector<SoundClip> SoundClips() {
  const std::pair<const char*, std::function<SynthClip()>> recipes[] = {
      {"pickup", Pickup},           {"hit_thor", ThunderCrack},  {"hit_lover", HeartPop},
      {"hit_berserker", SwordSwish}, {"hit_cowboy", Gunshot},    {"hit_musle", Punch},
      {"hurt", Hurt},               {"gate_rise", GateRise},     {"gate_pass", GatePass},
      {"slowmo", SlowMotion},       {"level_up", LevelUp},       {"boss_clash", BossClash},
      {"trap_saw", Saw},            {"trap_fire", Fire},         {"trap_missile", Missile},
      {"trap_stone", Stone},        {"crash", Crash},            {"jump", Jump},
      {"charge", Charge},           {"throw", Throw},            {"block_tick", BlockTick},
      {"star_fill", StarFill},      {"score_count", ScoreCount}, {"clear_jingle", ClearJingle},
      {"fail_sting", FailSting},    {"ui_click", UiClick},       {"coin", Coin},
      {"brace", Brace},             {"boss_hit", BossHit},       {"boss_fall", BossFall},
      {"knock_thor", [] { return Knock(0); }},      {"knock_lover", [] { return Knock(1); }},
      {"knock_berserker", [] { return Knock(2); }}, {"knock_cowboy", [] { return Knock(3); }},
      {"knock_musle", [] { return Knock(4); }},     {kSplashSting, SplashSting},
  };
  std::vector<SoundClip> clips;
  // The level is set once, after a recipe has added up its layers, so the amplitudes inside a
  // recipe matter as proportions. BossFall's first three layers alone come to 2.5.
  for (const auto& [name, make] : recipes) clips.push_back({name, make().Normalize(0.9)});
  // The tunes equally loud (-16 dB of full scale in the mean), whatever their instruments.
  constexpr double kLoopRms = 0.158, kLoopPeak = 0.95;
  // The name comes from ThemeMusic, the same function that answers a lookup, so the two cannot
  // drift apart.
  for (int t = 0; t < kThemeLoops; ++t) clips.push_back({ThemeMusic(t), Sequence(ThemeSong(t)).Level(kLoopRms, kLoopPeak)});
  clips.push_back({kBossMusic, Sequence(BossSong()).Level(kLoopRms, kLoopPeak)});
  clips.push_back({kFeverMusic, Sequence(FeverSong()).Level(kLoopRms, kLoopPeak)});
  std::sort(clips.begin(), clips.end(), [](const SoundClip& a, const SoundClip& b) { return a.name < b.name; });
  return clips;
}

// Any integer names an existing loop. The remainder of a negative number is negative or zero in
// C++, hence the addition and the second remainder. With five loops, 7 gives "music_2", and -1
// gives -1 + 5 = 4, "music_4".
std::string ThemeMusic(int theme) { return "music_" + std::to_string(((theme % kThemeLoops) + kThemeLoops) % kThemeLoops); }

}  // namespace gl::sound
