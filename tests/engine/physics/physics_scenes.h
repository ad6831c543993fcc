#pragma once
// Scenes the size of the game's, built in code, for the steady-state test and the physics
// benchmark: ragdolls of eleven jointed bones, and a stage of track pieces, items, a running
// hero root and runner enemies.
#include <array>
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/physics.h"

namespace gl::scenes {

struct Ragdoll {
  std::vector<Rigidbody*> bones;
};

inline Rigidbody& Bone(GameObject* parent, Vec3 position, ColliderShape shape, Vec3 size, Rigidbody* joinTo, Vec3 anchor) {
  GameObject& o = GameObject::Create("bone");
  o.SetTag("Minion");
  o.transform().SetPosition(position);
  if (parent) o.transform().SetParent(&parent->transform());
  switch (shape) {
    case ColliderShape::Box: o.AddComponent<BoxCollider>().SetSize(size); break;
    case ColliderShape::Sphere: o.AddComponent<SphereCollider>().SetRadius(size.x); break;
    case ColliderShape::Capsule: {
      auto& c = o.AddComponent<CapsuleCollider>();
      c.SetRadius(size.x);
      c.SetHeight(size.y);
      c.SetDirection(2);
      break;
    }
  }
  auto& rb = o.AddComponent<Rigidbody>();
  rb.SetMass(size.x * size.y * 20.0f);
  if (joinTo) {
    auto& joint = o.AddComponent<CharacterJoint>();
    joint.connectedBody = joinTo;
    joint.anchor = anchor;
  }
  return rb;
}

// A ragdoll lying face up along z with its pelvis at `at`; bones nest as a skeleton does.
inline Ragdoll BuildRagdoll(Vec3 at) {
  Ragdoll r;
  const float y = at.y;
  Rigidbody& pelvis = Bone(nullptr, at, ColliderShape::Box, {0.5f, 0.25f, 0.3f}, nullptr, {});
  GameObject* p = &pelvis.gameObject();
  Rigidbody& spine = Bone(p, at + Vec3{0, 0, 0.45f}, ColliderShape::Box, {0.55f, 0.25f, 0.5f}, &pelvis, {0, 0, -0.25f});
  GameObject* s = &spine.gameObject();
  Rigidbody& head = Bone(s, at + Vec3{0, 0.02f, 0.95f}, ColliderShape::Sphere, {0.18f, 0, 0}, &spine, {0, 0, -0.2f});
  r.bones = {&pelvis, &spine, &head};
  for (float side : {-1.0f, 1.0f}) {
    Rigidbody& upperArm = Bone(s, {at.x + side * 0.45f, y, at.z + 0.5f}, ColliderShape::Capsule, {0.08f, 0.35f, 0}, &spine,
                               {0, 0, 0.17f});
    Rigidbody& lowerArm = Bone(&upperArm.gameObject(), {at.x + side * 0.45f, y, at.z + 0.12f}, ColliderShape::Capsule,
                               {0.07f, 0.35f, 0}, &upperArm, {0, 0, 0.17f});
    Rigidbody& upperLeg = Bone(p, {at.x + side * 0.15f, y, at.z - 0.4f}, ColliderShape::Capsule, {0.1f, 0.45f, 0}, &pelvis,
                               {0, 0, 0.22f});
    Rigidbody& lowerLeg = Bone(&upperLeg.gameObject(), {at.x + side * 0.15f, y, at.z - 0.88f}, ColliderShape::Capsule,
                               {0.08f, 0.45f, 0}, &upperLeg, {0, 0, 0.22f});
    r.bones.insert(r.bones.end(), {&upperArm, &lowerArm, &upperLeg, &lowerLeg});
  }
  return r;
}

// Counts the trigger events its object hears, without touching the heap.
class TriggerCounter final : public Component {
 public:
  int enters = 0;
  int exits = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
  void OnTriggerExit(Collider&) override { ++exits; }
};

struct Stage {
  GameObject* hero = nullptr;
  TriggerCounter* heroCounter = nullptr;
  std::vector<GameObject*> enemies;
  int colliders = 0;
};

// A straight track toward -z: floor pieces, power items in three lanes, walls on both sides,
// thirty kinematic enemies with trigger boxes, and the hero root with its "Player" trigger
// and "Body" collider.
inline Stage BuildStage(int pieces, int itemsPerPiece) {
  Stage stage;
  for (int i = 0; i < pieces; ++i) {
    const float z = -2.0f * static_cast<float>(i);
    GameObject& piece = GameObject::Create("piece");
    piece.SetTag("Floor");
    piece.transform().SetPosition({0, -0.5f, z});
    piece.AddComponent<BoxCollider>().SetSize({6, 1, 2});
    ++stage.colliders;
    for (float side : {-3.5f, 3.5f}) {
      GameObject& wall = GameObject::Create("wall");
      wall.SetTag("Wall");
      wall.transform().SetPosition({side, 1, z});
      wall.AddComponent<BoxCollider>().SetSize({1, 2, 2});
      ++stage.colliders;
    }
    for (int k = 0; k < itemsPerPiece; ++k) {
      GameObject& item = GameObject::Create("item");
      // Floating in three lanes, none touching another or the floor.
      item.transform().SetPosition({-2.0f + 2.0f * static_cast<float>(k % 3), 0.8f, z - 1.0f * static_cast<float>(k / 3)});
      auto& sphere = item.AddComponent<SphereCollider>();
      sphere.SetRadius(0.4f);
      sphere.SetTrigger(true);
      item.AddComponent<TriggerCounter>();
      ++stage.colliders;
    }
  }
  for (int i = 0; i < 30; ++i) {
    GameObject& enemy = GameObject::Create("enemy");
    enemy.transform().SetPosition({-2.0f + static_cast<float>(i % 3) * 2.0f, 0.9f, -10.0f - 6.0f * static_cast<float>(i)});
    auto& box = enemy.AddComponent<BoxCollider>();
    box.SetSize({0.8f, 1.8f, 0.8f});
    box.SetTrigger(true);
    enemy.AddComponent<Rigidbody>().SetIsKinematic(true);
    enemy.AddComponent<TriggerCounter>();
    stage.enemies.push_back(&enemy);
    ++stage.colliders;
  }
  GameObject& hero = GameObject::Create("hero");
  hero.SetTag("Player");
  hero.transform().SetPosition({0, 0, 2});
  auto& player = hero.AddComponent<BoxCollider>();
  player.SetSize({1, 2, 1});
  player.SetCenter({0, 1, 0});
  player.SetTrigger(true);
  stage.heroCounter = &hero.AddComponent<TriggerCounter>();
  GameObject& body = GameObject::Create("body");
  body.SetTag("Body");
  body.transform().SetParent(&hero.transform(), false);
  auto& capsule = body.AddComponent<CapsuleCollider>();
  capsule.SetRadius(0.3f);
  capsule.SetHeight(1.8f);
  capsule.SetCenter({0, 0.9f, 0});
  stage.hero = &hero;
  stage.colliders += 2;
  return stage;
}

// One frame of the run: the hero root moves on and the enemies sway across their lanes.
inline void RunStep(Stage& stage, int frame) {
  Transform& hero = stage.hero->transform();
  hero.SetPosition(hero.position() + Vec3{0, 0, -0.12f});
  const float sway = (frame % 40 < 20) ? 0.02f : -0.02f;
  for (GameObject* e : stage.enemies) e->transform().SetPosition(e->transform().position() + Vec3{sway, 0, 0});
}

}  // namespace gl::scenes
