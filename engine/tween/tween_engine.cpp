/*
 * Plays tweens and sequences out of two pools of reusable slots. Starting one takes a slot and
 * returns its index and generation; freeing it moves the generation on, so old handles and old
 * order entries no longer match. LateFrame advances the loose tweens first and then the sequences,
 * which pass time to their own tweens through the same Advance. Completion handlers and sequence
 * callbacks run in the middle of this and may start or kill tweens, so slots can move in memory
 * and the order lists are compacted only outside the walk.
 */
#include "engine/tween/tween_engine.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "platform/camera.h"
#include "platform/light.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "platform/ui.h"

namespace gl {

namespace {

// Tween clocks are sums of frame deltas; this absorbs their rounding at the end.
constexpr double kTimeSlack = 1e-6;

// The last world found to have an engine, and that engine. The two are set and cleared together.
TweenEngine* g_cached = nullptr;
World* g_cachedWorld = nullptr;

// Skips 0, which Find takes as no handle: after 4294967295 comes 1.
uint32_t NextGeneration(uint32_t g) { return g + 1 == 0 ? 1 : g + 1; }

Vec4 Blend(const Vec4& a, const Vec4& b, float e) { return a + (b - a) * e; }

// An axis outside the mask keeps its current value, so separate tweens can move x and y of one
// object. With only x in the mask, from 0 to 10 at e = 0.25, x becomes 2.5 and y and z stay.
Vec3 BlendAxes(Vec3 current, const Vec4& from, const Vec4& to, uint8_t axes, float e) {
  if (axes & kAxisX) current.x = from.x + (to.x - from.x) * e;
  if (axes & kAxisY) current.y = from.y + (to.y - from.y) * e;
  if (axes & kAxisZ) current.z = from.z + (to.z - from.z) * e;
  return current;
}

// One rise by `power` and fall back per jump, over the eased fraction.
float JumpArc(float power, int jumps, float e) {
  // With 2 jumps, e = 0.25 gives phase 0.5 and the full power; e = 0.5 gives phase 0, no height
  // between the jumps. At e = 1 the phase is 0 again, so the arc adds nothing to the end position.
  float phase = e * static_cast<float>(jumps);
  phase -= std::floor(phase);
  return 4.0f * power * phase * (1.0f - phase);
}

// From e = 1 on the result is exactly the end rotation, so an ease that overshoots, such as
// OutBack, does not carry a rotation past its end.
Quat Turn(const Quat& from, const Quat& to, float e) { return e >= 1.0f ? to : glm::slerp(from, to, e); }

}  // namespace

TweenEngine::TweenEngine() {
  GrowTweens(kDefaultTweens);
  GrowSequences(kDefaultSequences);
}

TweenEngine::~TweenEngine() {
  // A cached pointer left behind would be handed out again if a later world had the same address.
  if (g_cached == this) {
    g_cached = nullptr;
    g_cachedWorld = nullptr;
  }
}

TweenEngine* TweenEngine::Current() {
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  if (world == g_cachedWorld && g_cached) return g_cached;
  TweenEngine* engine = world->System<TweenEngine>();
  // A missing engine is not remembered, so one installed later is found.
  if (engine) {
    g_cached = engine;
    g_cachedWorld = world;
  }
  return engine;
}

TweenEngine& InstallTweens(World& world) {
  if (TweenEngine* existing = world.System<TweenEngine>()) return *existing;
  return world.AddSystem(std::make_unique<TweenEngine>());
}

// ---------------------------------------------------------------- frame

void TweenEngine::LateFrame(float deltaTime) {
  // Game time stands still at time scale 0: nothing moves and nothing starts.
  if (!(deltaTime > 0)) return;
  // While this is set, Start and StartSequence do not compact and KillAll does not clear, so the
  // positions walked below stay valid.
  advancing_ = true;
  // Only what was playing when the phase began: tweens started by handlers wait a frame.
  const std::size_t tweens = playing_.size();
  const std::size_t sequences = playingSequences_.size();
  for (std::size_t k = 0; k < tweens; ++k) {
    // A copy, because a handler that starts a tween can make the list reallocate.
    const Entry e = playing_[k];
    const Tween& t = tweens_[e.index];
    // Stale entries are skipped here and dropped by Compact. A nested tween gets its time from its
    // sequence and would otherwise advance twice in a frame.
    if (!t.live || t.generation != e.generation || t.nested) continue;
    Advance(e.index, deltaTime);
  }
  for (std::size_t k = 0; k < sequences; ++k) {
    const Entry e = playingSequences_[k];
    const Sequence& s = sequences_[e.index];
    if (!s.live || s.generation != e.generation) continue;
    AdvanceSequence(e.index, deltaTime);
  }
  advancing_ = false;
  Compact();
}

// Drops entries whose slot was freed or taken again, and tweens now owned by a sequence, which
// stay nested for the rest of their life. The remaining entries keep their order.
void TweenEngine::Compact() {
  std::erase_if(playing_, [this](const Entry& e) {
    const Tween& t = tweens_[e.index];
    return !t.live || t.generation != e.generation || t.nested;
  });
  std::erase_if(playingSequences_, [this](const Entry& e) {
    const Sequence& s = sequences_[e.index];
    return !s.live || s.generation != e.generation;
  });
}

// Moves one tween on: waits out its delay, reads the start value, writes the new value and
// completes it at the end. LateFrame calls it for loose tweens and AdvanceSequence for nested
// ones. The slot may be free, or hold another tween, on return.
void TweenEngine::Advance(uint32_t index, double seconds) {
  Tween& t = tweens_[index];
  Object* target = t.target.get();
  if (!target || (t.linked && !t.link)) {
    FreeTween(index);  // its object is gone (paused or not): end quietly
    return;
  }
  if (t.paused) return;
  double time = seconds;
  if (t.delay > 0) {
    // With 0.1 s of delay left, a step of 0.04 s just shortens it to 0.06. With 0.01 s left, the
    // same step passes 0.03 s on to the tween. The slack lets time fall a hair short of the delay,
    // hence the floor at 0 below.
    if (time + kTimeSlack < t.delay) {
      t.delay -= time;
      return;
    }
    time = std::max(0.0, time - t.delay);
    t.delay = 0;
  }
  if (!t.started) {
    // Read after the delay and not in Start, so the tween leaves from where the object is when it
    // begins to move.
    ReadStart(t, *target);
    t.started = true;
  }
  t.elapsed += time;
  // A duration of 0 ends at once, so the division below never meets it. The end uses exactly 1 and
  // not a fraction close to it.
  const bool ends = t.elapsed + kTimeSlack >= t.duration;
  Apply(t, *target, ends ? 1.0f : static_cast<float>(t.elapsed / t.duration));
  if (ends) Complete(index);
}

void TweenEngine::Complete(uint32_t index) {
  // The handler may start tweens and grow the pool: take it out of the slot first.
  Callback handler = std::move(tweens_[index].onComplete);
  // Freed before the handler runs, so the handler sees this tween as ended and can reuse its slot.
  FreeTween(index);
  if (handler) handler();
}

void TweenEngine::ReadStart(Tween& t, Object& target) {
  // The kind alone decides the cast, so the request must pair each kind with a target of the
  // matching class.
  switch (t.kind) {
    case TweenKind::Position:
    case TweenKind::Jump: t.from = Vec4(static_cast<Transform&>(target).position(), 0); break;
    case TweenKind::LocalPosition:
    case TweenKind::ShakePosition: t.from = Vec4(static_cast<Transform&>(target).localPosition(), 0); break;
    case TweenKind::Rotation: t.fromRotation = static_cast<Transform&>(target).rotation(); break;
    case TweenKind::LocalRotation: t.fromRotation = static_cast<Transform&>(target).localRotation(); break;
    case TweenKind::Scale: t.from = Vec4(static_cast<Transform&>(target).localScale(), 0); break;
    case TweenKind::FieldOfView: t.from.x = static_cast<Camera&>(target).fieldOfView; break;
    case TweenKind::FillAmount: t.from.x = static_cast<Image&>(target).fillAmount; break;
    case TweenKind::ImageColor: t.from = static_cast<Image&>(target).color.vec(); break;
    case TweenKind::ImageAlpha: t.from.x = static_cast<Image&>(target).color.a; break;
    case TweenKind::GroupAlpha: t.from.x = static_cast<CanvasGroup&>(target).alpha; break;
    case TweenKind::LightColor: t.from = static_cast<Light&>(target).color.vec(); break;
    case TweenKind::Value: break;  // starts at the value it was given
  }
  // The shortest way round: of the two quaternions for the end rotation, the nearer one.
  if ((t.kind == TweenKind::Rotation || t.kind == TweenKind::LocalRotation) &&
      glm::dot(t.fromRotation, t.toRotation) < 0)
    t.toRotation = -t.toRotation;
}

// Takes the fraction of time and writes the eased value to the target. The eased fraction can pass
// 1 for a while, and blended values then pass their end too.
void TweenEngine::Apply(Tween& t, Object& target, float fraction) {
  const float e = Evaluate(t.ease, fraction);
  switch (t.kind) {
    case TweenKind::Position: {
      auto& tr = static_cast<Transform&>(target);
      // With all axes in the mask each component is overwritten, so the current position need not
      // be read.
      tr.SetPosition(BlendAxes(t.axes == kAllAxes ? Vec3{} : tr.position(), t.from, t.to, t.axes, e));
      break;
    }
    case TweenKind::LocalPosition: {
      auto& tr = static_cast<Transform&>(target);
      tr.SetLocalPosition(BlendAxes(t.axes == kAllAxes ? Vec3{} : tr.localPosition(), t.from, t.to, t.axes, e));
      break;
    }
    case TweenKind::Rotation: static_cast<Transform&>(target).SetRotation(Turn(t.fromRotation, t.toRotation, e)); break;
    case TweenKind::LocalRotation:
      static_cast<Transform&>(target).SetLocalRotation(Turn(t.fromRotation, t.toRotation, e));
      break;
    case TweenKind::Scale: static_cast<Transform&>(target).SetLocalScale(Vec3(Blend(t.from, t.to, e))); break;
    case TweenKind::Jump: {
      // The eased fraction drives both the travel and the arc, so the landings are evenly spaced
      // along the way whatever the ease.
      Vec3 p(Blend(t.from, t.to, e));
      p.y += JumpArc(t.power, t.jumps, e);
      static_cast<Transform&>(target).SetPosition(p);
      break;
    }
    case TweenKind::ShakePosition:
      // The segments are linear in time whatever the ease.
      static_cast<Transform&>(target).SetLocalPosition(Vec3(t.from) + t.shake.OffsetAt(fraction));
      break;
    case TweenKind::FieldOfView: static_cast<Camera&>(target).fieldOfView = t.from.x + (t.to.x - t.from.x) * e; break;
    case TweenKind::FillAmount: static_cast<Image&>(target).fillAmount = t.from.x + (t.to.x - t.from.x) * e; break;
    case TweenKind::ImageColor: static_cast<Image&>(target).color = Color::From(Blend(t.from, t.to, e)); break;
    case TweenKind::ImageAlpha: static_cast<Image&>(target).color.a = t.from.x + (t.to.x - t.from.x) * e; break;
    case TweenKind::GroupAlpha: static_cast<CanvasGroup&>(target).alpha = t.from.x + (t.to.x - t.from.x) * e; break;
    case TweenKind::LightColor: static_cast<Light&>(target).color = Color::From(Blend(t.from, t.to, e)); break;
    case TweenKind::Value:
      // Without a function the tween still runs its time and completes.
      if (t.apply) t.apply(target, t.from.x + (t.to.x - t.from.x) * e, t.extra);
      break;
  }
}

// Plays the steps that the sequence's clock has reached. One long frame can finish several: with
// two tweens of 0.5 s and the clock at 0.7, the first has had its full 0.5 and the second gets
// 0.2.
void TweenEngine::AdvanceSequence(uint32_t index, double seconds) {
  // Tells after a handler whether the slot still holds this sequence, as it may have been freed
  // and taken by another.
  const uint32_t generation = sequences_[index].generation;
  {
    Sequence& s = sequences_[index];
    if (s.linked && !s.link) {
      FreeSequence(index);
      return;
    }
    s.elapsed += seconds;
  }
  bool pending = false;
  // Handlers may grow the pools or kill this sequence: look everything up again after each.
  for (std::size_t k = 0;; ++k) {
    Sequence& s = sequences_[index];
    if (!s.live || s.generation != generation) return;
    if (k >= s.steps.size()) break;
    Step& step = s.steps[k];
    if (step.done) continue;
    // Steps lie in time order, since they are added at the sequence's growing end, so the first
    // one not yet due ends the walk.
    if (s.elapsed + kTimeSlack < step.at) {
      pending = true;
      break;
    }
    // Set before a handler can run: a handler that appends to this sequence may move the list, and
    // step must not be touched after that.
    step.done = true;
    if (step.isCallback) {
      Callback call = std::move(step.call);
      step.call = nullptr;
      if (call) call();
      continue;
    }
    // For a step at 0.5 of length 1, a clock going from 0.7 to 1.0 gives reach 0.5 against 0.2
    // played, so the tween gets 0.3. At 2.0 reach is capped at 1 and the tween gets the remaining
    // 0.5.
    const double reach = std::min(s.elapsed - step.at, step.length);
    const double by = std::max(0.0, reach - step.played);
    step.played = std::max(step.played, reach);
    if (reach + kTimeSlack < step.length) {
      // Partly played, so it is opened again for the next frame.
      step.done = false;
      pending = true;
    }
    const uint32_t tween = step.tween;
    const Tween& t = tweens_[tween];
    // A tween killed on its own leaves its step behind, and the sequence lets that time pass with
    // nothing moving.
    if (t.live && t.generation == step.generation) Advance(tween, by);
  }
  Sequence& s = sequences_[index];
  // An interval at the end keeps the sequence alive after its last step. One with no steps and no
  // interval completes the first time it is advanced.
  if (pending || s.elapsed + kTimeSlack < s.duration) return;
  Callback handler = std::move(s.onComplete);
  FreeSequence(index);
  if (handler) handler();
}

// ---------------------------------------------------------------- pools

void TweenEngine::SetCapacity(int tweens, int sequences) {
  // The pools only grow; a smaller number changes nothing.
  if (tweens > tweenCapacity()) GrowTweens(static_cast<std::size_t>(tweens));
  if (sequences > sequenceCapacity()) GrowSequences(static_cast<std::size_t>(sequences));
}

// Slots keep their index and content, but their addresses can change, so a reference into the pool
// does not survive this call.
void TweenEngine::GrowTweens(std::size_t size) {
  const std::size_t old = tweens_.size();
  tweens_.resize(size);
  freeTweens_.reserve(size);
  // Handlers can start tweens while ended ones still hold their place in the order.
  playing_.reserve(2 * size);
  // Pushed from the top down so that the lowest new index is taken first: growing from 2 to 4
  // pushes 3, then 2, and 2 goes out next.
  for (std::size_t i = size; i > old; --i) freeTweens_.push_back(static_cast<uint32_t>(i - 1));
}

void TweenEngine::GrowSequences(std::size_t size) {
  const std::size_t old = sequences_.size();
  sequences_.resize(size);
  // Just the new slots need this, as clearing the steps of a freed sequence keeps their memory.
  for (std::size_t i = old; i < size; ++i) sequences_[i].steps.reserve(kSequenceSteps);
  freeSequences_.reserve(size);
  playingSequences_.reserve(2 * size);
  for (std::size_t i = size; i > old; --i) freeSequences_.push_back(static_cast<uint32_t>(i - 1));
}

uint32_t TweenEngine::TakeTween() {
  if (freeTweens_.empty()) {
    const std::size_t size = tweens_.size();
    // Doubling alone would leave an empty pool at 0.
    const std::size_t grown = std::max<std::size_t>(2 * size, 1);
    Log::Warning("the tween pool of " + std::to_string(size) + " is full; growing it to " + std::to_string(grown));
    GrowTweens(grown);
  }
  const uint32_t index = freeTweens_.back();
  freeTweens_.pop_back();
  return index;
}

uint32_t TweenEngine::TakeSequence() {
  if (freeSequences_.empty()) {
    const std::size_t size = sequences_.size();
    const std::size_t grown = std::max<std::size_t>(2 * size, 1);
    Log::Warning("the sequence pool of " + std::to_string(size) + " is full; growing it to " +
                 std::to_string(grown));
    GrowSequences(grown);
  }
  const uint32_t index = freeSequences_.back();
  freeSequences_.pop_back();
  return index;
}

// Ends a tween where it stands, without calling its handler. Its entry in the order stays until
// Compact and is known as stale by its generation. A free slot is left alone, so no index enters
// the free list twice.
void TweenEngine::FreeTween(uint32_t index) {
  Tween& t = tweens_[index];
  if (!t.live) return;
  t.live = false;
  t.generation = NextGeneration(t.generation);
  t.target.reset();
  t.link.reset();
  t.onComplete = nullptr;
  freeTweens_.push_back(index);
  --liveTweens_;
}

void TweenEngine::FreeSequence(uint32_t index) {
  Sequence& s = sequences_[index];
  if (!s.live) return;
  s.live = false;
  s.generation = NextGeneration(s.generation);
  // Tweens it has not finished playing go with it, where they are.
  for (const Step& step : s.steps) {
    if (step.isCallback) continue;
    const Tween& t = tweens_[step.tween];
    // The tween of a finished step is gone and its slot may hold another one, which the generation
    // check spares.
    if (t.live && t.generation == step.generation) FreeTween(step.tween);
  }
  s.steps.clear();
  s.onComplete = nullptr;
  s.link.reset();
  freeSequences_.push_back(index);
  --liveSequences_;
}

int TweenEngine::KillAll() {
  int killed = 0;
  // Sequences go first and take their tweens with them, so a sequence of three tweens counts as
  // one.
  for (std::size_t i = 0; i < sequences_.size(); ++i)
    if (sequences_[i].live) {
      FreeSequence(static_cast<uint32_t>(i));
      ++killed;
    }
  for (std::size_t i = 0; i < tweens_.size(); ++i)
    if (tweens_[i].live) {
      FreeTween(static_cast<uint32_t>(i));
      ++killed;
    }
  // During a frame the lists are being walked up to a size fixed beforehand, so they are left for
  // Compact.
  if (!advancing_) {
    playing_.clear();
    playingSequences_.clear();
  }
  return killed;
}

// Tweens that were already paused are not counted, so a second call straight after returns 0.
int TweenEngine::Pause(const Object& target) {
  int paused = 0;
  for (Tween& t : tweens_)
    if (t.live && !t.paused && t.target.get() == &target) {
      t.paused = true;
      ++paused;
    }
  return paused;
}

// Searches the pool and not the playing order, which does not keep nested tweens. Completion
// handlers do not run.
int TweenEngine::Kill(const Object& target) {
  int killed = 0;
  for (std::size_t i = 0; i < tweens_.size(); ++i)
    if (tweens_[i].live && tweens_[i].target.get() == &target) {
      FreeTween(static_cast<uint32_t>(i));
      ++killed;
    }
  return killed;
}

// ---------------------------------------------------------------- tweens

TweenEngine::Tween* TweenEngine::Find(TweenHandle h) {
  // An ended tween is not found even when its slot is in use again, because the generation has
  // moved on. The pointer returned holds only until the pool grows.
  if (h.generation() == 0 || h.index() >= tweens_.size()) return nullptr;
  Tween& t = tweens_[h.index()];
  return t.live && t.generation == h.generation() ? &t : nullptr;
}

const TweenEngine::Tween* TweenEngine::Find(TweenHandle h) const {
  if (h.generation() == 0 || h.index() >= tweens_.size()) return nullptr;
  const Tween& t = tweens_[h.index()];
  return t.live && t.generation == h.generation() ? &t : nullptr;
}

TweenHandle TweenEngine::Start(const TweenRequest& request) {
  if (!request.target) return {};
  // Drop ended tweens from the order before it has to grow.
  if (playing_.size() == playing_.capacity() && !advancing_) Compact();
  const uint32_t index = TakeTween();
  // Taken after TakeTween, which may have moved the pool.
  Tween& t = tweens_[index];
  // The slot still holds values of its last tween, so they are set anew. FreeTween has already
  // cleared the handler and the link, and fromRotation waits for ReadStart.
  t.live = true;
  t.started = false;
  t.paused = false;
  t.nested = false;
  t.linked = false;
  t.kind = request.kind;
  t.axes = request.axes;
  t.ease = request.kind == TweenKind::ShakePosition ? Ease::Linear : Ease::OutQuad;
  t.target = Ref<Object>(request.target);
  // A duration that is not finite would never be reached; like zero or a negative one it becomes
  // 0, and the tween goes to its end on its first advance after the delay.
  t.duration = std::isfinite(request.duration) && request.duration > 0 ? request.duration : 0.0;
  t.delay = 0;
  t.elapsed = 0;
  // This start counts for Value tweens. The other kinds read theirs from the target in ReadStart.
  t.from = Vec4(request.from, 0, 0, 0);
  t.to = request.to;
  t.toRotation = request.toRotation;
  t.power = request.power;
  t.jumps = std::max(1, request.jumps);
  t.shake = request.shake;
  t.apply = request.apply;
  t.extra = request.extra;
  playing_.push_back({index, t.generation});
  ++liveTweens_;
  return {index, t.generation};
}

bool TweenEngine::IsActive(TweenHandle h) const { return Find(h) != nullptr; }

void TweenEngine::SetEase(TweenHandle h, Ease ease) {
  if (Tween* t = Find(h)) t->ease = ease;
}

void TweenEngine::SetDelay(TweenHandle h, float seconds) {
  Tween* t = Find(h);
  // The delay is already spent once the tween has started, so a late call changes nothing.
  if (t && !t->started && std::isfinite(seconds)) t->delay = std::max(0.0f, seconds);
}

void TweenEngine::OnComplete(TweenHandle h, Callback handler) {
  if (Tween* t = Find(h)) t->onComplete = std::move(handler);
}

void TweenEngine::SetLink(TweenHandle h, const Object& owner) {
  if (Tween* t = Find(h)) {
    t->link = Ref<Object>(const_cast<Object*>(&owner));
    // Tells a link whose owner is gone from no link at all, since the reference is empty in both
    // cases.
    t->linked = true;
  }
}

// With complete set, the tween goes to its end value and its handler runs. If its target or linked
// owner is gone, it is freed quietly, as in Advance.
void TweenEngine::Kill(TweenHandle h, bool complete) {
  Tween* t = Find(h);
  if (!t) return;
  Object* target = t->target.get();
  if (!complete || !target || (t->linked && !t->link)) {
    FreeTween(h.index());
    return;
  }
  if (!t->started) {
    // The end value can depend on the start: a shake comes back to where it began.
    ReadStart(*t, *target);
    t->started = true;
  }
  Apply(*t, *target, 1.0f);
  Complete(h.index());
}

// ---------------------------------------------------------------- sequences

TweenEngine::Sequence* TweenEngine::Find(SequenceHandle h) {
  if (h.generation() == 0 || h.index() >= sequences_.size()) return nullptr;
  Sequence& s = sequences_[h.index()];
  return s.live && s.generation == h.generation() ? &s : nullptr;
}

const TweenEngine::Sequence* TweenEngine::Find(SequenceHandle h) const {
  if (h.generation() == 0 || h.index() >= sequences_.size()) return nullptr;
  const Sequence& s = sequences_[h.index()];
  return s.live && s.generation == h.generation() ? &s : nullptr;
}

SequenceHandle TweenEngine::StartSequence() {
  // Ended sequences leave the order before it has to grow, though not while LateFrame is walking
  // it.
  if (playingSequences_.size() == playingSequences_.capacity() && !advancing_) Compact();
  const uint32_t index = TakeSequence();
  Sequence& s = sequences_[index];
  s.live = true;
  s.linked = false;
  // The running end of the sequence: steps are placed here, and appended tweens and intervals move
  // it on.
  s.duration = 0;
  s.elapsed = 0;
  s.steps.clear();
  playingSequences_.push_back({index, s.generation});
  ++liveSequences_;
  return {index, s.generation};
}

bool TweenEngine::IsActive(SequenceHandle h) const { return Find(h) != nullptr; }

void TweenEngine::Append(SequenceHandle h, TweenHandle tween) {
  Sequence* s = Find(h);
  Tween* t = Find(tween);
  if (!s) return;
  if (!t || t->nested) {
    Log::Warning("a tween that has ended or already belongs to a sequence cannot be appended");
    return;
  }
  // From here on the sequence drives the tween, and its entry in the playing order is skipped and
  // then dropped.
  t->nested = true;
  Step step;
  step.tween = tween.index();
  step.generation = tween.generation();
  // Tweens of 0.5 s and 1 s with an interval of 0.25 s between them start at 0 and 0.75, and the
  // duration becomes 1.75.
  step.at = s->duration;
  // Read once, so the tween's delay has to be set before it is appended.
  step.length = t->delay + t->duration;
  s->duration += step.length;
  s->steps.push_back(std::move(step));
}

void TweenEngine::AppendInterval(SequenceHandle h, float seconds) {
  // An interval adds no step; it moves the point where the next one begins.
  if (Sequence* s = Find(h); s && std::isfinite(seconds) && seconds > 0) s->duration += seconds;
}

void TweenEngine::AppendCallback(SequenceHandle h, Callback handler) {
  Sequence* s = Find(h);
  if (!s) return;
  Step step;
  step.isCallback = true;
  // A callback takes no time, so a step appended right after it begins at the same moment.
  step.at = s->duration;
  step.call = std::move(handler);
  s->steps.push_back(std::move(step));
}

void TweenEngine::OnComplete(SequenceHandle h, Callback handler) {
  if (Sequence* s = Find(h)) s->onComplete = std::move(handler);
}

void TweenEngine::SetLink(SequenceHandle h, const Object& owner) {
  if (Sequence* s = Find(h)) {
    s->link = Ref<Object>(const_cast<Object*>(&owner));
    s->linked = true;
  }
}

void TweenEngine::Kill(SequenceHandle h) {
  // Its unfinished tweens stop where they are and its completion handler does not run.
  if (Find(h)) FreeSequence(h.index());
}

}  // namespace gl
