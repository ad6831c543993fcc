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

// The boss's looks, spread over the stages: a horned brute, a stone golem, a fire demon, an
// ice troll and an iron king, each with its size, colours, horns or crown, and weapon. Its
// three bodies are its pelvis, chest and head, its arms and legs hang from them, so that it
// tumbles limb by limb when it is blown away. Only the parts change with the look: the
// bodies and their bones stand where they always do.
struct BossLook {
  const char* name;
  const char* skin;   // body
  const char* dark;   // belt, jaw, feet
  const char* trim;   // horns, crown, weapon's metal
  const char* eyes;
  float size;         // the parts' scale
};

constexpr BossLook kLooks[ArenaBuilder::kBossLooks] = {
    {"Horned Brute", "Boss", FigureBuilder::kDark, FigureBuilder::kGold, "Warning", 1.0f},
    {"Stone Golem", "Boss Stone", "Boss Moss", "Boss Stone Dark", "Boss Glow Cyan", 1.12f},
    {"Fire Demon", "Boss Fire", "Boss Char", "Boss Char", "Boss Glow Gold", 1.05f},
    {"Ice Troll", "Boss Ice", "Boss Fur", "Snowcap", "Boss Glow Cyan", 1.18f},
    {"Iron King", "Boss Iron", "Boss Char", FigureBuilder::kGold, "Warning", 0.95f},
};

void AddBossFigure(SceneNode& boss, int lookIndex) {
  using FB = FigureBuilder;
  const BossLook& look = kLooks[lookIndex];
  const float k = look.size;
  auto S = [k](float x, float y, float z) { return Vec3(x * k, y * k, z * k); };
  SceneNode& hips = *boss.FindChild("Hips");
  SceneNode& chest = *boss.FindChild("Chest");
  SceneNode& head = *boss.FindChild("Head");
  // The look's name rides on the figure, where tools and tests read it.
  hips.Child("Look " + std::string(look.name));
  FB::ContactShadow(hips, 2.6 * k).Pos(0, -0.8, 0);
  const bool stone = lookIndex == 1, iron = lookIndex == 4 || lookIndex == 0;  // boxy chests
  FB::Part(hips, "Pelvis", "RoundedCube", look.skin, S(0, 0.1f, 0), S(2.4f, 1.2f, 2.0f));
  FB::Part(hips, "Belt", "RoundedCube", look.dark, S(0, 0.65f, 0), S(2.5f, 0.3f, 2.1f));
  FB::Part(chest, "Torso", stone || iron ? "RoundedCube" : "Taper", look.skin, S(0, 0.1f, 0),
           stone || iron ? S(3.2f, 1.9f, 2.4f) : S(3.4f, 1.0f, 2.5f), stone || iron ? Vec3(0, 0, 0) : Vec3(0, 0, 180));
  FB::Part(chest, "Belly", "Sphere", look.skin, S(0, -0.3f, 0.6f), S(2.4f, 1.6f, 1.6f));
  FB::Part(head, "Skull", "RoundedCube", look.skin, S(0, 0.2f, 0), S(1.8f, 1.5f, 1.7f));
  FB::Part(head, "Jaw", "RoundedCube", look.dark, S(0, -0.45f, 0.5f), S(1.4f, 0.4f, 0.9f));
  for (int side = -1; side <= 1; side += 2) {
    const float x = static_cast<float>(side);
    const std::string lr = side < 0 ? " L" : " R";
    switch (lookIndex) {
      case 0:  // two straight gold horns
        FB::Part(head, "Horn" + lr, "Taper", look.trim, S(0.75f * x, 1.1f, 0), S(0.3f, 0.5f, 0.3f), {0, 0, -25 * x});
        break;
      case 1:  // stones on the shoulders, moss on the head
        FB::Part(chest, "Boulder" + lr, "RoundedCube", look.trim, S(1.6f * x, 1.3f, 0), S(1.1f, 0.9f, 1.1f), {10, 20, 15 * x});
        break;
      case 2:  // curled black horns and a crest of flame
        FB::Part(head, "Horn" + lr, "Taper", look.trim, S(0.9f * x, 0.9f, 0.2f), S(0.35f, 0.55f, 0.35f), {20, 0, -70 * x});
        FB::Part(head, "Horn Tip" + lr, "Taper", look.trim, S(1.35f * x, 1.45f, 0.3f), S(0.2f, 0.35f, 0.2f), {30, 0, -15 * x});
        break;
      case 3:  // tusks up from the jaw
        FB::Part(head, "Tusk" + lr, "Taper", look.trim, S(0.5f * x, -0.1f, 0.95f), S(0.16f, 0.3f, 0.16f), {-15, 0, 10 * x});
        break;
      default:  // spiked pauldrons
        FB::Part(chest, "Pauldron" + lr, "Sphere", look.trim, S(1.85f * x, 1.0f, 0), S(1.5f, 1.0f, 1.5f));
        break;
    }
    FB::Part(head, "Eye" + lr, "Sphere", look.eyes, S(0.4f * x, 0.35f, 0.86f), S(0.3f, 0.25f, 0.1f));
    SceneNode& arm = chest.Child("Arm" + lr).Pos(1.9 * side, 0.6, 0);
    FB::Part(arm, "Shoulder", "Sphere", look.skin, {0, 0, 0}, S(1.2f, 1.2f, 1.2f));
    FB::Part(arm, "Upper", "Taper", look.skin, S(0, -0.8f, 0), S(0.85f, 0.8f, 0.85f), {0, 0, 180});
    SceneNode& forearm = arm.Child("Forearm" + lr).Pos(0, -1.5, 0);
    FB::Part(forearm, "Lower", "Taper", look.skin, S(0, -0.7f, 0), S(0.8f, 0.75f, 0.8f), {0, 0, 180});
    FB::Part(forearm, "Fist", stone ? "RoundedCube" : "Sphere", look.dark, S(0, -1.5f, 0), S(1.0f, 1.0f, 1.0f) * (stone ? 1.5f : 1.0f));
    SceneNode& leg = hips.Child("Leg" + lr).Pos(0.8 * side, -0.2, 0);
    FB::Part(leg, "Thigh", "Capsule", look.skin, S(0, -0.2f, 0), S(1.0f, 0.5f, 1.0f));
    FB::Part(leg, "Foot", "RoundedCube", look.dark, S(0, -0.55f, 0.3f), S(1.0f, 0.3f, 1.5f));
  }
  SceneNode& right = *chest.FindChild("Arm R")->FindChild("Forearm R");
  switch (lookIndex) {
    case 0:  // a spiked club
      FB::Part(right, "Club", "Taper", "Boss Char", S(0, -2.2f, 0.6f), S(0.5f, 1.1f, 0.5f), {-70, 0, 0});
      break;
    case 1:  // moss on the head
      FB::Part(head, "Moss", "Sphere", look.dark, S(0, 0.95f, 0), S(1.6f, 0.4f, 1.5f));
      break;
    case 2:  // the flame crest and a great axe
      FB::Part(head, "Crest", "Taper", "Boss Glow Gold", S(0, 1.15f, -0.1f), S(0.5f, 0.5f, 0.9f));
      FB::Part(right, "Axe Haft", "Cylinder", "Boss Char", S(0, -1.6f, 0.8f), S(0.18f, 1.3f, 0.18f), {-80, 0, 0});
      FB::Part(right, "Axe Head", "RoundedCube", FB::kSteel, S(0, -1.4f, 2.0f), S(0.2f, 1.3f, 0.9f), {-80, 0, 0});
      break;
    case 3:  // white fur over the shoulders and an icy club
      FB::Part(chest, "Fur", "Capsule", look.dark, S(0, 1.0f, 0), S(1.2f, 1.7f, 1.2f), {0, 0, 90});
      FB::Part(right, "Icicle", "Taper", "Boss Glow Cyan", S(0, -2.1f, 0.7f), S(0.55f, 1.2f, 0.55f), {-70, 0, 0});
      break;
    default:  // a crown and a war hammer
      FB::Part(head, "Crown", "Cylinder", look.trim, S(0, 1.1f, 0), S(1.5f, 0.3f, 1.5f));
      FB::Part(head, "Visor", "RoundedCube", "Boss Glow Cyan", S(0, 0.35f, 0.86f), S(1.3f, 0.25f, 0.1f));
      FB::Part(right, "Hammer Haft", "Cylinder", "Boss Char", S(0, -1.6f, 0.8f), S(0.16f, 1.3f, 0.16f), {-80, 0, 0});
      FB::Part(right, "Hammer Head", "RoundedCube", look.trim, S(0, -1.3f, 2.1f), S(1.2f, 0.9f, 0.9f), {-80, 0, 0});
      break;
  }
}

}  // namespace

