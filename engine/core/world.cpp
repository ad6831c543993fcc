/*
 * Runs the simulation: each Frame advances the clocks, calls systems, starts, fixed steps,
 * updates, routines and delayed calls in a set order, and then frees what was destroyed.
 * Components come in through attachment, activation or enabling, which lead to EnableHooks; that
 * lists them for updates and queues their Start. Destroy requests wait for FlushDestroyed, so a
 * callback can destroy its own object and go on running. The update, routine and delayed-call
 * lists may grow during a walk, so they are walked by index, with entries nulled or marked dead
 * and squeezed out afterwards.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/random.h"

namespace gl {

namespace {
World* g_current = nullptr;
// Waits compare times that are sums of many frame steps; this absorbs their rounding.
constexpr double kTimeSlack = 1e-7;
constexpr double kMaxFrameForPhysics = 1.0 / 3.0;

std::filesystem::path MakeTempDataDir() {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto dir = std::filesystem::temp_directory_path() /
               ("gauntlane-" + std::to_string(rd()) + std::to_string(attempt));
    std::error_code ec;
    // create_directories returns false for a directory that already exists, so only a newly made
    // one is accepted here.
    if (std::filesystem::create_directories(dir, ec)) return dir;
  }
  return std::filesystem::temp_directory_path();
}
}  // namespace

World::World(WorldOptions options) : options_(std::move(options)) {
  // Worlds nest like a stack: the newest is current, and its destructor brings back the one
  // before. They must therefore be destroyed in reverse order of creation.
  previous_ = g_current;
  g_current = this;
  if (options_.dataDir.empty()) {
    tempDataDir_ = MakeTempDataDir();
    options_.dataDir = tempDataDir_;
  } else {
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
  }
  // The text form loses its trailing slashes, so "/saves//" becomes "/saves", while a lone "/" is
  // kept.
  dataPathText_ = options_.dataDir.string();
  while (dataPathText_.size() > 1 && dataPathText_.back() == '/') dataPathText_.pop_back();
  Log::SetQuiet(options_.quietLog);
  Random::InitState(options_.seed);
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
  routines_.reserve(512);
  delayed_.reserve(256);
  updates_.reserve(1024);
  pendingStarts_.reserve(1024);
}

World::~World() {
  // Scenes go while the systems still exist, because UnloadScene notifies them, and while this
  // world is still current, because OnDisable and OnDestroy may reach for World::Current().
  for (auto& scene : scenes_) UnloadScene(*scene);
  UnloadScene(*persistent_);
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  systems_.clear();
  // tempDataDir_ is set only when the options named no directory, so a directory given by the
  // caller stays on disk.
  if (!tempDataDir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(tempDataDir_, ec);
  }
  g_current = previous_;
}

World& World::Current() {
  if (!g_current) {
    Log::Error("no world is running");
    std::abort();
  }
  return *g_current;
}

World* World::CurrentOrNull() { return g_current; }

void World::SetFixedDeltaTime(float s) {
  // A step of zero or less would never advance physics; keep the smallest sane step.
  fixedDeltaTime_ = s > 1e-5f ? s : 1e-5f;
}

// ---------------------------------------------------------------- frames

// Systems are walked by index: a system installed lazily from inside a callback (the store on
// its first use) joins the list without invalidating the walk.
void World::Frame(double unscaledSeconds) {
  unscaledDeltaTime_ = static_cast<float>(unscaledSeconds);
  realtime_ += unscaledSeconds;
  const double scaled = unscaledSeconds * timeScale_;
  deltaTime_ = static_cast<float>(scaled);
  time_ += scaled;
  ++frameCount_;

  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Input();
  FlushStarts();

  // The cap keeps one long frame from causing a burst of steps. With a step of 0.02, a frame of 1
  // second adds only 0.333, which gives 16 steps and leaves about 0.013 for the next frame.
  fixedAccumulator_ += std::min(scaled, kMaxFrameForPhysics);
  // A frame with no game time takes no step, even if the accumulator holds enough for one.
  while (fixedAccumulator_ + kTimeSlack >= fixedDeltaTime_ && deltaTime_ > 0) {
    fixedAccumulator_ -= fixedDeltaTime_;
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(fixedDeltaTime_);
  }
  // The slack may let a step run slightly early and leave a tiny negative remainder, which is
  // dropped here.
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

  // Flushed again so that components enabled during the fixed steps get Start before this frame's
  // updates; RunUpdates skips those not started.
  FlushStarts();
  RunUpdates();
  RunRoutines();
  RunDelayedCalls();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateFrame(deltaTime_);
  FlushStarts();
  FlushDestroyed();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndOfFrame();
}

void World::RunFrames(int count) {
  for (int i = 0; i < count && !quitRequested_; ++i) Frame(options_.frameSeconds);
}

// At least one frame runs, even for zero seconds. At a time scale of zero game time stands still
// and the end would not come, so the loop stops after that frame.
void World::RunSeconds(double seconds) {
  const double end = time_ + seconds;
  do {
    Frame(options_.frameSeconds);
  } while (time_ + kTimeSlack < end && timeScale_ > 0 && !quitRequested_);
}

void World::RunRealSeconds(double seconds) {
  const double end = realtime_ + seconds;
  do {
    Frame(options_.frameSeconds);
  } while (realtime_ + kTimeSlack < end && !quitRequested_);
}

void World::RunUpdates() {
  // The count is taken up front, so components enabled by an Update join from the next frame on.
  const std::size_t n = updates_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updates_[i];
    if (c && c->started()) c->Update();
  }
  if (updatesHaveGaps_) {
    // Closing the gaps keeps the update order and must rewrite each updateIndex, since
    // DetachFromUpdates uses it to find the slot. With A, null, C, component C moves from 2 to 1.
    std::size_t out = 0;
    for (std::size_t i = 0; i < updates_.size(); ++i) {
      if (!updates_[i]) continue;
      updates_[i]->updateIndex = static_cast<int>(out);
      updates_[out++] = updates_[i];
    }
    updates_.resize(out);
    updatesHaveGaps_ = false;
  }
}

// ---------------------------------------------------------------- lifecycle

void World::EnableHooks(Component& c) {
  if (c.hooksEnabled()) return;
  // The flag is set before OnEnable runs, so a nested call for the same component returns at once.
  // OnEnable comes last because it may disable the component again, which needs the list entry to
  // be in place.
  c.SetHooksEnabled(true);
  if (c.componentType().hasUpdate && c.updateIndex < 0) {
    c.updateIndex = static_cast<int>(updates_.size());
    updates_.push_back(&c);
  }
  // A component switched off and on before the flush is queued twice; FlushStarts skips the second
  // entry because the first has marked it started.
  if (!c.started()) pendingStarts_.emplace_back(&c);
  c.OnEnable();
}

void World::DisableHooks(Component& c) {
  if (!c.hooksEnabled()) return;
  c.SetHooksEnabled(false);
  DetachFromUpdates(c);
  c.OnDisable();
}

void World::DetachFromUpdates(Component& c) {
  if (c.updateIndex >= 0) {
    // The slot is nulled, not erased, because RunUpdates may be walking the list and the other
    // components' indexes must stay right.
    updates_[static_cast<std::size_t>(c.updateIndex)] = nullptr;
    c.updateIndex = -1;
    updatesHaveGaps_ = true;
  }
}

void World::ComponentAttached(Component& c) {
  // Nothing wakes under construction or on an inactive object; ActivateTree picks such components
  // up when the object is activated.
  if (constructing() || !c.gameObject().activeInHierarchy()) return;
  if (!c.awoken()) {
    // Marked before the call, so that an Awake that toggles its own object does not get a second
    // Awake.
    c.MarkAwoken();
    c.Awake();
  }
  if (c.enabled() && c.gameObject().activeInHierarchy() && !c.destroyRequested()) EnableHooks(c);
}

void World::ActivateTree(GameObject& root) {
  if (!root.activeInHierarchy()) return;
  // Components may add children or deactivate things while we walk; walk by index.
  for (std::size_t i = 0; i < root.components().size(); ++i) {
    Component& c = *root.components()[i];
    // Checked for each component, since an earlier one's Awake or OnEnable may have switched the
    // object off.
    if (!root.activeInHierarchy()) return;
    if (!c.awoken()) {
      c.MarkAwoken();
      c.Awake();
    }
    if (c.enabled() && root.activeInHierarchy() && !c.destroyRequested()) EnableHooks(c);
  }
  for (int i = 0; i < root.transform().childCount(); ++i) {
    Transform* child = root.transform().GetChild(i);
    if (child) ActivateTree(child->gameObject());
  }
}

// The two directions differ in scope: activation gets the top object and walks its subtree, while
// deactivation covers this object alone, so the caller reports each changed object.
void World::ObjectActivationChanged(GameObject& object, bool active) {
  if (constructing()) return;
  if (active) {
    ActivateTree(object);
  } else {
    for (std::size_t i = 0; i < object.components().size(); ++i) {
      Component& c = *object.components()[i];
      // Deactivating an object ends its routines for good; disabling a single component through
      // ComponentEnabledChanged leaves them running.
      StopAllRoutines(c);
      DisableHooks(c);
    }
  }
}

void World::ComponentEnabledChanged(Component& c, bool enabled) {
  if (constructing() || !c.gameObject().activeInHierarchy()) return;
  if (enabled) {
    if (!c.awoken()) {
      c.MarkAwoken();
      c.Awake();
    }
    EnableHooks(c);
  } else {
    DisableHooks(c);
  }
}

void World::FlushStarts() {
  // Start may enable further components; they join the same flush.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i].get();
    // Conditions may have changed since queuing: a component disabled in the meantime is dropped
    // here and queued again by its next EnableHooks.
    if (!c || c->started() || !c->isActiveAndEnabled() || c->destroyRequested()) continue;
    c->MarkStarted();
    c->Start();
  }
  pendingStarts_.clear();
}

void World::RequestDestroy(GameObject& object) {
  if (object.destroyRequested()) return;
  object.MarkDestroyRequested();
  pendingDestroyObjects_.emplace_back(&object);
}

void World::RequestDestroy(Component& component) {
  if (component.destroyRequested()) return;
  // The object and the scene lists depend on the transform, so it goes only together with its
  // object.
  if (dynamic_cast<Transform*>(&component)) {
    Log::Warning("a transform cannot be destroyed on its own; destroy its object instead");
    return;
  }
  component.MarkDestroyRequested();
  pendingDestroyComponents_.emplace_back(&component);
}

void World::FlushDestroyed() {
  for (std::size_t i = 0; i < pendingDestroyComponents_.size(); ++i) {
    Component* c = pendingDestroyComponents_[i].get();
    if (!c) continue;
    StopAllRoutines(*c);
    DisableHooks(*c);
    if (c->awoken()) c->OnDestroy();
    c->gameObject().RemoveDestroyedComponents();
  }
  pendingDestroyComponents_.clear();
  for (std::size_t i = 0; i < pendingDestroyObjects_.size(); ++i) {
    GameObject* o = pendingDestroyObjects_[i].get();
    if (o) DestroyNow(*o);
  }
  pendingDestroyObjects_.clear();
}

void World::DestroyNow(GameObject& object) {
  // Children first, so that a parent's OnDestroy sees a hierarchy already gone.
  while (object.transform().childCount() > 0) DestroyNow(object.transform().GetChild(object.transform().childCount() - 1)->gameObject());
  // All hooks go off before the first OnDestroy, so each component hears OnDestroy after its
  // siblings have been disabled.
  for (const auto& c : object.components()) {
    StopAllRoutines(*c);
    DisableHooks(*c);
  }
  for (const auto& c : object.components())
    if (c->awoken()) c->OnDestroy();
  Scene* scene = object.scene();
  // Taking it off its parent must not wake it: an object under a switched-off parent would
  // otherwise become active, and join the update and physics lists, just before it is freed.
  BeginConstruction();
  object.transform().SetParent(nullptr, false);
  EndConstruction();
  if (scene) {
    auto& roots = scene->mutableRoots();
    // A child of a destroyed object carries no destroy mark of its own, so SetParent has just
    // listed it as a root; an object that was a root all along is still listed. Both are taken out
    // here before the object is freed at the end of this block.
    roots.erase(std::remove(roots.begin(), roots.end(), &object), roots.end());
    std::unique_ptr<GameObject> doomed = TakeFromScene(object);
  }
}

// ---------------------------------------------------------------- scenes

GameObject& World::NewObject(std::string_view name, Scene* scene) {
  if (!scene) scene = &activeScene();
  auto object = std::make_unique<GameObject>(name, scene);
  GameObject& ref = *object;
  AddToScene(std::move(object), *scene);
  scene->mutableRoots().push_back(&ref);
  return ref;
}

void World::AddToScene(std::unique_ptr<GameObject> object, Scene& scene) {
  // The stored index lets TakeFromScene find the object without a search, so it has to be kept
  // right whenever the list changes.
  object->sceneIndex = scene.objects().size();
  scene.objects().push_back(std::move(object));
}

std::unique_ptr<GameObject> World::TakeFromScene(GameObject& object) {
  auto& objects = object.scene()->objects();
  const std::size_t i = object.sceneIndex;
  if (i >= objects.size() || objects[i].get() != &object) return nullptr;
  std::unique_ptr<GameObject> taken = std::move(objects[i]);
  // The last object fills the hole, which makes removal constant-time but changes the order:
  // taking B from A, B, C, D leaves A, D, C. The test avoids moving the last entry onto itself.
  if (i + 1 != objects.size()) {
    objects[i] = std::move(objects.back());
    objects[i]->sceneIndex = i;
  }
  objects.pop_back();
  return taken;
}

void World::UnloadScene(Scene& scene) {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneUnloading(scene);
  // Every object of the scene hears OnDisable, then OnDestroy, as on a real unload.
  for (auto& object : scene.objects())
    for (const auto& c : object->components()) {
      StopAllRoutines(*c);
      DisableHooks(*c);
    }
  for (auto& object : scene.objects())
    for (const auto& c : object->components())
      if (c->awoken()) c->OnDestroy();
  // The mark keeps SetParent below from listing the detached objects as roots again.
  for (auto& object : scene.objects()) object->MarkDestroyRequested();
  scene.mutableRoots().clear();
  // Destroy children before parents so no transform points at a freed parent.
  auto& objects = scene.objects();
  std::vector<std::unique_ptr<GameObject>> doomed = std::move(objects);
  objects.clear();
  // Taken apart with hooks off, so that no child of a switched-off parent wakes on the way.
  BeginConstruction();
  // Every link is cut before anything is freed, so the objects can then be destroyed in whatever
  // order the vector holds them.
  for (auto& o : doomed) o->transform().SetParent(nullptr, false);
  EndConstruction();
  scene.mutableRoots().clear();
  doomed.clear();
  scene.mutableAssets().clear();
}

void World::ReplaceScenes(std::unique_ptr<Scene> scene) {
  std::vector<std::unique_ptr<Scene>> old = std::move(scenes_);
  scenes_.clear();
  for (auto& s : old) UnloadScene(*s);
  old.clear();
  scenes_.push_back(std::move(scene));
  // The new scene is the only one left in the list, so the active index must point at 0.
  activeScene_ = 0;
  // Delayed calls of unloaded components can never run again.
  std::erase_if(delayed_, [](const DelayedCall& d) { return !d.owner; });
}

void World::MoveToPersistent(GameObject& root) {
  Scene* from = root.scene();
  if (!from || from == persistent_.get()) return;
  if (root.transform().parent()) {
    Log::Warning("only root objects can be kept across scene loads");
    return;
  }
  std::vector<GameObject*> subtree;
  std::vector<Transform*> stack{&root.transform()};
  // An explicit stack gathers the whole subtree before anything moves, as each object has its own
  // entry in the scene's list.
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    subtree.push_back(&t->gameObject());
    for (Transform* c : t->children()) stack.push_back(c);
  }
  for (GameObject* o : subtree) {
    if (o->scene() != from) continue;
    // TakeFromScene looks in the list of the object's current scene, so SetScene has to come after
    // it.
    AddToScene(TakeFromScene(*o), *persistent_);
    o->SetScene(persistent_.get());
  }
  auto& roots = from->mutableRoots();
  roots.erase(std::remove(roots.begin(), roots.end(), &root), roots.end());
  persistent_->mutableRoots().push_back(&root);
}

// ---------------------------------------------------------------- routines

World::Name World::MakeName(std::string_view name) {
  // Zero-filled, so the copy is always terminated; a longer name is cut to kNameLength - 1
  // characters.
  Name n{};
  const std::size_t len = std::min(name.size(), kNameLength - 1);
  std::memcpy(n.data(), name.data(), len);
  return n;
}

bool World::SameName(const Name& a, std::string_view b) {
  // The argument is cut like the stored name, so long names still match, and names that differ
  // only past the cut count as equal. The terminator test rejects mere prefixes: "Fire" does not
  // match a stored "Fire2", whose character at index 4 is '2'.
  const std::size_t len = std::min(b.size(), kNameLength - 1);
  return std::strncmp(a.data(), b.data(), len) == 0 && a[len] == '\0';
}

void World::StartRoutine(Component& owner, std::string_view name, Routine routine) {
  if (!routine) return;
  if (!owner.gameObject().activeInHierarchy() || owner.destroyRequested()) {
    Log::Warning("routine \"" + std::string(name) + "\" not started: its object \"" +
                 owner.gameObject().name() + "\" is inactive");
    return;
  }
  RoutineRecord r;
  // Ownership of the frame passes to the record only after the checks; on an early return it stays
  // with the Routine argument.
  r.handle = routine.Release();
  r.owner = Ref<Component>(&owner);
  r.ownerAddress = &owner;
  r.name = MakeName(name);
  routines_.push_back(r);
  // The first resume happens right here, not in the next RunRoutines, and it also fills in the
  // record's wait data.
  Resume(routines_.size() - 1);
}

void World::Resume(std::size_t index) {
  Routine::Handle h = routines_[index].handle;
  // While this is set, StopRoutines and StopAllRoutines only mark the record dead, because a
  // coroutine frame must not be destroyed while it executes. The frame is then destroyed below,
  // once control is back.
  routines_[index].running = true;
  h.resume();
  // The routine may have started others: re-read the record, the vector may have grown.
  RoutineRecord& r = routines_[index];
  r.running = false;
  if (h.done() || r.dead) {
    if (h.done() && h.promise().failure) {
      // Rethrowing is the way to get at the stored exception's text. The failure ends this routine
      // with a log entry and goes no further.
      try {
        std::rethrow_exception(h.promise().failure);
      } catch (const std::exception& e) {
        Log::Error("routine \"" + std::string(r.name.data()) + "\" failed: " + e.what());
      } catch (...) {
        Log::Error("routine \"" + std::string(r.name.data()) + "\" failed");
      }
    }
    h.destroy();
    r.handle = {};
    r.dead = true;
    return;
  }
  const auto& p = h.promise();
  r.kind = p.waitKind;
  // A routine runs again in the next frame at the earliest, even after a wait of zero seconds.
  // Started in frame 10 at time 5.0 with a wait of 0.5 game seconds, it is due from frame 11 on,
  // once time reaches 5.5.
  r.minFrame = frameCount_ + 1;
  switch (p.waitKind) {
    case WaitKind::GameSeconds: r.resumeAt = time_ + p.waitSeconds; break;
    case WaitKind::RealSeconds: r.resumeAt = realtime_ + p.waitSeconds; break;
    default: r.resumeAt = 0; break;
  }
}

void World::RunRoutines() {
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The reference is fetched anew for each index and not used after Resume, which may grow the
    // vector and move the records.
    const RoutineRecord& r = routines_[i];
    if (r.dead || frameCount_ < r.minFrame) continue;
    bool due = true;
    if (r.kind == WaitKind::GameSeconds) due = time_ + kTimeSlack >= r.resumeAt;
    else if (r.kind == WaitKind::RealSeconds) due = realtime_ + kTimeSlack >= r.resumeAt;
    if (due) Resume(i);
  }
  // Dead records are removed only after the walk, since Resume and the loop address them by index.
  CompactRoutines();
}

void World::CompactRoutines() {
  std::erase_if(routines_, [](const RoutineRecord& r) { return r.dead; });
}

void World::StopRoutines(const Component& owner, std::string_view name) {
  for (auto& r : routines_) {
    if (r.dead || r.ownerAddress != &owner || !SameName(r.name, name)) continue;
    r.dead = true;
    if (!r.running) {
      r.handle.destroy();
      r.handle = {};
    }
  }
}

void World::StopAllRoutines(const Component& owner) {
  for (auto& r : routines_) {
    if (r.dead || r.ownerAddress != &owner) continue;
    r.dead = true;
    if (!r.running) {
      r.handle.destroy();
      r.handle = {};
    }
  }
}

int World::CountRoutines(const Component& owner, std::string_view name) const {
  int n = 0;
  for (const auto& r : routines_)
    if (!r.dead && r.ownerAddress == &owner && SameName(r.name, name)) ++n;
  return n;
}

int World::runningRoutines() const {
  int n = 0;
  for (const auto& r : routines_) n += r.dead ? 0 : 1;
  return n;
}

// ---------------------------------------------------------------- delayed calls

void World::Invoke(Component& owner, std::string_view name, float delay) {
  DelayedCall d;
  d.owner = Ref<Component>(&owner);
  d.ownerAddress = &owner;
  d.name = MakeName(name);
  // A negative delay counts as zero. The due time is game time, so the call waits while the time
  // scale is zero; repeated calls with one name are not merged, and each runs.
  d.dueAt = time_ + std::max(0.0f, delay);
  delayed_.push_back(d);
}

void World::RunDelayedCalls() {
  // Calls added by an operation wait for the next pass, so one that invokes itself with no delay
  // runs once per frame instead of looping here.
  const std::size_t n = delayed_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (delayed_[i].dead || time_ + kTimeSlack < delayed_[i].dueAt) continue;
    // Marked before the call, so that IsInvoking no longer counts this entry while its operation
    // runs.
    delayed_[i].dead = true;
    Component* owner = delayed_[i].owner.get();
    if (!owner) continue;
    // Copied, because the operation may call Invoke and move the records while the name is in use.
    const Name name = delayed_[i].name;
    if (!owner->CallOperation(name.data()))
      Log::Warning("delayed call \"" + std::string(name.data()) + "\": " + std::string(owner->typeName()) +
                   " has no such operation");
  }
  std::erase_if(delayed_, [](const DelayedCall& d) { return d.dead || !d.owner; });
}

// An empty name cancels all of the owner's calls. Entries are only marked, as this may be called
// from within RunDelayedCalls, which erases them after its walk.
void World::CancelInvoke(const Component& owner, std::string_view name) {
  for (auto& d : delayed_)
    if (d.ownerAddress == &owner && (name.empty() || SameName(d.name, name))) d.dead = true;
}

// The owner reference is tested besides the address, because a new component may occupy the
// address of a freed one.
bool World::IsInvoking(const Component& owner, std::string_view name) const {
  for (const auto& d : delayed_)
    if (!d.dead && d.ownerAddress == &owner && d.owner && (name.empty() || SameName(d.name, name))) return true;
  return false;
}

}  // namespace gl
