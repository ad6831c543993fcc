#include "content/arena_builder.h"

#include <cstdio>

#include "content/figure_builder.h"
#include "content/palette_set.h"

namespace gl::content {

namespace {

// Heavy enough that a level-1 hero sends the boss past the first few blocks only.
constexpr double kBossMass = 65;

Json Trigger(Json size, Json center) { return Json{{"isTrigger", true}, {"size", std::move(size)}, {"center", std::move(center)}}; }
Json Solid(Json size) { return Json{{"size", std::move(size)}}; }

std::string MultiplierText(double m) {
  char text[16];
  std::snprintf(text, sizeof text, "x%g", m);
  return text;
}

void AddLane(SceneNode& arena, const char* name, double brickSide, int stage) {
  SceneNode& lane = arena.Child(name);
  SceneNode& spawner = lane.Child("Spawner");
  const std::string s = spawner.path();
  Json blocks = Json::array();
  int brick = 0;
  for (const ArenaBuilder::Block& b : ArenaBuilder::kBlocks) {
    const double z = -ArenaBuilder::kBossAhead - b.distance;
    const std::string label = MultiplierText(b.multiplier);
    SceneNode& block = spawner.Child(label + " Block").Inactive().Pos(0, 0, z);
    const std::string bp = block.path();
    block.Add("ScoreScaler", {{"point", Round(b.multiplier)}, {"text", bp + "/Label"}});
    // Tall and wide: a boss flying high over the track still passes through it.
    block.Add("BoxCollider", Trigger(V3(18, 40, 0.8), V3(0, 18, 0)));
    block.Child("Stripe").Pos(0, 0.03, 0).Scale(16, 0.05, 0.8).Add("MeshRenderer", Mesh("Cube", "Multiplier"));
    block.Child("Label").Pos(0, 1.2, 0).Add("TextMesh", {{"text", label}, {"color", Rgba(1, 0.9, 0.3)}, {"characterSize", 0.8}});
    blocks.push_back(bp);
    // A few bricks beside the flight, let go by the crusher as the boss passes.
    if (b.distance > 8 && b.distance < 80) {
      const double side = ((brick + stage) % 2 == 0 ? 1 : -1) * brickSide;
      SceneNode& pile = spawner.Child("Bricks " + std::to_string(++brick)).Inactive().Pos(side, 0, z - 3);
      for (int k = 0; k < 3; ++k) {
        SceneNode& piece = pile.Child("Brick " + std::to_string(k + 1)).Tag("Brick").Pos((k - 1) * 0.9, 0.4 + (k % 2) * 0.8, 0);
        piece.Add("Rigidbody", {{"mass", 1}, {"isKinematic", true}});
        piece.Add("BoxCollider", Solid(V3(0.8, 0.8, 0.8)));
        piece.Add("MeshRenderer", Mesh("Cube", "Brick"));
      }
      blocks.push_back(pile.path());
    }
  }
  spawner.Add("SpawnSystem", {{"blocks", std::move(blocks)}});
}

// The boss as a horned brute: its three bodies are its pelvis, chest and head, its arms and
// legs hang from them, so that it tumbles limb by limb when it is blown away.
void AddBossFigure(SceneNode& boss) {
  using FB = FigureBuilder;
  SceneNode& hips = *boss.FindChild("Hips");
  SceneNode& chest = *boss.FindChild("Chest");
  SceneNode& head = *boss.FindChild("Head");
  FB::Part(hips, "Pelvis", "Cube", "Boss", {0, 0.1f, 0}, {2.4f, 1.2f, 2.0f});
  FB::Part(hips, "Belt", "Cube", FB::kDark, {0, 0.65f, 0}, {2.5f, 0.3f, 2.1f});
  FB::Part(chest, "Torso", "Cube", "Boss", {0, 0.1f, 0}, {3.2f, 1.9f, 2.4f});
  FB::Part(chest, "Belly", "Sphere", "Boss", {0, -0.3f, 0.6f}, {2.4f, 1.6f, 1.6f});
  FB::Part(head, "Skull", "Cube", "Boss", {0, 0.2f, 0}, {1.8f, 1.5f, 1.7f});
  FB::Part(head, "Jaw", "Cube", FB::kDark, {0, -0.45f, 0.5f}, {1.4f, 0.4f, 0.9f});
  for (int side = -1; side <= 1; side += 2) {
    const float x = static_cast<float>(side);
    const std::string lr = side < 0 ? " L" : " R";
    FB::Part(head, "Horn" + lr, "Cube", FB::kGold, {0.75f * x, 1.1f, 0}, {0.25f, 0.9f, 0.25f}, {0, 0, -25 * x});
    FB::Part(head, "Eye" + lr, "Sphere", "Warning", {0.4f * x, 0.35f, 0.86f}, {0.3f, 0.25f, 0.1f});
    SceneNode& arm = chest.Child("Arm" + lr).Pos(1.9 * side, 0.6, 0);
    FB::Part(arm, "Shoulder", "Sphere", "Boss", {0, 0, 0}, {1.2f, 1.2f, 1.2f});
    FB::Part(arm, "Upper", "Capsule", "Boss", {0, -0.8f, 0}, {0.8f, 0.8f, 0.8f});
    SceneNode& forearm = arm.Child("Forearm" + lr).Pos(0, -1.5, 0);
    FB::Part(forearm, "Lower", "Capsule", "Boss", {0, -0.7f, 0}, {0.75f, 0.75f, 0.75f});
    FB::Part(forearm, "Fist", "Sphere", FB::kDark, {0, -1.5f, 0}, {1.0f, 1.0f, 1.0f});
    SceneNode& leg = hips.Child("Leg" + lr).Pos(0.8 * side, -0.2, 0);
    FB::Part(leg, "Thigh", "Capsule", "Boss", {0, -0.2f, 0}, {1.0f, 0.5f, 1.0f});
    FB::Part(leg, "Foot", "Cube", FB::kDark, {0, -0.55f, 0.3f}, {1.0f, 0.3f, 1.5f});
  }
}

}  // namespace

SceneNode& ArenaBuilder::AddArena(SceneNode& track, Vec3 position, double yaw, int stage) {
  SceneNode& arena = track.Child("Arena").Pos(position).Rot(0, yaw, 0);
  const std::string a = arena.path();

  SceneNode& boss = arena.Child("Boss").Pos(0, 0, -kBossAhead);
  const std::string b = boss.path();
  boss.Add("Animator", {{"controller", "BossController"}});
  // Three deep bodies: the launch centre six metres behind each lies within five metres of
  // its surface, so every body is thrown, the harder the higher the hero's level.
  const double heights[3] = {0.8, 2.4, 4.0};
  const char* parts[3] = {"Hips", "Chest", "Head"};
  Json rigs = Json::array();
  for (int i = 0; i < 3; ++i) {
    SceneNode& part = boss.Child(parts[i]).Tag("Boss").Pos(0, heights[i], 0);
    part.Add("Rigidbody", {{"mass", kBossMass}, {"isKinematic", true}});
    part.Add("BoxCollider", Solid(V3(i == 2 ? 2.2 : 3, 1.6, 4)));
    rigs.push_back(part.path());
  }
  AddBossFigure(boss);

  SceneNode& entry = arena.Child("Entry");
  entry.Add("BossStageManager", {{"rigs", rigs}, {"bossAnim", b}, {"holder", b + "/Hips"}});
  entry.Add("BoxCollider", Trigger(V3(34, 8, 1), V3(0, 2, 0)));

  arena.Child("Holding").Add("BossHoldingSystem", {{"clearUI", "Canvas/Clear"}});
  SceneNode& crusher = arena.Child("Crusher").Pos(0, 1, -kBossAhead);
  crusher.Add("BossBricker", {{"t", b + "/Hips"}});
  crusher.Add("BoxCollider", Trigger(V3(16, 12, 14), V3(0, 4, 0)));
  arena.Child("Camera Pos").Pos(4, 6.5, 9).Rot(20, 200, 0);

  // The score track: floor, then the three lanes (only the one of the hero's lane spawns).
  SceneNode& floor = arena.Child("Score Floor").Tag("Floor").Pos(0, -0.5, -85);
  floor.Add("BoxCollider", Solid(V3(18, 1, 170)));
  floor.Add("MeshRenderer", Mesh("Cube", PaletteSet::kTiles[2]));
  AddLane(arena, "[Left]", 6, stage);
  AddLane(arena, "[Center]", 6.5, stage + 1);
  AddLane(arena, "[Right]", 7, stage);

  // A banner over the track that the flying boss knocks away, with a buzz.
  SceneNode& contact = arena.Child("Boss Contact").Pos(0, 0, -kBossAhead - 15);
  contact.Add("DownController");
  contact.Add("BoxCollider", Trigger(V3(18, 40, 1), V3(0, 18, 0)));
  contact.Child("Banner").Pos(0, 6, 0).Scale(10, 1, 0.2).Add("MeshRenderer", Mesh("Cube", "Warning"));
  (void)a;
  return arena;
}

}  // namespace gl::content
