/*
 * Builds the scene nodes that the running stage copies: enemies, minions, items, crates and the
 * effects of weapons and skills. AddShared fills one parent with templates that all start
 * inactive, calling AddEnemy and AddEffect for the repeated shapes and AddVolume where an effect
 * also needs a contact box. Components find their parts by path strings built from the owner's
 * path(), so a child's name and the string that names it must change together. Enemies and minions
 * share one two-bone body, whose rest pose BonePositions and BoneRotations also report.
 */
#include "content/template_builder.h"

#include "content/figure_builder.h"
#include "content/palette_set.h"

namespace gl::content {

namespace {

// Heights of the two bones above the root. AddBones places the nodes with them and BonePositions
// hands them out, so both must go on using these constants or the reported rest pose drifts from
// the built one.
constexpr double kHipsY = 0.7;
constexpr double kHeadY = 1.45;

// Builds the fields of a BoxCollider. Passing nullptr as the center makes a null Json and the key
// is left out, as isTrigger is when false, so the component's own defaults apply.
Json Box(Json size, Json center, bool trigger) {
  Json f = Json::object();
  if (trigger) f["isTrigger"] = true;
  f["size"] = std::move(size);
  if (!center.is_null()) f["center"] = std::move(center);
  return f;
}


// The two ragdoll bones of enemies and minions, kinematic until knocked away, with the
// figure's limbs hung on the hips.
void AddBones(SceneNode& root, const std::string& tag, const std::string& material, bool skinned, bool face) {
  // An empty tag leaves both bones untagged, as for enemies; minions pass theirs so that hips and
  // head carry it as well as the root.
  SceneNode& hips = root.Child("Hips").Pos(0, kHipsY, 0);
  if (!tag.empty()) hips.Tag(tag);
  hips.Add("Rigidbody", {{"mass", 1}, {"isKinematic", true}});
  hips.Add("BoxCollider", Box(V3(0.55, 0.7, 0.4), nullptr, false));
  FigureBuilder::RagdollLimbs(hips, material, skinned);
  // Skinned bodies get their ground shadow from the viewer; the others carry its mark,
  // riding on the hips so that it leaves the ground when the body is knocked away.
  if (!skinned) FigureBuilder::ContactShadow(hips, 0.5).Pos(0, -kHipsY, 0);
  // The head's scale of 0.5 also shrinks what hangs on it: the collider radius of 0.5 comes to
  // 0.25 in the figure's units, and the eye and brow offsets below are halved too.
  SceneNode& head = root.Child("Head").Pos(0, kHeadY, 0).Scale(0.5);
  if (!tag.empty()) head.Tag(tag);
  head.Add("Rigidbody", {{"mass", 0.5}, {"isKinematic", true}});
  head.Add("SphereCollider", {{"radius", 0.5}});
  head.Add("MeshRenderer", Mesh("Sphere", material));
  // A simple face toward the hero: two dark eyes and a brow (flat, so they cost little).
  if (face) {
    // Stepping by 2 visits only -1 and 1, giving eyes at x -0.17 and 0.17. With a radius of 0.5
    // the sphere's surface there lies at z of about 0.466, while the eye cubes reach 0.44 + 0.04 =
    // 0.48, so they just show. Setting them further back would bury them in the head.
    for (int side = -1; side <= 1; side += 2)
      head.Child(side < 0 ? "Eye L" : "Eye R").Pos(0.17 * side, 0.06, 0.44).Scale(0.13, 0.17, 0.08)
          .Add("MeshRenderer", Mesh("Cube", FigureBuilder::kDark));
    head.Child("Brow").Pos(0, 0.22, 0.42).Rot(-15, 0, 0).Scale(0.5, 0.06, 0.08).Add("MeshRenderer", Mesh("Cube", FigureBuilder::kDark));
  }
}

}  // namespace

// Hips first, then head, the same order as the regdollRig lists of enemies and minions;
// BoneRotations follows it too. Reordering one means reordering all of them.
Json TemplateBuilder::BonePositions() { return Json::array({V3(0, kHipsY, 0), V3(0, kHeadY, 0)}); }

Json TemplateBuilder::BoneRotations() { return Json::array({V3(0, 0, 0), V3(0, 0, 0)}); }

// Nests the particle effect `levels` nodes below the root: 0 puts it on the root itself, 1 on a
// child "Burst", 2 on "Shot/Burst". The returner is the name of a component and goes on the same
// node as the particles, not on the root.
SceneNode& TemplateBuilder::AddEffect(SceneNode& parent, const std::string& name, const std::string& returner,
                                      int levels, double seconds, Json color) {
  SceneNode& root = parent.Child(name).Inactive();
  SceneNode* holder = &root;
  for (int i = 0; i < levels; ++i) holder = &holder->Child(i + 1 == levels ? "Burst" : "Shot");
  holder->Add("ParticleEffect", {{"duration", Round(seconds)}, {"color", std::move(color)}});
  if (!returner.empty()) {
    holder->Add(returner);
  } else {
    // One-off copies switch themselves off once played; pooled ones without a returner too.
    holder->Add("ParticleClear");
  }
  // The root is returned rather than the node with the particles, so callers can hang volumes and
  // further components on the whole effect.
  return root;
}

// Adds a tagged trigger as a child of the effect. The box is 3 high and centred at 1, so it spans
// -0.5 to 2.5 and reaches a little below the ground; size sets its width and depth.
void TemplateBuilder::AddVolume(SceneNode& effect, const std::string& tag, double size) {
  SceneNode& volume = effect.Child(tag + " Volume").Tag(tag);
  volume.Add("BoxCollider", Box(V3(size, 3, size), V3(0, 1, 0), true));
}

// Returns the enemy active; a caller that wants a template switches it off, as AddShared does. A
// fever crowd member differs in having no face, the cheering animation, the feverCheck flag and a
// stronger push.
SceneNode& TemplateBuilder::AddEnemy(SceneNode& parent, const std::string& name, bool feverCrowd) {
  SceneNode& enemy = parent.Child(name);
  const std::string path = enemy.path();
  // This reference is filled in only after more components and children have been added, so it
  // relies on the component's data staying where it is meanwhile.
  Json& controller = enemy.Add("EnemyController");
  enemy.Add("Rigidbody", {{"mass", 2}, {"isKinematic", true}});
  enemy.Add("BoxCollider", Box(V3(0.8, 1.8, 0.8), V3(0, 0.9, 0), true));
  AddBones(enemy, "", PaletteSet::kEnemyColor, true, !feverCrowd);
  enemy.Add("Animator", {{"controller", feverCrowd ? "CrowdCheer" : "EnemyIdle"}});
  SceneNode& label = enemy.Child("Label").Pos(0, 2.1, 0);
  // What decides a contact: a weapon mark while the hero has none, a tick once it has.
  label.Add("TextMesh", {{"text", "\xE2\x9A\x94"}, {"color", Rgba(1, 0.62, 0.56)}, {"characterSize", 0.36}});
  label.Add("ContactMark", {{"label", label.path()}, {"enemy", Ref(enemy, "EnemyController")}});
  controller["feverCheck"] = feverCrowd;
  controller["powerText"] = path + "/Label";
  controller["regdollRig"] = Json::array({path + "/Hips", path + "/Head"});
  // Torso is not created here or directly in AddBones; it has to come from the limbs that
  // RagdollLimbs hangs on the hips.
  controller["render"] = path + "/Hips/Torso";
  controller["power"] = 1;
  controller["regRig"] = path + "/Hips";
  // A hit sends the ragdoll a few metres down the track and up.
  controller["force"] = feverCrowd ? 900 : 700;
  controller["radius"] = 8;
  controller["upward"] = 1.5;
  return enemy;
}

SceneNode& TemplateBuilder::AddStandingProp(SceneNode& parent, const std::string& name) {
  SceneNode& prop = parent.Child(name);
  const std::string path = prop.path();
  prop.Add("EnemyController", {{"building", true},
                               {"regdollRig", Json::array()},
                               {"regRig", path + "/Crate"},
                               {"force", 600},
                               {"radius", 8},
                               {"upward", 1}});
  prop.Add("BoxCollider", Box(V3(1.2, 1.6, 1.2), V3(0, 0.8, 0), true));
  // A cube of side 1 centred at 0.55 has its underside at 0.05, just clear of the ground.
  SceneNode& crate = prop.Child("Crate").Pos(0, 0.55, 0);
  crate.Add("Rigidbody", {{"mass", 1.5}});
  crate.Add("BoxCollider", Box(V3(1, 1, 1), nullptr, false));
  crate.Add("MeshRenderer", Mesh("Cube", PaletteSet::kBuildings[4]));
  return prop;
}

void TemplateBuilder::AddShared(SceneNode& templates) {
  // The pooled runner enemy: root body (kinematic until knocked away) with the contact
  // volume, two ragdoll bones drawn in the shared enemy colour, and its label.
  AddEnemy(templates, "Enemy", false).Inactive();

  SceneNode& item = templates.Child("Item").Inactive();
  item.Add("PowerItem", {{"power", 1}});
  item.Add("BoxCollider", Box(V3(0.8, 1.4, 0.8), V3(0, 0.7, 0), true));
  item.Add("MeshRenderer", Mesh("Sphere", "Item"));

  // A minion: pooled, a ragdoll pushed by the middle boss's slam, tagged for the pusher.
  SceneNode& minion = templates.Child("Minion").Inactive().Tag("Minion");
  const std::string m = minion.path();
  minion.Add("MiddleMinions", {{"regRig", m + "/Hips"},
                               {"force", 900},
                               {"radius", 14},
                               {"upward", 1},
                               {"regdollRig", Json::array({m + "/Hips", m + "/Head"})}});
  minion.Add("Rigidbody", {{"mass", 2}, {"isKinematic", true}});
  minion.Add("BoxCollider", Box(V3(0.8, 1.8, 0.8), V3(0, 0.9, 0), true));
  AddBones(minion, "Minion", PaletteSet::kEnemyBody, false, true);
  minion.Add("Animator", {{"controller", "MinionRun"}});

  AddEffect(templates, "Green Burst", "Green", 0, 0.5, Rgba(0.3, 1, 0.4));
  AddEffect(templates, "Damage Burst", "Damage", 1, 0.6, Rgba(1, 0.2, 0.1));
  // Cowboy and Berserker effects kept by the pool manager itself.
  AddEffect(templates, "Gun Physic", "_GunPhysic", 1, 0.4, Rgba(1, 0.8, 0.3));
  AddEffect(templates, "Gun Physic 2", "Musle2", 1, 0.5, Rgba(1, 0.6, 0.2));
  AddEffect(templates, "Shot 1", "Bullet", 1, 0.3, Rgba(1, 0.9, 0.5));
  AddEffect(templates, "Shot 2", "Shotgun", 1, 0.4, Rgba(1, 0.85, 0.4));
  SceneNode& exp = AddEffect(templates, "Explosion", "Exp", 1, 0.6, Rgba(1, 0.5, 0.1));
  AddVolume(exp, "Explosion", 3);
  AddEffect(templates, "Sword", "Sword", 1, 0.4, Rgba(0.9, 0.9, 1));

  // The director's effect templates.
  templates.Child("Pivot").Inactive();
  AddEffect(templates, "Thunder Strike", "LightningStrike", 0, 0.5, Rgba(0.6, 0.8, 1));
  {
    SceneNode& storm = AddEffect(templates, "Thunder Storm", "", 0, 1, Rgba(0.6, 0.7, 1));
    const std::string s = storm.path();
    // These are only strings, so the bolts may be named before the loop below creates them, but
    // the names must match exactly.
    storm.Add("ThunderHit", {{"thunders", Json::array({s + "/Bolt 1", s + "/Bolt 2", s + "/Bolt 3"})}});
    for (int i = 1; i <= 3; ++i) {
      // Places the bolts at x -1.5, 0 and 1.5 and z -1, -2 and -3. All of them fall inside the
      // volume of size 7, which reaches 3.5 each way from the root.
      SceneNode& bolt = storm.Child("Bolt " + std::to_string(i)).Inactive().Pos((i - 2) * 1.5, 0, -i);
      bolt.Add("MeshRenderer", Mesh("Cylinder", "Effect"));
    }
    AddVolume(storm, "Thunder", 7);
  }
  {
    SceneNode& character = templates.Child("Character Effect").Inactive();
    const std::string c = character.path();
    character.Add("HeartMissleManager", {{"boomEffects", c + "/Hearts"}});
    character.Add("Remover", {{"timer", 1.5}});
    character.Child("Hearts").Inactive().Add("ParticleEffect", {{"duration", 0.6}, {"color", Rgba(1, 0.4, 0.7)}});
  }
  {
    SceneNode& skill = templates.Child("Berserker Skill").Inactive();
    const std::string b = skill.path();
    skill.Add("BerserkerSlash", {{"slashBoom", Json::array({b + "/Boom 1", b + "/Boom 2", b + "/Boom 3"})},
                                 {"wave", b + "/Wave"},
                                 {"charge", b + "/Charge"}});
    skill.Child("Charge").Add("ParticleEffect", {{"duration", 1.1}, {"color", Rgba(1, 0.2, 0.1)}});
    // Wave and the three booms start inactive while Charge does not, so the charge is what shows
    // when the skill is first switched on. The booms lie at z -2, -4 and -6.
    skill.Child("Wave").Inactive().Add("ParticleEffect", {{"duration", 0.7}, {"color", Rgba(1, 0.4, 0.2)}});
    for (int i = 1; i <= 3; ++i)
      skill.Child("Boom " + std::to_string(i)).Inactive().Pos(0, 0, -2.0 * i)
          .Add("ParticleEffect", {{"duration", 0.5}, {"color", Rgba(1, 0.6, 0.2)}});
  }
  {
    SceneNode& skill = templates.Child("Musle Skill").Inactive();
    const std::string s = skill.path();
    skill.Add("MusleSkill", {{"charger", s + "/Charger"}, {"effect", s + "/Blast"}});
    // The timer of 3 outlasts both effects even end to end, 1.8 + 0.8 = 2.6. Lengthening either
    // one means checking this value again.
    skill.Add("Remover", {{"timer", 3}});
    skill.Child("Charger").Add("ParticleEffect", {{"duration", 1.8}, {"color", Rgba(1, 0.8, 0.5)}});
    skill.Child("Blast").Inactive().Add("ParticleEffect", {{"duration", 0.8}, {"color", Rgba(1, 0.6, 0.3)}});
  }
  // With no returner and no levels, these carry their particles and ParticleClear directly on the
  // root.
  AddEffect(templates, "Impact", "", 0, 0.5, Rgba(0.9, 0.8, 0.6));
  AddEffect(templates, "Level Up", "", 0, 0.8, Rgba(1, 1, 0.4));
  AddEffect(templates, "Stomp", "", 0, 0.6, Rgba(0.7, 0.6, 0.5));
  AddEffect(templates, "Damage Field", "", 0, 0.8, Rgba(1, 0.3, 0.2));
  AddEffect(templates, "Low Damage Field", "", 0, 0.8, Rgba(0.9, 0.3, 0.3));
}

}  // namespace gl::content
