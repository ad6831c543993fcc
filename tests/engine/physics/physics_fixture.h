#pragma once
// A bare world with physics and tweens, one physics step per frame, and small builders for
// the objects the physics tests push around.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tween_engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/time.h"

namespace gl {

// Records the trigger events its object hears, with the other collider's tag.
class TriggerLog final : public Component {
 public:
  struct Entry {
    bool enter;
    std::string other;
    long frame;
  };
  std::vector<Entry> entries;

  void OnTriggerEnter(Collider& other) override { entries.push_back({true, other.gameObject().tag(), Time::frameCount()}); }
  void OnTriggerExit(Collider& other) override { entries.push_back({false, other.gameObject().tag(), Time::frameCount()}); }

  int Count(bool enter, std::string_view tag) const {
    int n = 0;
    for (const Entry& e : entries) n += (e.enter == enter && e.other == tag) ? 1 : 0;
    return n;
  }
  int enters() const { return Count(true); }
  int exits() const { return Count(false); }

 private:
  int Count(bool enter) const {
    int n = 0;
    for (const Entry& e : entries) n += e.enter == enter ? 1 : 0;
    return n;
  }
};

struct PhysicsTest : ::testing::Test {
  World world{WorldOptions{.quietLog = true}};
  PhysicsWorld& physics = InstallPhysics(world);

  PhysicsTest() {
    InstallTweens(world);
    // One step per frame keeps "the step after" and "the frame after" the same thing.
    world.SetFixedDeltaTime(static_cast<float>(world.options().frameSeconds));
  }

  static GameObject& Box(std::string_view name, Vec3 position, Vec3 size, bool trigger = false,
                         std::string_view tag = "Untagged") {
    GameObject& o = GameObject::Create(name);
    o.SetTag(tag);
    o.transform().SetPosition(position);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return o;
  }
  static GameObject& Ball(std::string_view name, Vec3 position, float radius) {
    GameObject& o = GameObject::Create(name);
    o.transform().SetPosition(position);
    o.AddComponent<SphereCollider>().SetRadius(radius);
    return o;
  }
  static Rigidbody& Body(GameObject& o, float mass = 1, bool kinematic = false, bool gravity = true) {
    auto& rb = o.AddComponent<Rigidbody>();
    rb.SetMass(mass);
    rb.SetIsKinematic(kinematic);
    rb.SetUseGravity(gravity);
    return rb;
  }
  static GameObject& Floor() { return Box("floor", {0, -0.5f, 0}, {40, 1, 40}, false, "Floor"); }
};

}  // namespace gl