int ArenaBuilder::BossLookForStage(int stage) { return ((stage - 1) % kBossLooks + kBossLooks) % kBossLooks; }

std::string ArenaBuilder::BossLookName(int look) { return kLooks[look].name; }

void ArenaBuilder::AddBossMaterials(SceneFile& scene) {
  const std::pair<const char*, Json> plain[] = {
      {"Boss Stone", Rgba(0.58, 0.56, 0.54)}, {"Boss Stone Dark", Rgba(0.4, 0.38, 0.37)}, {"Boss Moss", Rgba(0.35, 0.55, 0.25)},
      {"Boss Fire", Rgba(0.85, 0.22, 0.12)},  {"Boss Char", Rgba(0.16, 0.12, 0.12)},      {"Boss Ice", Rgba(0.62, 0.8, 0.95)},
      {"Boss Fur", Rgba(0.95, 0.95, 0.98)},   {"Boss Iron", Rgba(0.35, 0.38, 0.46)},
  };
  for (const auto& [name, color] : plain) scene.Material(name, {{"_Color", color}});
  scene.Material("Boss Glow Cyan", {{"_Color", Rgba(0.4, 0.95, 1.0)}, {"_EmissionColor", Rgba(0.3, 0.8, 0.9)}});
  scene.Material("Boss Glow Gold", {{"_Color", Rgba(1.0, 0.7, 0.2)}, {"_EmissionColor", Rgba(0.9, 0.5, 0.1)}});
}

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
  AddBossFigure(boss, BossLookForStage(stage));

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

  // A barrier across the score track that the flying boss knocks away, with a buzz. It stands
  // on the track: hung high over it, from the arena it read as a red bar of the screen.
  SceneNode& contact = arena.Child("Boss Contact").Pos(0, 0, -kBossAhead - 15);
  contact.Add("DownController");
  contact.Add("BoxCollider", Trigger(V3(18, 40, 1), V3(0, 18, 0)));
  contact.Child("Banner").Pos(0, 0.5, 0).Scale(10, 1, 0.2).Add("MeshRenderer", Mesh("Cube", "Warning"));
  (void)a;
  return arena;
}

}  // namespace gl::content
