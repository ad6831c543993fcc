#include "content/hero_builder.h"

#include "content/figure_builder.h"
#include "content/hero_figure.h"
#include "figures/hero_look.h"
#include "content/template_builder.h"

namespace gl::content {

namespace {

Json Trigger(Json size, Json center) { return Json{{"isTrigger", true}, {"size", std::move(size)}, {"center", std::move(center)}}; }
std::string T(int type) { return HeroBuilder::kTypes[static_cast<std::size_t>(type)]; }
std::string HeroMaterial(int type) { return "Hero " + T(type); }
std::string ModelPath(int type) { return "Hero/Runner/Bodies/" + T(type) + " Model"; }
std::string GearPath(int type, HeroFigure::Gear gear) { return ModelPath(type) + "/" + HeroFigure::GearPath(type, gear); }

// The gear by level: the starting piece, the level-2 piece, the three level-3 pieces.
Json LevelItems(int type) {
  using G = HeroFigure::Gear;
  Json levels = Json::array();
  levels.push_back({{"items", Json::array({GearPath(type, G::Start)})}});
  levels.push_back({{"items", Json::array({GearPath(type, G::Level2)})}});
  levels.push_back(
      {{"items", Json::array({GearPath(type, G::Level3A), GearPath(type, G::Level3B), GearPath(type, G::Level3C)})}});
  return levels;
}


void AddBody(SceneNode& bodies, int type) {
  const std::string t = T(type);
  SceneNode& model = bodies.Child(t + " Model");
  SceneNode& bone = bodies.Child(t + " Bone");
  if (type != 0) {
    model.Inactive();
    bone.Inactive();
  }
  // The body is a figure (the avatar's root), wearing its cape and gear.
  HeroFigure::Build(model, type);
  // Confetti thrown up beside and behind the body, three throws looping out of step so that
  // it keeps raining; it plays all along but is folded to nothing until the victory pose.
  SceneNode& confetti = model.Child(HeroBuilder::kConfetti).Scale(HeroBuilder::kConfettiFolded);
  const double throws[3][4] = {{-2.5, 0.5, 0, 2.3}, {2.5, 0.5, 0, 2.9}, {0, 2.2, -1, 2.6}};  // x, y, z, seconds
  for (int i = 0; i < 3; ++i)
    confetti.Child(std::string(HeroBuilder::kConfetti) + " " + std::to_string(i + 1))
        .Pos(throws[i][0], throws[i][1], throws[i][2])
        .Scale(1.8)
        .Add("ParticleEffect", {{"duration", throws[i][3]}, {"loop", true}});
  if (type == 4) {
    const std::string m = model.path() + "/";
    model.Add("MusleBodyController", {{"spine", m + FigureBuilder::kSpine},
                                      {"spine1", m + FigureBuilder::kChest},
                                      {"head", m + FigureBuilder::kHead}});
  }
  // The skeleton root's box: for a ranged type its reach, tagged as its weapon (dropped in
  // fever and at the last gate); for close combat a plain box.
  if (HeroBuilder::kMelee[static_cast<std::size_t>(type)]) {
    bone.Add("BoxCollider", Trigger(V3(0.4, 0.4, 0.4), V3(0, 1, 0)));
  } else {
    bone.Tag("Weapon");
    bone.Add("BoxCollider", Trigger(V3(0.5, 1.4, 3), V3(0, 0.9, -2)));
  }
}

}  // namespace

SceneNode& HeroBuilder::AddHero(SceneFile& scene) {
  SceneNode& root = scene.Root("Hero");
  root.Add("CharSetup");
  SceneNode& runner = root.Child("Runner");
  const std::string r = runner.path();

  SceneNode& bodies = runner.Child("Bodies");  // child 0
  for (int t = 0; t < 5; ++t) AddBody(bodies, t);
  runner.Child("Back").Pos(0, 1.4, 0.45);  // child 1: where the Berserker's blade goes
  // The hero's own volume (turns, gates, enemies, jump pads) and its body (items, bosses,
  // traps, the arena). Narrow, so that a grown hero still fits between two fork entrances.
  runner.Child("Player Volume").Tag("Player").Add("BoxCollider", Trigger(V3(0.4, 1.8, 0.5), V3(0, 0.9, 0)));
  runner.Child("Body Volume").Tag("Body").Add("BoxCollider", Trigger(V3(0.5, 1.6, 0.6), V3(0, 0.8, 0)));
  runner.Child("Head Spot").Pos(0, 2.1, 0);
  FigureBuilder::ContactShadow(runner, 0.6);
  for (int t = 0; t < 5; ++t)
    runner.Child(T(t) + " Head").Inactive().Pos(0, 3.5, 1).Scale(0.4).Add("MeshRenderer", Mesh("Sphere", HeroMaterial(t)));
  for (int t = 0; t < 5; ++t)
    runner.Child(T(t) + " Spark").Inactive().Pos(0.5, 1, -0.3).Add("ParticleEffect", {{"duration", 0.5}, {"loop", false}, {"color", Rgba(0.7, 0.8, 1)}});
  runner.Child("Hammer Spot").Pos(0.5, 1.1, -0.4);
  runner.Child("Fever Attack").Inactive().Tag("Weapon").Add("BoxCollider", Trigger(V3(4, 2.5, 3), V3(0, 1, -1)));
  runner.Child("Fever Range Attack").Inactive().Tag("Weapon").Add("BoxCollider", Trigger(V3(5, 2.5, 7), V3(0, 1, -3.5)));
  runner.Child("Gathering").Inactive().Add("ParticleEffect", {{"duration", 2.5}, {"color", Rgba(1, 0.8, 0.3)}});
  runner.Child("Boom").Inactive();
  runner.Child("Spine").Pos(0, 1.1, 0).Add("Rigidbody", {{"mass", 3}, {"isKinematic", true}});
  // What the hero knocks over on its way: bricks, wall pieces, minions.
  runner.Child("Brick Crusher").Add("BrickCrusher");
  runner.FindChild("Brick Crusher")->Add("BoxCollider", Trigger(V3(1.6, 2, 1.2), V3(0, 1, -0.6)));
  SceneNode& wallPusher = runner.Child("Wall Pusher");
  wallPusher.Add("Explosioner", {{"type", false}, {"force", 400}, {"radius", 6}, {"upward", 1}});
  wallPusher.Add("BoxCollider", Trigger(V3(2.5, 3, 1.5), V3(0, 1.2, -0.8)));
  SceneNode& minionPusher = runner.Child("Minion Pusher");
  minionPusher.Add("Explosioner", {{"type", true}, {"force", 300}, {"radius", 5}, {"upward", 1}});
  minionPusher.Add("BoxCollider", Trigger(V3(1.5, 2, 1), V3(0, 1, -0.5)));

  const Json upgrade = LevelItems(0);
  Json charas = Json::array();
  for (int t = 0; t < 5; ++t) charas.push_back({{"model", r + "/Bodies/" + T(t) + " Model"}, {"bone", r + "/Bodies/" + T(t) + " Bone"}});
  runner.Add("PlayerController", {{"type", 0},
                                  {"meelee", true},
                                  {"charas", std::move(charas)},
                                  {"upgradeItems", std::move(upgrade)},
                                  {"feverAttack", r + "/Fever Attack"},
                                  {"feverRangeAttack", r + "/Fever Range Attack"},
                                  {"level_1", "Canvas/Power"},
                                  {"level_2", "Canvas/Power 2"},
                                  {"hammer", ModelPath(0) + "/" + HeroFigure::BackHammerPath()},
                                  {"spine", r + "/Spine"},
                                  {"gathering", r + "/Gathering"},
                                  {"boom", r + "/Boom"}});
  runner.Add("Animator", {{"controller", "ThorController"}, {"avatar", "ThorAvatar"}});
  runner.Add("SlashTest");

  // Intro props ride with the hero until their intro plays.
  SceneNode& intro = root.Child("Intro");
  HeroFigure::DressProp(intro.Child("Thor Prop").Inactive().Pos(0, 6, -9).Scale(0.5), 0);
  SceneNode& lover = intro.Child("Lover Prop").Inactive().Pos(0, 1.6, -1.2);
  lover.Child("Heart").Scale(0.004).Add("MeshRenderer", Mesh("Sphere", "Hero Lover"));
  HeroFigure::DressProp(intro.Child("Berserker Prop").Inactive().Pos(0, 9, -8).Scale(2), 2);
  HeroFigure::DressProp(intro.Child("Cowboy Prop").Inactive().Pos(0.6, 1.2, -0.2).Scale(0.3), 3);
  intro.Child("Musle Prop").Inactive().Pos(0, 1, 0).Scale(0.3).Add("MeshRenderer", Mesh("Sphere", "Hero Musle"));

  // The clearing volume behind the camera: whatever it reaches has been left behind.
  root.Child("Out").Tag("Out").Pos(0, 0, 16).Add("BoxCollider", Trigger(V3(300, 200, 2), V3(0, 0, 0)));
  root.Child("Dead Point").Pos(0, 0, 5);
  return root;
}

void HeroBuilder::AddTemplates(SceneNode& templates) {
  using TB = TemplateBuilder;
  // Thor: heavy hits and its splash come back to their pools; the strike is the director's.
  TB::AddEffect(templates, "Thor Physic", "", 0, 0.5, Rgba(0.5, 0.7, 1));
  TB::AddEffect(templates, "Thor Thunder Hit", "ThunderMulti", 1, 0.5, Rgba(0.5, 0.7, 1));
  TB::AddEffect(templates, "Thor Splash", "Thunder2", 0, 0.6, Rgba(0.6, 0.8, 1));
  // Lover: hearts. Its splash has no pool of its own to go back to.
  TB::AddEffect(templates, "Lover Physic", "Heart", 0, 0.4, Rgba(1, 0.4, 0.7));
  TB::AddEffect(templates, "Lover Thunder Hit", "", 0, 0.5, Rgba(1, 0.4, 0.7));
  TB::AddEffect(templates, "Lover Splash", "", 0, 0.5, Rgba(1, 0.5, 0.8));
  TB::AddEffect(templates, "Lover Range", "HeartShot", 1, 0.35, Rgba(1, 0.3, 0.6));
  TB::AddEffect(templates, "Lover Range 2", "HeartShotMulti", 2, 0.45, Rgba(1, 0.3, 0.6));
  // Berserker: its plain hit is the pool manager's sword.
  TB::AddEffect(templates, "Berserker Physic", "", 0, 0.4, Rgba(1, 0.3, 0.2));
  TB::AddEffect(templates, "Berserker Thunder Hit", "Sword2", 1, 0.5, Rgba(1, 0.3, 0.2));
  TB::AddEffect(templates, "Berserker Splash", "SwordSplash", 1, 0.5, Rgba(1, 0.35, 0.25));
  // Cowboy: its hits are the pool manager's gun effects; its middle-boss mark goes back to
  // the gun-mark pool after a while.
  TB::AddEffect(templates, "Cowboy Physic", "", 0, 0.4, Rgba(1, 0.8, 0.3));
  TB::AddEffect(templates, "Cowboy Thunder Hit", "", 0, 0.5, Rgba(1, 0.8, 0.3));
  TB::AddEffect(templates, "Cowboy Splash", "", 0, 0.5, Rgba(1, 0.7, 0.3));
  // Musle: fists. Its heavy hit has no pool of its own to go back to.
  TB::AddEffect(templates, "Musle Physic", "Musle1", 1, 0.4, Rgba(1, 0.75, 0.5));
  TB::AddEffect(templates, "Musle Thunder Hit", "", 0, 0.5, Rgba(1, 0.7, 0.45));
  TB::AddEffect(templates, "Musle Splash", "MusleSplash", 1, 0.5, Rgba(1, 0.7, 0.4));
  for (int t = 0; t < 5; ++t) {
    if (t == 1) continue;
    TB::AddEffect(templates, T(t) + " Range", "", 0, 0.3, Rgba(1, 1, 1));
    TB::AddEffect(templates, T(t) + " Range 2", "", 0, 0.3, Rgba(1, 1, 1));
  }
  // Middle-boss effects.
  for (int t = 0; t < 5; ++t) {
    if (t == 3) {
      SceneNode& mark = templates.Child("Cowboy Midder").Inactive();
      mark.Add("ParticleEffect", {{"duration", 0.3}, {"color", Rgba(1, 0.2, 0.2)}});
      mark.Add("Remover", {{"gunner", true}, {"timer", 1.2}});
    } else {
      TB::AddEffect(templates, T(t) + " Midder", "", 0, 0.6, Rgba(1, 0.9, 0.5));
    }
  }
  // Slams: the figure gate's and the middle boss's.
  {
    SceneNode& slam = TB::AddEffect(templates, "Thor Slam", "", 0, 0.8, Rgba(0.6, 0.8, 1));
    const std::string s = slam.path();
    slam.Add("ThunderHit", {{"thunders", Json::array({s + "/Bolt 1", s + "/Bolt 2"})}});
    slam.Child("Bolt 1").Inactive().Pos(-1, 0, 0).Add("MeshRenderer", Mesh("Cylinder", "Effect"));
    slam.Child("Bolt 2").Inactive().Pos(1, 0, 0).Add("MeshRenderer", Mesh("Cylinder", "Effect"));
    TB::AddVolume(slam, "Explosion", 5);
  }
  {
    SceneNode& slam = templates.Child("Lover Slam").Inactive();
    slam.Add("HeartBigBangManager", {{"heart", slam.path() + "/Heart"}});
    slam.Child("Heart").Scale(0.3).Add("MeshRenderer", Mesh("Sphere", "Hero Lover"));
  }
  {
    SceneNode& slam = TB::AddEffect(templates, "Berserker Slam", "", 0, 0.8, Rgba(1, 0.3, 0.2));
    TB::AddVolume(slam, "Explosion", 5);
  }
  {
    SceneNode& slam = templates.Child("Cowboy Slam").Inactive();
    slam.Add("Gunshot", {{"gunshot", slam.path() + "/Shot"}});
    slam.Child("Shot").Inactive().Add("ParticleEffect", {{"duration", 0.5}, {"color", Rgba(1, 0.8, 0.3)}});
  }
  {
    SceneNode& slam = TB::AddEffect(templates, "Musle Slam", "", 0, 0.8, Rgba(1, 0.7, 0.4));
    TB::AddVolume(slam, "Explosion", 5);
  }
  // Fever auras stay on the hero until fever ends.
  for (int t = 0; t < 5; ++t) {
    SceneNode& aura = templates.Child(T(t) + " Fever Aura").Inactive();
    aura.Add("ParticleEffect", {{"duration", 1}, {"loop", true}, {"color", Rgba(1, 0.4, 0.9)}});
    if (t == 1) aura.Child("Trail").Add("TrailTargetting", {{"target", "Hero/Runner/Head Spot"}});
  }
  // The power burst, kept with Thor's record but not played by any stage event.
  {
    SceneNode& burst = templates.Child("Thor Thunder P").Inactive();
    burst.Add("EffectController", {{"effect", templates.path() + "/Spark"}});
    TB::AddEffect(templates, "Spark", "", 0, 0.3, Rgba(1, 1, 0.6));
    for (int t = 1; t < 5; ++t) TB::AddEffect(templates, T(t) + " Thunder P", "", 0, 0.4, Rgba(1, 1, 1));
  }
  for (int t = 0; t < 5; ++t) {
    SceneNode& model = templates.Child(T(t) + " Weapon Model").Inactive();
    // The gate carries a copy of the model, large and in front of its slab: the icon of the
    // hero it makes, and the name above it in the player's word for that hero.
    HeroFigure::DressWeapon(model.Child("Icon").Pos(0, 0.3, 0.5).Scale(2.1), t);
    model.Child("Name").Pos(0, 2.3, 0).Add("TextMesh", {{"text", std::string(figures::HeroLookOf(t).name)},
                                                        {"color", Rgba(1, 0.92, 0.4)},
                                                        {"characterSize", 0.5}});
  }
}

Json HeroBuilder::Heros(const SceneNode& templates) {
  const std::string tp = templates.path();
  const std::string r = "Hero/Runner";
  Json list = Json::array();
  for (int type = 0; type < 5; ++type) {
    const std::string t = T(type);
    Json levels = LevelItems(type);
    list.push_back({{"animator", t + "Controller"},
                    {"avatar", t + "Avatar"},
                    {"meelee", kMelee[static_cast<std::size_t>(type)]},
                    {"levelItems", std::move(levels)},
                    {"slamEffect", tp + "/" + t + " Slam"},
                    {"physicEffect", tp + "/" + t + " Physic"},
                    {"thunderHit", tp + "/" + t + " Thunder Hit"},
                    {"thunderPEffect", tp + "/" + t + " Thunder P"},
                    {"cloak", ModelPath(type) + "/" + HeroFigure::CloakPath()},
                    {"hammer", "Hero/Intro/" + t + " Prop"},
                    {"handHammer", GearPath(type, HeroFigure::Gear::Hand)},
                    {"hammerPos", r + "/Hammer Spot"},
                    {"thunder", r + "/" + t + " Spark"},
                    {"headObj", r + "/" + t + " Head"},
                    {"head", r + "/Head Spot"},
                    {"rangeEffect", tp + "/" + t + " Range"},
                    {"rangeEffect2", tp + "/" + t + " Range 2"},
                    {"feverEffect", tp + "/" + t + " Fever Aura"},
                    {"splashEffect", tp + "/" + t + " Splash"},
                    {"midderEffect", tp + "/" + t + " Midder"}});
  }
  return list;
}

Json HeroBuilder::Weapons(const SceneNode& templates) {
  Json list = Json::array();
  constexpr std::array<double, 5> kHeight = {1.2, 1.4, 1.2, 1.3, 1.4};
  for (int type = 0; type < 5; ++type)
    list.push_back({{"itemPrefab", templates.path() + "/" + T(type) + " Weapon Model"},
                    {"type", type},
                    {"y", kHeight[static_cast<std::size_t>(type)]}});
  return list;
}

}  // namespace gl::content
