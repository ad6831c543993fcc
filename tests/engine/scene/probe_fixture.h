#pragma once
// Components for the scene tests: Probe describes a field of every kind and writes its
// hooks into a shared journal; Keeper is a class-wide single instance; Stray is a component
// type nobody registers.
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/material.h"

namespace gl::testing {

// "Awake Hero", "OnEnable Hero", "Start Hero", "OnDestroy Hero", in the order they ran.
std::vector<std::string>& Journal();

enum class Mood { Calm, Angry, Sleepy };

struct Row {
  std::vector<float> data;
  void Fields(FieldVisitor& v) { Field(v, "data", data); }
};

class Probe;

struct Link {
  std::string label;
  Ref<GameObject> object;
  Ref<Probe> probe;
  void Fields(FieldVisitor& v) {
    Field(v, "label", label);
    Field(v, "object", object);
    Field(v, "probe", probe);
  }
};

class Probe final : public Component {
 public:
  static int alive;  // made and not yet freed

  bool flag = false;
  int32_t count = 7;
  float speed = 1.5f;
  std::string label = "probe";
  Vec2 size{1, 2};
  Vec3 offset{0, 0, 0};
  Quat turn{1, 0, 0, 0};
  Color tint{1, 1, 1, 1};
  Mood mood = Mood::Calm;
  Ref<GameObject> target;
  Ref<Transform> anchor;
  Ref<Probe> partner;
  Ref<Component> any;
  Ref<Material> material;
  std::vector<Ref<GameObject>> targets;
  std::vector<int32_t> numbers;
  std::vector<Row> rows;
  Link link;

  Probe() { ++alive; }
  ~Probe() override { --alive; }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Fields(FieldVisitor& v) override;

 private:
  void Note(const char* hook) { Journal().push_back(std::string(hook) + " " + gameObject().name()); }
};

// A single instance kept in a class-wide field, as the game's managers do.
class Keeper final : public Component {
 public:
  static Keeper* inst;
  void Awake() override {
    if (!inst) inst = this;
  }
  void OnDestroy() override {
    if (inst == this) inst = nullptr;
  }
};

// Never registered: copies must still work through its type's create().
class Stray final : public Component {
 public:
  int32_t hits = 0;
  Ref<GameObject> home;
  void Fields(FieldVisitor& v) override {
    Field(v, "hits", hits);
    Field(v, "home", home);
  }
};

// Registers Probe and Keeper (and the engine's components); safe to call again.
void RegisterProbes();

}  // namespace gl::testing
