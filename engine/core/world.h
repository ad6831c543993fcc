#pragma once
// The world: every loaded scene, the frame loop and the engine's subsystems. One world is
// current at a time; the platform calls (Time, Store, GameObject::Create...) reach it.
//
// A frame: input -> fixed physics steps (triggers after each) -> starts of new components
// -> updates -> due routines and delayed calls -> tweens -> end of frame (starts, deferred
// destruction, scene switch).
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world_system.h"
#include "platform/component.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace gl {

class GameObject;

struct WorldOptions {
  std::filesystem::path dataDir;    // empty: a fresh temporary directory per world
  std::filesystem::path assetDir;   // where text resources, settings and scenes ship
  uint64_t seed = 1;
  double frameSeconds = 1.0 / 60.0;  // the headless frame
  bool quietLog = false;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();

  // --- driving time ---
  // One frame of `unscaledSeconds` real time.
  void Frame(double unscaledSeconds);
  void RunFrames(int count);
  // Frames of options().frameSeconds until `seconds` of game time have passed (at least one).
  void RunSeconds(double seconds);
  void RunRealSeconds(double seconds);
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  // --- clock ---
  double time() const { return time_; }
  double realtime() const { return realtime_; }
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float s);
  long frameCount() const { return frameCount_; }
  int targetFrameRate = -1;
  bool multiTouchEnabled = true;
  const WorldOptions& options() const { return options_; }
  const std::string& dataPath() const { return dataPathText_; }

  // --- scenes ---
  Scene& activeScene() { return *scenes_[activeScene_]; }
  Scene& persistentScene() { return *persistent_; }
  std::vector<std::unique_ptr<Scene>>& scenes() { return scenes_; }
  // Makes `scene` the only loaded scene (besides the persistent one), unloading the others.
  void ReplaceScenes(std::unique_ptr<Scene> scene);
  void UnloadScene(Scene& scene);
  GameObject& NewObject(std::string_view name, Scene* scene);
  void MoveToPersistent(GameObject& root);

  // --- lifecycle (engine side) ---
  // While building a hierarchy (scene load, template copy) no hooks run; afterwards
  // ActivateTree runs Awake and OnEnable over it in order.
  void BeginConstruction() { ++constructing_; }
  void EndConstruction() { --constructing_; }
  bool constructing() const { return constructing_ > 0; }
  void ActivateTree(GameObject& root);
  void ComponentAttached(Component& c);
  void ObjectActivationChanged(GameObject& object, bool active);
  void ComponentEnabledChanged(Component& c, bool enabled);
  void RequestDestroy(GameObject& object);
  void RequestDestroy(Component& component);
  void FlushStarts();
  void FlushDestroyed();

  // --- routines and delayed calls ---
  void StartRoutine(Component& owner, std::string_view name, Routine routine);
  void StopRoutines(const Component& owner, std::string_view name);
  void StopAllRoutines(const Component& owner);
  int CountRoutines(const Component& owner, std::string_view name) const;
  int runningRoutines() const;
  void Invoke(Component& owner, std::string_view name, float delay);
  void CancelInvoke(const Component& owner, std::string_view name);
  bool IsInvoking(const Component& owner, std::string_view name) const;

  // --- subsystems ---
  template <class T>
  T* System() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }

 private:
  static constexpr std::size_t kNameLength = 48;
  using Name = std::array<char, kNameLength>;
  static Name MakeName(std::string_view name);
  static bool SameName(const Name& a, std::string_view b);

  struct RoutineRecord {
    Routine::Handle handle;
    Ref<Component> owner;
    const Component* ownerAddress = nullptr;
    Name name{};
    WaitKind kind = WaitKind::None;
    double resumeAt = 0;
    long minFrame = 0;
    bool dead = false;
    bool running = false;
  };
  struct DelayedCall {
    Ref<Component> owner;
    const Component* ownerAddress = nullptr;
    Name name{};
    double dueAt = 0;
    bool dead = false;
  };

  void RunUpdates();
  void RunRoutines();
  void RunDelayedCalls();
  // Runs a routine up to its next wait, then files it for its wake-up (or ends it).
  void Resume(std::size_t index);
  void CompactRoutines();
  void DestroyNow(GameObject& object);
  static void AddToScene(std::unique_ptr<GameObject> object, Scene& scene);
  static std::unique_ptr<GameObject> TakeFromScene(GameObject& object);
  void DetachFromUpdates(Component& c);
  void EnableHooks(Component& c);
  void DisableHooks(Component& c);

  WorldOptions options_;
  std::string dataPathText_;
  std::filesystem::path tempDataDir_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  std::size_t activeScene_ = 0;

  double time_ = 0;
  double realtime_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  float fixedDeltaTime_ = 0.02f;
  double fixedAccumulator_ = 0;
  long frameCount_ = 0;
  bool quitRequested_ = false;
  int constructing_ = 0;

  std::vector<Component*> updates_;
  bool updatesHaveGaps_ = false;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<GameObject>> pendingDestroyObjects_;
  std::vector<Ref<Component>> pendingDestroyComponents_;
  std::vector<RoutineRecord> routines_;
  std::vector<DelayedCall> delayed_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  World* previous_ = nullptr;
};

}  // namespace gl
