#include "content/stage_builder.h"

#include <algorithm>
#include <cmath>

#include "content/arena_builder.h"
#include "content/figure_builder.h"
#include "content/hero_builder.h"
#include "content/hero_figure.h"
#include "content/hud_builder.h"
#include "content/palette_set.h"
#include "content/sound_library.h"
#include "content/template_builder.h"

namespace gl::content {

namespace {

constexpr float kTrackHalfWidth = 4;
Vec3 V(double x, double y, double z) { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
constexpr float kFieldLimit = 2.5f;
constexpr float kPathOffset = 9;
constexpr float kBlockLength = 10;
constexpr float kRowsFrom = 14;
constexpr float kSlotGap = 4;
constexpr int kMinionsPerRow = 5;
constexpr float kMinionSpacing = 1.2f;
constexpr float kMinionStart = 3;  // from the encounter's volume to the first row of minions
constexpr int kMinionPool = 38;

Json Trigger(Json size, Json center) { return Json{{"isTrigger", true}, {"size", std::move(size)}, {"center", std::move(center)}}; }
Json UnitBox() { return Json{{"size", V3(1, 1, 1)}}; }

// A row is x, y, z and then three rotations, of which just the yaw is used. SortAlongRun depends
// on z being at index 2.
LayoutRow Row(Vec3 p, float yaw) {
  const auto r = [](float v) { return static_cast<float>(Round(v)); };
  return {r(p.x), r(p.y), r(p.z), 0, r(yaw), 0};
}

// Descending z: the row met first by the hero comes first.
void SortAlongRun(std::vector<LayoutRow>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const LayoutRow& a, const LayoutRow& b) { return a[2] > b[2]; });
}

Json RowsJson(const std::vector<LayoutRow>& rows) {
  Json list = Json::array();
  for (const LayoutRow& r : rows) {
    Json data = Json::array();
    for (float v : r) data.push_back(Round(v));
    list.push_back({{"data", std::move(data)}});
  }
  return list;
}

// Rounds up, so a part-filled last row counts: 38 minions give (38 + 4) / 5 = 8 rows, and a block
// of 3 + 8 * 1.2 = 12.6 m.
int MinionRows(int minions) { return (minions + kMinionsPerRow - 1) / kMinionsPerRow; }
float MinionBlockLength(int minions) { return kMinionStart + static_cast<float>(MinionRows(minions)) * kMinionSpacing; }

std::string N(int i) { return std::to_string(i); }

}  // namespace

// loaded_ and straight_ describe the same track, with none and with all of its corners turned;
// past the first corner the two give different positions, so a caller must pick the right one. The
// stage number goes into the draws beside the seed.
StageBuilder::StageBuilder(const StageDescription& description, uint64_t seed)
    : d_(description),
      draws_(seed, static_cast<uint64_t>(description.number)),
      loaded_(description.corners, 0),
      straight_(description.corners, static_cast<int>(description.corners.size())),
      scene_("Stage_" + std::to_string(description.number)) {}

// Spans that merely touch do not collide. With a gate at 60, 52 to 68 is taken: that span lets
// Free(68, 72) pass but not Free(67, 71.5).
bool StageBuilder::Free(float from, float to) const {
  for (const Span& r : reserved_)
    if (from < r.to && to > r.from) return false;
  return true;
}

// Sideways offsets of the path centres at s. With a fork at 100 and a length of 200 there are
// three strictly between 108 and 188, and one elsewhere, the junction and the plaza included. Jump
// pads and PlaceSlot repeat their content for each offset, so the hero meets it whichever way was
// taken.
std::vector<float> StageBuilder::PathsAt(float s) const {
  if (d_.fork >= 0 && s > d_.fork + 8 && s < d_.length - 12) return {-kPathOffset, 0, kPathOffset};
  return {0};
}

// Positions are set relative to the parent but computed for the whole track, so the parent must
// carry no position or rotation of its own. Inside the new node, ahead is -z.
SceneNode& StageBuilder::OnTrack(SceneNode& parent, const std::string& name, float s, float x, float y) {
  const Vec3 p = loaded_.At(s, x, y);
  return parent.Child(name).Pos(p).Rot(0, loaded_.Yaw(s), 0);
}

bool StageBuilder::Build(StageContent& out, std::string& error) {
  PaletteSet::AddMaterials(scene_, ThemeForStage(d_.number));
  PaletteSet::AddPropMaterials(scene_);
  FigureBuilder::AddMaterials(scene_);
  ArenaBuilder::AddBossMaterials(scene_);
  // Where no rows go: the start, the gates, the corners, the fork, the arena's approach.
  Reserve(-100, kRowsFrom);
  Reserve(d_.gate - 8, d_.gate + 8);
  for (const Corner& c : d_.corners) Reserve(c.at - 6, c.at + 5);
  if (d_.fork >= 0) Reserve(d_.fork - 8, d_.fork + 10);
  Reserve(d_.length - 14, d_.length + 200);

  AddCamera();
  AddLightAndSky();
  AddHeroAndFever();
  stage_ = &scene_.Root("Stage");
  stage_->Add("SceneTeardown");
  AddSystems();
  AddTrack();
  AddTemplates();
  LayRows();
  AddTraps();
  AddCanvas();
  // Music by the palette the stage starts with on a straight run through the stages.
  SoundLibrary::Attach(scene_, ThemeIndex(ThemeForStage(d_.number)));
  if (!error_.empty()) {
    error = "stage " + std::to_string(d_.number) + ": " + error_;
    return false;
  }
  SortAlongRun(enemies_);
  SortAlongRun(items_);
  // Minions stay in block order: the first block's rows first (they go under the boss met
  // first), then the second's.
  (*directorFields_)["enemysData"] = RowsJson(enemies_);
  (*directorFields_)["itemsData"] = RowsJson(items_);
  (*directorFields_)["midderData"] = RowsJson(minions_);
  out.sceneText = scene_.Text();
  out.enemies = enemies_;
  out.items = items_;
  out.minions = minions_;
  out.objects = scene_.objectCount();
  return true;
}

// ---------------------------------------------------------------- camera, light, hero

void StageBuilder::AddCamera() {
  SceneNode& camera = scene_.Root("Main Camera").Tag("MainCamera").Pos(0, 7.5, 9.5).Rot(28, 180, 0);
  camera.Add("Camera", {{"fieldOfView", 60}, {"nearClip", 0.3}, {"farClip", 400}});
  // The steering surface and the start area sit just in front of the lens, nearer than
  // anything of the stage, so presses and drags always reach them.
  SceneNode& slider = camera.Child("Slider").Pos(0, 0, 2);
  slider.Add("SliderSystem", {{"player", "Hero"}, {"swaipeDic", 0.75}, {"blockLimit", 0}});
  slider.Add("BoxCollider", Trigger(V3(8, 8, 0.05), V3(0, 0, 0)));
  SceneNode& start = camera.Child("Start Area").Pos(0, -0.3, 1.5);
  start.Add("StartManager", {{"canvasText", "Canvas/Prompt"}});
  start.Add("BoxCollider", Trigger(V3(3, 1, 0.05), V3(0, 0, 0)));
}

void StageBuilder::AddLightAndSky() {
  const WorldTheme theme = ThemeForStage(d_.number);
  // Each world's sun: low and warm at sunset, high and white over the meadow, hot over the
  // canyon, cold and bright on the snow, a dim blue moon over the night city.
  struct Sun {
    double pitch, yaw, r, g, b, intensity;
  };
  constexpr Sun kSuns[kWorldThemes] = {{50, 150, 1.0, 0.96, 0.9, 1.1}, {55, 140, 1.0, 0.98, 0.92, 1.15},
                                       {62, 165, 1.0, 0.9, 0.7, 1.25},   {45, 130, 0.9, 0.95, 1.0, 1.1},
                                       {50, 150, 0.62, 0.68, 1.0, 1.0}};
  const Sun& sunLook = kSuns[ThemeIndex(theme)];
  SceneNode& sun = scene_.Root("Sun").Rot(sunLook.pitch, sunLook.yaw, 0);
  sun.Add("Light", {{"kind", 0}, {"color", Rgba(sunLook.r, sunLook.g, sunLook.b)}, {"intensity", sunLook.intensity}});
  scene_.Root("Sky").Add("RenderSettings", {{"skybox", PaletteSet::kSky},
                                            {"fog", true},
                                            {"fogColor", PaletteSet::FogOf(theme)},
                                            {"theme", std::string(ThemeName(theme))}});
}

void StageBuilder::AddHeroAndFever() {
  SceneNode& hero = HeroBuilder::AddHero(scene_);
  // The fever section rides ahead of the hero until fever starts; then it is laid on the
  // track where it stands and shown piece by piece.
  SceneNode& fever = hero.Child("Fever").Inactive().Pos(0, 0, -6);
  fever.Add("FeverManager");
  const double length = 70;
  SceneNode& floor = fever.Child("Floor").Pos(0, 0.02, -length / 2).Scale(8, 0.04, length);
  floor.Add("MeshRenderer", Mesh("Cube", "Fever"));
  // The box is centred halfway along the 70 m floor, so it covers the section from end to end. The
  // sweep, the crowd and the end volume start inactive.
  fever.Child("Sweep").Inactive().Tag("Fever").Add("BoxCollider", Trigger(V3(9, 4, length), V3(0, 1, -length / 2)));
  for (int i = 0; i < d_.fever; ++i) {
    // Spreads the crowd evenly between 8 and 62 m into the section: with ten enemies the first is
    // at -10.7 and the last at -59.3. Their columns go -2, 0, 2 in turn before the random shift,
    // which keeps neighbours in the list apart.
    const double z = -8 - (length - 16) * (i + 0.5) / std::max(1, d_.fever);
    const double x = ((i % 3) - 1) * 2.0 + draws_.Range(-0.5, 0.5);
    SceneNode& e = TemplateBuilder::AddEnemy(fever, "Crowd " + N(i + 1), true);
    e.Inactive().Pos(x, 0, z);
  }
  SceneNode& end = fever.Child("End").Inactive().Pos(0, 0, -length + 2);
  end.Add("FeverEnder");
  end.Add("BoxCollider", Trigger(V3(40, 6, 1), V3(0, 2, 0)));
}

// ---------------------------------------------------------------- systems

void StageBuilder::AddSystems() {
  // The director finds its objects by path, as text. Many of the nodes named here are made later,
  // by AddTrack, AddTemplates or AddCanvas, so a node renamed there has to be renamed in this
  // method too.
  SceneNode& systems = stage_->Child("Systems");
  director_ = &systems.Child("Director");
  const std::string track = "Stage/Field/Mover/Rotater/Track";
  Json boxes = Json::array();
  for (int i = 0; i < 3; ++i) boxes.push_back(Json{{"path", "Stage/Weapons/Gate Group/Gate " + N(i)}, {"component", "BoxCollider"}});
  Json& f = director_->Add("MainSystem");
  // Kept for later writes: AddMidBosses adds midderStage and Build adds the rows. The pointer is
  // used after further Add calls on this node, so the fields must stay at the same address.
  directorFields_ = &f;
  f["bossMonster"] = d_.giant ? track + "/Props/Giant" : track + "/Arena/Boss";
  f["fever"] = "Hero/Fever";
  f["color"] = PaletteSet::kEnemyColor;
  f["slowGate"] = Json{{"path", "Stage/Weapons/Gate Group"}, {"component", "SlowGate"}};
  f["weapons"] = "Stage/Weapons";
  f["failCanvas"] = "Canvas/Fail";
  f["deadPoint"] = "Hero/Dead Point";
  f["weaponBoxs"] = std::move(boxes);
  if (d_.fork >= 0) {
    f["leftBlock"] = track + "/Fork/Left Path";
    f["centerBlock"] = track + "/Fork/Center Path";
    f["rightBlock"] = track + "/Fork/Right Path";
  }
  f["grayback"] = Json{{"path", "Canvas/Gray"}, {"component", "Canvas"}};
  f["expBar"] = "Canvas/Gauge";
  f["fire"] = "fire";
  f["canvasText"] = "Canvas/Prompt";
  f["cameraPos"] = track + "/Arena/Camera Pos";
  f["optionBar"] = "Canvas/Options";
  f["baseMat"] = PaletteSet::BaseMat();
  f["matSet"] = PaletteSet::MatSet();
  f["stageLevel"] = d_.number;
  f["animationSpeed"] = 1.2;
  f["scrollSpeed"] = 1;
  f["rotateSpeed"] = 0.6;
  f["fieldLimit"] = kFieldLimit;
  f["enemyRed"] = Rgba(1, 0.15, 0.15);
  f["enemyEmissionRed"] = Rgba(0.45, 0, 0);
  f["enemyGreen"] = Rgba(0.2, 0.95, 0.3);
  f["enemyEmissionGreen"] = Rgba(0, 0.4, 0.05);
  f["colorChangeDuration"] = 1;
  f["smoothness"] = 0.02;
  f["zoomN"] = 72;
  f["level1Scale"] = 1.1;
  f["level2Scale"] = 1.25;
  f["level3Scale"] = 1.45;
  f["swaipeDic"] = 0.75;
  f["skys"] = PaletteSet::Skys();
  f["enemyBonePos"] = TemplateBuilder::BonePositions();
  f["enemyBoneRot"] = TemplateBuilder::BoneRotations();
  const std::string tp = "Stage/Templates";
  f["rotater"] = tp + "/Pivot";
  f["slamEffect"] = tp + "/Thor Slam";
  f["midderEffect"] = tp + "/Thor Midder";
  f["thunderStorm"] = tp + "/Thunder Storm";
  f["thunderEffect"] = tp + "/Thunder Strike";
  f["characterEffect"] = tp + "/Character Effect";
  f["berserkerSkill"] = tp + "/Berserker Skill";
  f["impact"] = tp + "/Impact";
  f["levelUpEffect"] = tp + "/Level Up";
  f["musleSkill"] = tp + "/Musle Skill";
  f["stomp"] = tp + "/Stomp";
  f["damageField"] = tp + "/Damage Field";
  f["_damageField"] = tp + "/Low Damage Field";
  director_->Add("CsvDataManager");

  SceneNode& roster = systems.Child("Roster");
  // Both arrays are placeholders until AddTemplates fills them, because the weapon and hero
  // records refer to templates that do not exist yet.
  rosterFields_ = &roster.Add("HeroDataSystem", {{"weapons", Json::array()}, {"heros", Json::array()}, {"berserker", "Hero/Runner/Bodies/Berserker Model/" + HeroFigure::BackBladePath()}});
  SceneNode& pools = systems.Child("Pools");
  pools.Add("PoolManager", {{"_enemy", tp + "/Enemy"},
                            {"_item", tp + "/Item"},
                            {"_midder", tp + "/Minion"},
                            {"_greenFX", tp + "/Green Burst"},
                            {"_DamageFX", tp + "/Damage Burst"},
                            {"_gunPhysic", tp + "/Gun Physic"},
                            {"_gunPhysic2", tp + "/Gun Physic 2"},
                            {"_shotEf1", tp + "/Shot 1"},
                            {"_shotEf2", tp + "/Shot 2"},
                            {"_explosionObj", tp + "/Explosion"},
                            {"_swordFX", tp + "/Sword"}});

  // Pooled enemies arrive at their container before they are placed on their rows: it
  // waits well below the track, out of the hero's way.
  SceneNode& runners = stage_->Child("Runners").Pos(0, -50, 0);
  runners.Child("Enemies").Add("EnemySetup");
  runners.Child("Items").Add("SetItem");

  // The weapon gates stand before the first corner; they rise once power stands at 10. The
  // slow motion comes with them: its volume is the first child of the first gate spot.
  SceneNode& weapons = stage_->Child("Weapons").Pos(straight_.At(d_.gate, 0));
  SceneNode& group = weapons.Child("Gate Group");
  Json gateList = Json::array();
  Json posList = Json::array();
  const double gateX[3] = {-2.3, 0, 2.3};
  for (int i = 0; i < 3; ++i) {
    // Gates wait inactive, 5 m under the track. The Pos nodes mark the same x at ground level, and
    // the two lists given to SlowGate keep the same order, so entry i of one belongs to entry i of
    // the other.
    SceneNode& gate = group.Child("Gate " + N(i)).Inactive().Pos(gateX[i], -5, 0);
    gate.Add("GetWeaponSystem");
    gate.Add("BoxCollider", Trigger(V3(1.5, 3, 0.6), V3(0, 1.5, 0)));
    gate.Child("Frame").Pos(0, 1.5, 0).Scale(1.6, 3, 0.2).Add("MeshRenderer", Mesh("Cube", "Gate"));
    gate.Child("Glow").Pos(0, 3.2, 0).Scale(0.5).Add("ParticleEffect", {{"duration", 1}, {"loop", true}, {"color", Rgba(1, 1, 0.6)}});
    gateList.push_back(gate.path());
    SceneNode& spot = group.Child("Pos " + N(i)).Pos(gateX[i], 0, 0);
    SceneNode& mark = spot.Child("Spot").Inactive();
    if (i == 0) {
      // Cancels the spot's own x of -2.3, so the 12 m wide volume is centred on the track, 6 m
      // before the gates.
      mark.Pos(-gateX[0], 0, 6);
      mark.Add("SlowSigner");
      mark.Add("BoxCollider", Trigger(V3(12, 4, 1), V3(0, 2, 0)));
    }
    posList.push_back(spot.path());
  }
  group.Add("SlowGate", {{"gates", std::move(gateList)}, {"gatePos", std::move(posList)}});
}

// ---------------------------------------------------------------- the track

void StageBuilder::AddTrack() {
  SceneNode& field = stage_->Child("Field");
  field.Add("FieldSetup");
  // These nested names make up the path that AddSystems wrote down as text. The nodes between
  // field and track are given no pose, so positions on the track hold unchanged at load.
  track_ = &field.Child("Mover").Child("Rotater").Child("Track");
  AddFloors();
  AddScenery();
  traps_ = &track_->Child("Traps");
  traps_->Add("TrapSetup");
  props_ = &track_->Child("Props");
  AddCorners();
  // Reserves the blocks' stretches, so it comes before AddProps, which looks for free places for
  // the walls.
  AddMidBosses();
  AddFork();
  AddProps();
  AddArenaApproach();
  ArenaBuilder::AddArena(*track_, loaded_.At(d_.length, 0), loaded_.Yaw(d_.length), d_.number);
}

void StageBuilder::AddFloor(SceneNode& parent, const std::string& name, float from, float to, float x, float width,
                            int tile) {
  // The slab is 0.5 thick and centred at -0.25, which puts its top at y = 0. It takes the yaw of
  // its midpoint, so a long slab must not reach across a corner; the corner pieces may, being
  // square.
  const float mid = (from + to) / 2;
  SceneNode& block = OnTrack(parent, name, mid, x, -0.25f);
  block.Tag("Floor").Scale(width, 0.5, to - from);
  block.Add("BoxCollider", UnitBox());
  block.Add("MeshRenderer", Mesh("Cube", PaletteSet::kTiles[tile % 3]));
}

void StageBuilder::AddFloors() {
  SceneNode& blocks = track_->Child("Blocks");
  // Distances between which straight floor is laid. With no fork, one corner at 60 and a length of
  // 119 they are -20, 60 and 120. Half a track width is taken off at the corner, so floor runs
  // from -20 to 56 as eight pieces of 9.5 m and from 64 to 120 as six.
  std::vector<float> cuts = {-20};
  for (const Corner& c : d_.corners) cuts.push_back(c.at);
  const float end = d_.fork >= 0 ? d_.fork - 6 : d_.length + 1;
  cuts.push_back(end);
  int n = 0;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    // Pieces of about 10 m between corners; the corner itself gets a square.
    const float from = cuts[i] + (i == 0 ? 0 : kTrackHalfWidth);
    const float to = cuts[i + 1] - (i + 2 < cuts.size() ? kTrackHalfWidth : 0);
    const int pieces = std::max(1, static_cast<int>(std::round((to - from) / kBlockLength)));
    for (int k = 0; k < pieces; ++k) {
      const float a = from + (to - from) * static_cast<float>(k) / static_cast<float>(pieces);
      const float b = from + (to - from) * static_cast<float>(k + 1) / static_cast<float>(pieces);
      ++n;
      AddFloor(blocks, "Block " + N(n), a, b, 0, 2 * kTrackHalfWidth, n);
    }
  }
  for (std::size_t i = 0; i < d_.corners.size(); ++i) {
    const float at = d_.corners[i].at;
    AddFloor(blocks, "Corner Square " + N(static_cast<int>(i) + 1), at - kTrackHalfWidth, at + kTrackHalfWidth, 0,
             2 * kTrackHalfWidth, 2);
  }
  // From here on the three path floors made by AddFork take over; they start at fork + 6, 2 m
  // before the junction ends, so no gap opens between them.
  if (d_.fork < 0) return;
  // The junction before the paths, and the plaza where they meet again before the arena.
  AddFloor(blocks, "Junction", d_.fork - 6, d_.fork + 8, 0, 2 * kPathOffset + 2 * kTrackHalfWidth + 2, 0);
  AddFloor(blocks, "Plaza", d_.length - 12, d_.length + 1, 0, 2 * kPathOffset + 2 * kTrackHalfWidth + 2, 1);
}

void StageBuilder::AddScenery() {
  SceneNode& scenery = track_->Child("Scenery");
  // The world's ground, wide enough for every turn, just under the track's blocks.
  scenery.Child("Ground").Pos(loaded_.At(d_.length / 2, 0) + Vec3(0, -0.5f, 0)).Scale(90, 0.001, 90)
      .Add("MeshRenderer", Mesh("Plane", "Ground"));  // flat, so it never stands in the sight line
  // The stage's own draws place the buildings (the rows after them draw from the same
  // numbers, so these draws stay as they are); the world's dressing draws from its own.
  Draws art(0x5CE9E, static_cast<uint64_t>(d_.number));
  const WorldTheme theme = ThemeForStage(d_.number);
  int n = 0;
  for (float s = 4; s < d_.length - 6; s += 13) {
    bool nearCorner = false;
    for (const Corner& c : d_.corners) nearCorner = nearCorner || std::abs(s - c.at) < 10;
    if (nearCorner) continue;
    const bool forked = d_.fork >= 0 && s > d_.fork - 8;
    const float side = forked ? kPathOffset + 8 : 8;
    for (int k = -1; k <= 1; k += 2) {
      const double h = draws_.Range(4, 14);
      const double w = draws_.Range(3, 5);
      // One draw per statement: the order of a call's arguments is the compiler's choice.
      const float across = side + Jitter(1);
      const float along = s + Jitter(2);
      SceneNode& b = OnTrack(scenery, "Building " + N(++n), along, static_cast<float>(k) * across, static_cast<float>(h / 2));
      const double depth = draws_.Range(3, 6);
      const int look = draws_.Below(6);
      DressScenery(b, theme, look, w, h, depth, k, art);
    }
  }
}

// The middle boss's giant, dressed for its world: a brawler in a cap in the city, an ogre in
// a straw hat on the meadow, a bandit in a poncho and sombrero in the canyon, a horned yeti
// in the snow, a visored cyber giant at night.
void StageBuilder::DressGiant(SceneNode& giant, WorldTheme theme) {
  using FB = FigureBuilder;
  FigureLook look{.cloth = PaletteSet::kEnemyBody, .skin = "Giant", .dark = FB::kDark, .size = 2.0, .bulk = 1.4,
                  .facesPlus = true};
  switch (theme) {
    case WorldTheme::Meadow: look.bulk = 1.6; look.hips = 1.3; look.skin = "Leaves"; break;
    case WorldTheme::DesertCanyon: look.bulk = 1.3; look.skin = FB::kSkin; look.cloth = "Sandstone"; break;
    case WorldTheme::Snow: look.cloth = "Boss Fur"; look.skin = "Boss Fur"; look.bulk = 1.7; look.hips = 1.4; look.limbs = 1.4; break;
    case WorldTheme::NightCity: look.cloth = "Boss Iron"; look.skin = FB::kSteel; look.bulk = 1.35; break;
    case WorldTheme::SunsetCity: break;
  }
  FB::Humanoid(giant, look);
  FB::ContactShadow(giant, 1.3);
  // The dress in the figure's own measure (it is built at `size` times a hero's).
  SceneNode& head = FB::Bone(giant, FB::kHead).Child("Dress").Scale(look.size);
  SceneNode& chest = FB::Bone(giant, FB::kChest).Child("Dress").Scale(look.size);
  switch (theme) {
    case WorldTheme::SunsetCity:
      FB::Part(head, "Cap", "Sphere", "Warning", {0, 0.24f, 0}, {0.3f, 0.14f, 0.3f});
      FB::Part(head, "Peak", "RoundedCube", "Warning", {0, 0.22f, 0.14f}, {0.24f, 0.03f, 0.14f});
      break;
    case WorldTheme::Meadow:
      FB::Part(head, "Straw Hat", "Cylinder", "Sandstone", {0, 0.28f, 0}, {0.6f, 0.02f, 0.6f});
      FB::Part(head, "Hat Crown", "Taper", "Sandstone", {0, 0.34f, 0}, {0.26f, 0.07f, 0.26f});
      FB::Part(chest, "Overalls", "RoundedCube", "Hero Thor", {0, 0.05f, 0.02f}, {0.5f, 0.22f, 0.3f});
      break;
    case WorldTheme::DesertCanyon:
      FB::Part(head, "Sombrero", "Cylinder", "Rock Dark", {0, 0.28f, 0}, {0.75f, 0.02f, 0.75f});
      FB::Part(head, "Sombrero Crown", "Taper", "Rock Dark", {0, 0.36f, 0}, {0.24f, 0.09f, 0.24f});
      FB::Part(chest, "Poncho", "Taper", "Boss Fire", {0, 0.1f, 0}, {0.75f, 0.2f, 0.42f});
      break;
    case WorldTheme::Snow:
      for (int side = -1; side <= 1; side += 2)
        FB::Part(head, side < 0 ? "Horn L" : "Horn R", "Taper", "Rock Dark", {0.14f * static_cast<float>(side), 0.3f, 0},
                 {0.06f, 0.12f, 0.06f}, {0, 0, -35.0f * static_cast<float>(side)});
      break;
    case WorldTheme::NightCity:
      FB::Part(head, "Visor", "RoundedCube", "Neon Cyan", {0, 0.18f, 0.13f}, {0.26f, 0.06f, 0.05f});
      FB::Part(chest, "Core", "Sphere", "Neon Pink", {0, 0.18f, 0.13f}, {0.12f, 0.12f, 0.06f});
      break;
  }
}

// One piece of the world beside the track, standing on the ground around the node's middle
// (which is h / 2 up): a building in the cities, a tree or a hill in the meadow, a rock
// pillar or cactus in the canyon, a pine or a snowy rock in the snow.
void StageBuilder::DressScenery(SceneNode& b, WorldTheme theme, int look, double w, double h, double depth, int side,
                                Draws& art) {
  const std::string facade = PaletteSet::kBuildings[look];
  const float fh = static_cast<float>(h), half = fh / 2;
  auto at = [&](double x, double y, double z) { return Vec3(static_cast<float>(x), static_cast<float>(y) - half, static_cast<float>(z)); };
  switch (theme) {
    case WorldTheme::SunsetCity: {
      FigureBuilder::Part(b, "Block", "Cube", facade, at(0, h / 2, 0), V(w, h, depth));
      FigureBuilder::Part(b, "Roof", "Cube", "Roof", at(0, h + 0.15, 0), V(w + 0.3, 0.35, depth + 0.3));
      break;
    }
    case WorldTheme::NightCity: {
      const double tall = h * 1.5 + 4;
      FigureBuilder::Part(b, "Block", "Cube", facade, at(0, tall / 2, 0), V(w, tall, depth));
      // A lit sign on the face toward the track.
      static const char* kSigns[3] = {"Neon Pink", "Neon Cyan", "Neon Gold"};
      const double y = art.Range(3, std::max(4.0, tall - 3));
      const double toward = static_cast<double>(-side) * (w / 2 + 0.12);
      FigureBuilder::Part(b, "Sign", "RoundedCube", kSigns[art.Below(3)], at(toward, y, 0), V(0.2, 1.4, depth * 0.6));
      break;
    }
    case WorldTheme::Meadow: {
      if (look < 2) {
        // A round hill with a bush at its foot.
        FigureBuilder::Part(b, "Hill", "Sphere", "Leaves", at(0, 0, 0), V(w * 2.2, h * 0.6, depth * 2));
        FigureBuilder::Part(b, "Bush", "Sphere", "Leaves Light", at(w * 0.6, 0.4, depth * 0.4), V(1.6, 1.2, 1.6));
      } else {
        const double trunk = 1.5 + h * 0.25, crown = 2.2 + h * 0.22;
        FigureBuilder::Part(b, "Trunk", "Taper", "Bark", at(0, trunk / 2, 0), V(0.6, trunk / 2, 0.6));
        FigureBuilder::Part(b, "Crown", "Sphere", "Leaves", at(0, trunk + crown * 0.35, 0), V(crown, crown * 0.9, crown));
        FigureBuilder::Part(b, "Crown Top", "Sphere", "Leaves Light", at(crown * 0.15, trunk + crown * 0.75, -crown * 0.1),
                            V(crown * 0.6, crown * 0.55, crown * 0.6));
      }
      break;
    }
    case WorldTheme::DesertCanyon: {
      if (look < 2) {
        // A cactus: a trunk and two arms.
        const double tall = 2.5 + h * 0.2;
        FigureBuilder::Part(b, "Cactus", "Capsule", "Cactus", at(0, tall / 2, 0), V(0.7, tall / 2, 0.7));
        FigureBuilder::Part(b, "Arm L", "Capsule", "Cactus", at(-0.6, tall * 0.55, 0), V(0.45, 0.6, 0.45));
        FigureBuilder::Part(b, "Arm R", "Capsule", "Cactus", at(0.6, tall * 0.7, 0), V(0.45, 0.5, 0.45));
        FigureBuilder::Part(b, "Rock", "RoundedCube", "Rock Dark", at(w * 0.5, 0.3, depth * 0.3), V(1.4, 0.8, 1.2));
      } else {
        // A rock pillar in bands, wider at its foot, flat on top.
        const char* bands[3] = {"Rock", "Sandstone", "Rock Dark"};
        double y = 0, width = w * 1.2;
        for (int i = 0; i < 2; ++i) {
          const double band = h / 2;
          FigureBuilder::Part(b, "Band " + N(i + 1), "Cube", bands[(i + look) % 3], at(0, y + band / 2, 0),
                              V(width, band, depth * (1.1 - 0.12 * i)));
          y += band;
          width *= 0.8;
        }
      }
      break;
    }
    case WorldTheme::Snow: {
      if (look < 2) {
        FigureBuilder::Part(b, "Rock", "Sphere", "Rock", at(0, 0.4, 0), V(w, h * 0.25, depth));
        FigureBuilder::Part(b, "Snow Cap", "Sphere", "Snowcap", at(0, 0.4 + h * 0.07, 0), V(w * 0.85, h * 0.16, depth * 0.85));
      } else {
        // A pine: a trunk, two tiers of needles and snow on the top.
        const double tall = 4 + h * 0.5, r = 2.4 * (0.8 + h / 40);
        FigureBuilder::Part(b, "Trunk", "Cylinder", "Bark", at(0, 0.6, 0), V(0.5, 0.6, 0.5));
        FigureBuilder::Part(b, "Needles", "Taper", "Pine", at(0, 1.2 + tall * 0.25, 0), V(r, tall * 0.25, r));
        FigureBuilder::Part(b, "Top", "Taper", "Pine", at(0, 1.2 + tall * 0.62, 0), V(r * 0.7, tall * 0.2, r * 0.7));
        FigureBuilder::Part(b, "Snow", "Taper", "Snowcap", at(0, 1.2 + tall * 0.8, 0), V(r * 0.38, tall * 0.09, r * 0.38));
      }
      break;
    }
  }
}

void StageBuilder::AddCorners() {
  for (std::size_t i = 0; i < d_.corners.size(); ++i) {
    const Corner& c = d_.corners[i];
    const std::string name = "Corner " + N(static_cast<int>(i) + 1);
    SceneNode& corner = OnTrack(*props_, name, c.at - 2, 0);
    const std::string path = corner.path();
    // The corner point itself, and a dead end straight on that vanishes when the turn comes.
    const Vec3 at = loaded_.At(c.at, 0);
    const Vec3 before = loaded_.At(c.at - 1, 0);
    // Seven metres on in the old direction. The dead end's floor is 6 m deep, so it runs from 4 to
    // 10 m past the corner and joins the corner square's edge, with the barrier near its far end.
    const Vec3 on = at + (at - before) * 7.0f;
    const float yawBefore = loaded_.Yaw(c.at - 1);
    // Children carry world poses relative to the switch: the switch itself is unrotated.
    corner.Rot(0, 0, 0);
    corner.Child("Next").Pos(at - corner.position());
    SceneNode& dead = corner.Child("Dead End").Pos(on - corner.position()).Rot(0, yawBefore, 0);
    dead.Child("Floor").Pos(0, -0.25, 0).Scale(2 * kTrackHalfWidth, 0.5, 6).Add("MeshRenderer", Mesh("Cube", PaletteSet::kTiles[1]));
    dead.Child("Barrier").Pos(0, 1, -2.5).Scale(2 * kTrackHalfWidth, 2, 0.4).Add("MeshRenderer", Mesh("Cube", "Warning"));
    SceneNode& volume = corner.Child("Switch").Rot(0, yawBefore, 0);
    volume.Add("RotateSwitch", {{"rotateSign", c.left},
                                {"nextBlock", path + "/Next"},
                                {"rotater", "Stage/Templates/Pivot"},
                                {"brothers", Json::array({path + "/Dead End"})}});
    volume.Add("BoxCollider", Trigger(V3(2 * kTrackHalfWidth + 2, 5, 1), V3(0, 2, 0)));
    if (i == 0 && d_.slowTurn) {
      // Slow motion into the first corner; the turn itself restores time.
      SceneNode& slow = OnTrack(*props_, "Slow Turn", c.at - 7, 0);
      slow.Add("SlowSigner");
      slow.Add("BoxCollider", Trigger(V3(2 * kTrackHalfWidth + 2, 5, 1), V3(0, 2, 0)));
    }
  }
}

void StageBuilder::AddFork() {
  if (d_.fork < 0) return;
  SceneNode& fork = track_->Child("Fork");
  const std::string f = fork.path();
  const char* names[3] = {"Left", "Center", "Right"};
  const float xs[3] = {-kPathOffset, 0, kPathOffset};
  // The arena waits at the plaza whichever path is taken.
  OnTrack(fork, "Boss Spot", d_.length, 0);
  const MidBoss* after = nullptr;
  for (const MidBoss& m : d_.midBosses)
    if (m.at > d_.fork) after = &m;
  for (int p = 0; p < 3; ++p) {
    SceneNode& path = fork.Child(std::string(names[p]) + " Path");
    AddFloor(path, "Floor", d_.fork + 6, d_.length - 12, xs[p], 2 * kTrackHalfWidth, p);
    OnTrack(path, "Start", d_.fork + 8, xs[p]);
    if (after) OnTrack(fork, std::string(names[p]) + " Midder", after->at - 4, xs[p]);
    // The centre path goes straight on, so its entrance has no way points, next block or middle
    // boss. Its volume is 1.2 m wide, from -0.6 to 0.6, and the side ones below span 1.4 to 3.5,
    // so the three do not overlap.
    if (p == 1) {
      SceneNode& entrance = OnTrack(fork, "Center Entrance", d_.fork, 0);
      entrance.Add("LineManager", {{"myBoss", f + "/Boss Spot"}});
      entrance.Add("BoxCollider", Trigger(V3(1.2, 4, 1), V3(0, 2, 0)));
      continue;
    }
    const float side = p == 0 ? -1.0f : 1.0f;
    OnTrack(fork, std::string(names[p]) + " Way 1", d_.fork + 1.5f, side * 3);
    OnTrack(fork, std::string(names[p]) + " Way 2", d_.fork + 5, side * 7.5f);
    SceneNode& entrance = OnTrack(fork, std::string(names[p]) + " Entrance", d_.fork, side * 2.45f);
    Json fields = {{p == 0 ? "left" : "right", true},
                   {"nextBlock", f + "/" + names[p] + " Path/Start"},
                   {"wayPoints", Json::array({f + "/" + names[p] + " Way 1", f + "/" + names[p] + " Way 2"})},
                   {"myBoss", f + "/Boss Spot"}};
    if (after) fields["myMidder"] = f + "/" + names[p] + " Midder";
    entrance.Add("LineManager", std::move(fields));
    entrance.Add("BoxCollider", Trigger(V3(2.1, 4, 1), V3(0, 2, 0)));
  }
}

void StageBuilder::AddMidBosses() {
  int k1 = 0;  // corners turned before the first boss is swept
  for (const Corner& c : d_.corners) k1 += c.at < d_.midBosses[0].at ? 1 : 0;
  const TrackFrame afterFirst(d_.corners, k1);
  float firstBlockZ = 1e9f;
  for (std::size_t b = 0; b < d_.midBosses.size(); ++b) {
    const MidBoss& m = d_.midBosses[b];
    const std::string name = "Midder " + N(static_cast<int>(b) + 1);
    SceneNode& root = OnTrack(*track_, name, m.at, 0);
    const std::string r = root.path();
    // Child 0 holds the minions (its own child 0 is the platform); the encounter's volume is
    // the grandchild, so that its grandparent's first child is the block.
    SceneNode& block = root.Child("Block");
    const float length = MinionBlockLength(m.minions);
    block.Child("Platform").Pos(0, 0.02, -kMinionStart - (length - kMinionStart) / 2).Scale(7, 0.04, length - kMinionStart + 1)
        .Add("MeshRenderer", Mesh("Cube", PaletteSet::kTiles[2]));
    SceneNode& boss = root.Child("Boss").Pos(0, 0, -length - 1.5);
    // The giant who leads the block stands at its far corner, turned toward the hero, so
    // that the hero's run past it stays in view.
    const double side = b % 2 == 0 ? 1 : -1;
    SceneNode& giant = boss.Child("Figure").Pos(4.6 * side, 0, 0).Rot(0, -30 * side, 0);
    giant.Add("Animator", {{"controller", "MidBossTaunt"}});
    DressGiant(giant, ThemeForStage(d_.number));
    SceneNode& aim = boss.Child("Aim").Pos(0, 0.5, length / 2 + 1.5);
    SceneNode& encounter = boss.Child("Encounter").Pos(0, 0, length + 1.5);
    encounter.Add("MiddleBossStage", {{"minionBlock", r + "/Block"}, {"effectPoint", aim.path()}});
    encounter.Add("BoxCollider", Trigger(V3(2 * kTrackHalfWidth + 2, 4, 1), V3(0, 2, 0)));
    midderRoots_.push_back(&root);
    Reserve(m.at - 4, m.at + length + 2);
    // Standing props beside the block, blown over by the slam.
    for (int side = -1; side <= 1; side += 2)
      TemplateBuilder::AddStandingProp(root, "Crate " + N(side < 0 ? 1 : 2)).Pos(side * 3.2, 0, -kMinionStart - 1);

    // The minions: the first block is placed at the first drag, the second as the first
    // one's minions go back to the pool, when the corners before the first boss have turned.
    const TrackFrame& frame = b == 0 ? loaded_ : afterFirst;
    for (int i = 0; i < m.minions; ++i) {
      const int row = i / kMinionsPerRow;
      const int col = i % kMinionsPerRow;
      const float s = m.at + kMinionStart + static_cast<float>(row) * kMinionSpacing;
      const float x = (static_cast<float>(col) - 2) * 1.2f + (row % 2 == 0 ? 0.0f : 0.3f);
      const Vec3 p = frame.At(s, x);
      if (b == 0) firstBlockZ = std::min(firstBlockZ, p.z);
      if (b == 1 && p.z >= firstBlockZ) error_ = "the second middle boss must lie beyond the first along z";
      minions_.push_back(Row(p, frame.Yaw(s)));
    }
  }
  if (d_.midBosses.size() == 2 && d_.midBosses[0].minions != kMinionPool) error_ = "two middle bosses need a full first block";
  // The middle-boss arena a path switch moves: the one after the fork, else the last.
  midderStage_ = midderRoots_.back();
  for (std::size_t b = 0; b < d_.midBosses.size(); ++b)
    if (d_.fork >= 0 && d_.midBosses[b].at > d_.fork) midderStage_ = midderRoots_[b];
  (*directorFields_)["midderStage"] = midderStage_->path();
}

void StageBuilder::AddProps() {
  int n = 0;
  for (float s : d_.jumps) {
    for (float x : PathsAt(s)) {
      SceneNode& pad = OnTrack(*props_, "Jump Pad " + N(++n), s, x);
      pad.Add("JumpController");
      pad.Add("BoxCollider", Trigger(V3(2 * kTrackHalfWidth, 3, 1), V3(0, 1, 0)));
      pad.Child("Plate").Pos(0, 0.03, 0).Scale(2 * kTrackHalfWidth - 1, 0.06, 1.5).Add("MeshRenderer", Mesh("Cube", "Pad"));
    }
    Reserve(s - 3, s + 3);
  }
  n = 0;
  for (const SpeedZone& z : d_.speeds) {
    SceneNode& zone = OnTrack(*props_, "Speed " + N(++n), z.at, 0);
    zone.Add("CameraZoommer", {{"speed", Round(z.speed)}, {"zoom", Round(z.zoom)}, {"limit", Round(z.limit)}});
    zone.Add("BoxCollider", Trigger(V3(2 * kTrackHalfWidth + 2, 5, 1), V3(0, 2, 0)));
    Reserve(z.at - 2, z.at + 2);
  }
  if (d_.figure >= 0) {
    // The gate with figures: as the hero runs through, the figures leap and the slam lands.
    SceneNode& gate = OnTrack(*props_, "Figure Gate", d_.figure, 0);
    const std::string g = gate.path();
    Json guys = Json::array(), guysT = Json::array(), guysPos = Json::array();
    for (int i = 0; i < 4; ++i) {
      const double x = (i < 2 ? -1 : 1) * (3.2 + (i % 2) * 1.2);
      SceneNode& fig = gate.Child("Figure " + N(i + 1)).Pos(x, 0, -(i % 2) * 1.5);
      fig.Add("Animator", {{"controller", "FigureIdle"}});
      FigureBuilder::Humanoid(fig, {.cloth = "Gate", .skin = "Figure", .dark = FigureBuilder::kDark, .size = 0.95, .facesPlus = true});
      FigureBuilder::ContactShadow(fig, 0.5);
      gate.Child("Landing " + N(i + 1)).Pos(x * 0.5, 0, -6 - i);
      guys.push_back(fig.path());
      guysT.push_back(fig.path());
      guysPos.push_back(g + "/Landing " + N(i + 1));
    }
    gate.Child("Slam Point").Pos(0, 0, -4);
    gate.Child("Arch").Pos(0, 3.5, 0).Scale(2 * kTrackHalfWidth, 0.6, 0.6).Add("MeshRenderer", Mesh("Cube", "Gate"));
    gate.Add("GateController", {{"animator", "FigureJump"},
                                {"guys", std::move(guys)},
                                {"guysT", std::move(guysT)},
                                {"guysPos", std::move(guysPos)},
                                {"point", g + "/Slam Point"}});
    gate.Add("TouchEvents", {{"tag", "Player"},
                             {"events", Json::array({{{"target", Ref(gate, "GateController")}, {"operation", "ChangeAnim"}}})}});
    gate.Add("BoxCollider", Trigger(V3(2 * kTrackHalfWidth, 4, 1), V3(0, 2, 0)));
    Reserve(d_.figure - 3, d_.figure + 5);
  }
  // Walls that burst as the hero reaches them.
  float s = d_.gate + 30;
  for (int w = 0; w < d_.walls; ++w) {
    while (s < d_.length - 20 && (!Free(s - 4, s + 3) || PathsAt(s).size() > 1)) s += 3;
    if (s >= d_.length - 20) break;
    SceneNode& wall = OnTrack(*props_, "Wall " + N(w + 1), s, 0);
    const std::string wp = wall.path();
    Json blocks = Json::array();
    for (int i = 0; i < 8; ++i) {
      SceneNode& piece = wall.Child("Piece " + N(i + 1)).Tag("Wall").Pos((i % 4) * 2.0 - 3, 0.5 + (i / 4) * 1.0, -2);
      piece.Scale(1.9, 0.95, 0.5);
      piece.Add("Rigidbody", {{"mass", 0.6}, {"isKinematic", true}});
      piece.Add("BoxCollider", UnitBox());
      piece.Add("MeshRenderer", Mesh("Cube", "Wall"));
      blocks.push_back(piece.path());
    }
    wall.Child("Boom 1").Inactive().Pos(0, 1, -2).Add("ParticleEffect", {{"duration", 0.5}, {"color", Rgba(1, 0.7, 0.3)}});
    wall.Child("Boom 2").Inactive().Pos(0, 1.5, -2.5).Add("ParticleEffect", {{"duration", 0.5}, {"color", Rgba(1, 0.5, 0.2)}});
    wall.Add("WallBreaker", {{"boomber", wp + "/Boom 1"}, {"boomber2", wp + "/Boom 2"}, {"blocks", std::move(blocks)}});
    wall.Add("BoxCollider", Trigger(V3(2 * kTrackHalfWidth, 4, 1), V3(0, 2, 0)));
    Reserve(s - 4, s + 3);
    s += 25;
  }
  // Buildings that topple beside the track as the hero passes.
  s = d_.gate + 20;
  for (int b = 0; b < d_.buildings; ++b) {
    while (s < d_.length - 20 && PathsAt(s).size() > 1) s += 3;
    if (s >= d_.length - 20) break;
    const bool sign = (b + d_.number) % 2 == 0;
    SceneNode& root = OnTrack(*props_, "Broken Building " + N(b + 1), s, sign ? -6.5f : 6.5f);
    const std::string bp = root.path();
    root.Child("Tower").Pos(0, 0, 0).Child("Body").Pos(0, 4, 0).Scale(3, 8, 3).Add("MeshRenderer", Mesh("Cube", PaletteSet::kBuildings[b % 6]));
    root.Child("Left Half").Inactive().Pos(2, 0.5, 0).Scale(2, 1, 3).Add("MeshRenderer", Mesh("Cube", PaletteSet::kBuildings[b % 6]));
    root.Child("Right Half").Inactive().Pos(-2, 0.5, 0).Scale(2, 1, 3).Add("MeshRenderer", Mesh("Cube", PaletteSet::kBuildings[b % 6]));
    root.Child("Dust").Inactive().Add("ParticleEffect", {{"duration", 1}, {"color", Rgba(0.8, 0.75, 0.7)}});
    root.Child("Impact Point").Pos(sign ? 4 : -4, 0, 0);
    SceneNode& trigger = root.Child("Trigger").Pos(sign ? 6.5 : -6.5, 0, 0);
    trigger.Add("BrokenBuilding", {{"sign", sign},
                                   {"effects", bp + "/Dust"},
                                   {"building", bp + "/Tower"},
                                   {"point", bp + "/Impact Point"},
                                   {"left", bp + "/Left Half"},
                                   {"right", bp + "/Right Half"}});
    trigger.Add("BoxCollider", Trigger(V3(2 * kTrackHalfWidth, 4, 1), V3(0, 2, 0)));
    s += 30;
    // Beside the track: rows may pass it.
  }
  // Brick piles on the track's edges: the hero's crusher lets them tumble.
  for (int b = 0; b < d_.bricks; ++b) {
    const float at = d_.gate + 12 + (d_.length - d_.gate - 30) * (static_cast<float>(b) + 0.5f) / static_cast<float>(d_.bricks);
    const float side = (b % 2 == 0 ? -1.0f : 1.0f) * 3.3f;
    const std::vector<float> paths = PathsAt(at);
    SceneNode& pile = OnTrack(*props_, "Bricks " + N(b + 1), at, paths[static_cast<std::size_t>(b) % paths.size()] + side);
    for (int k = 0; k < 3; ++k) {
      SceneNode& brick = pile.Child("Brick " + N(k + 1)).Tag("Brick").Pos(0, 0.35 + k * 0.7, 0).Scale(0.7);
      brick.Add("Rigidbody", {{"mass", 0.8}, {"isKinematic", true}});
      brick.Add("BoxCollider", UnitBox());
      brick.Add("MeshRenderer", Mesh("Cube", "Brick"));
    }
  }
}

void StageBuilder::AddArenaApproach() {
  const float L = d_.length;
  SceneNode& last = OnTrack(*props_, "Last Gate", L - 6, 0);
  last.Add("LastGate");
  last.Add("BoxCollider", Trigger(V3(2 * kPathOffset + 2 * kTrackHalfWidth + 4, 5, 1), V3(0, 2, 0)));
  last.Child("Arch").Pos(0, 4, 0).Scale(2 * kTrackHalfWidth + 2, 0.6, 0.6).Add("MeshRenderer", Mesh("Cube", "Gate"));
  if (d_.giant) {
    // A giant beside the track stomps as the hero passes.
    const bool left = d_.number % 2 == 0;
    SceneNode& giant = OnTrack(*props_, "Giant", L - 30, left ? -7.5f : 7.5f);
    giantPath_ = giant.path();
    giant.Add("Animator", {{"controller", "OgreController"}, {"avatar", "GiantAvatar"}});
    giant.Add("OgreAttack", {{"sign", left},
                             {"newOgre", true},
                             {"doubleHands", d_.number % 3 == 0},
                             {"leftHand", giantPath_ + "/Left Hand"},
                             {"rightHand", giantPath_ + "/Right Hand"}});
    giant.Add("BoxCollider", Trigger(V3(12, 5, 3), V3(left ? 5 : -5, 2, 0)));
    giant.Child("Foot").Pos(left ? 2 : -2, 0, 0);
    // The giant faces the track.
    FigureBuilder::Humanoid(giant.Child("Figure").Rot(0, left ? -90 : 90, 0),
                            {.cloth = "Giant", .skin = "Giant", .dark = FigureBuilder::kDark, .size = 3.4, .bulk = 1.5});
    FigureBuilder::ContactShadow(giant, 2.0);
    giant.Child("Left Hand").Pos(left ? 2.5 : -2.5, 1, -1.5);
    giant.Child("Right Hand").Pos(left ? 2.5 : -2.5, 1, 1.5);
    Reserve(L - 32, L - 28);
  }
  if (d_.bar) {
    SceneNode& cue = OnTrack(*props_, "Bar Cue", L - 44, 0);
    cue.Add("TouchEvents", {{"tag", "Player"}, {"show", Json::array({"Canvas/Timing Bar"})}});
    cue.Add("BoxCollider", Trigger(V3(2 * kPathOffset + 2 * kTrackHalfWidth + 4, 5, 1), V3(0, 2, 0)));
  }
}

// ---------------------------------------------------------------- rows and traps

void StageBuilder::AddEnemyRow(float s, float x, float yaw) { enemies_.push_back(Row(straight_.At(s, x), yaw)); }

// Rows use straight_, where z falls steadily with distance; that is what makes sorting by z the
// running order. Traps and props are children of the track and use loaded_ instead.
void StageBuilder::AddItemRow(float s, float x) { items_.push_back(Row(straight_.At(s, x), 0)); }

void StageBuilder::LayRows() {
  // Before the gates: runs of items down one lane, so a steady hand reaches power 10; red
  // enemies and fire wait in the other lanes.
  const float from = kRowsFrom;
  const float to = d_.gate - 10;
  // Items sit in the middle of equal steps: with the gate at 64 and 20 pickups a step is 2 m, and
  // they lie at 15, 17 and so on to 53.
  const float step = (to - from) / static_cast<float>(d_.pickups);
  int lane = 1;
  int early = d_.early;
  int hazards = d_.hazards;
  for (int i = 0; i < d_.pickups; ++i) {
    // Adding 1 or 2 modulo 3 cannot give the old lane again, so each run of three items is
    // followed by a change of lane.
    if (i % 3 == 0 && i > 0) lane = (lane + 1 + draws_.Below(2)) % 3;
    const float s = from + step * (static_cast<float>(i) + 0.5f);
    AddItemRow(s, Lane(lane) + Jitter(0.2f));
    // Beside the middle item of a run goes one obstacle, put in another lane by the same trick.
    // Early enemies are used up before fire, and what is left when the pickups run out is not
    // placed.
    if (i % 3 == 1) {
      const int other = (lane + 1 + draws_.Below(2)) % 3;
      if (early > 0) {
        AddEnemyRow(s, Lane(other), 0);
        --early;
      } else if (hazards > 0) {
        trapsToPlace_.push_back({s, "fire@" + std::to_string(other)});
        --hazards;
      }
    }
  }

  // After the gates: stretches of enemies, items and traps in turn. A crowded stage packs
  // its stretches closer, then gathers its enemies into larger groups.
  std::vector<float> slots;
  for (float gap : {kSlotGap, 3.0f}) {
    slots.clear();
    for (float s = d_.gate + 10; s < d_.length - 14; s += gap)
      if (Free(s - 1, s + 3.5f)) slots.push_back(s);
    // Thirty enemies, twelve items and five traps want 8 + 4 + 5 = 17 slots, at four enemies and
    // three items apiece. If a spacing of 4 m gives fewer, 3 m is tried, and its slots are kept
    // even when they are still too few.
    if (static_cast<int>(slots.size()) >= (d_.enemies + 3) / 4 + (d_.items + 2) / 3 + d_.traps) break;
  }
  // When slots are short, traps keep theirs; enemy groups are cut first, and item lines once a
  // single group is left. In the example above, twelve slots leave 4 item lines and 3 groups,
  // which then grow to (30 + 2) / 3 = 10 enemies.
  const int itemLines = std::min((d_.items + 2) / 3, std::max(0, static_cast<int>(slots.size()) - d_.traps - 1));
  const int enemyGroups = std::min((d_.enemies + 3) / 4, static_cast<int>(slots.size()) - d_.traps - itemLines);
  if (enemyGroups < 1) {
    error_ = "too much for the track: " + std::to_string(d_.traps) + " traps and room for " + std::to_string(slots.size());
    return;
  }
  groupSize_ = (d_.enemies + enemyGroups - 1) / enemyGroups;
  std::vector<Slot> bag;
  for (int i = 0; i < enemyGroups; ++i) bag.push_back(Slot::Enemies);
  for (int i = 0; i < itemLines; ++i) bag.push_back(Slot::Items);
  for (int i = 0; i < d_.traps; ++i) bag.push_back(Slot::Trap);
  // Shuffle, but open with enemies: an armed hero's power grows before the first boss.
  for (std::size_t i = bag.size(); i > 1; --i) std::swap(bag[i - 1], bag[static_cast<std::size_t>(draws_.Below(static_cast<int>(i)))]);
  // Brings the first two enemy stretches to the front: Items, Enemies, Trap, Enemies becomes
  // Enemies, Enemies, Trap, Items.
  for (std::size_t i = 0, e = 0; i < bag.size() && e < 2; ++i)
    if (bag[i] == Slot::Enemies) std::swap(bag[i], bag[e++]);
  // Spread the stretches over the free slots.
  for (std::size_t i = 0; i < bag.size(); ++i) {
    // Twelve slots and five stretches use slots 0, 2, 5, 8 and 11. The counts above add up to no
    // more than the number of slots, so two stretches cannot share one.
    const std::size_t at = bag.size() == 1 ? 0 : i * (slots.size() - 1) / (bag.size() - 1);
    PlaceSlot(bag[i], slots[at]);
  }
}

void StageBuilder::PlaceSlot(Slot slot, float s) {
  for (float path : PathsAt(s)) {
    switch (slot) {
      case Slot::Enemies: {
        // A group across the lanes, a little staggered.
        const int count = std::max(2, groupSize_ - 1 + draws_.Below(3));
        for (int i = 0; i < count; ++i) {
          const int lane = count >= 3 ? i % 3 : (draws_.Below(3) + i) % 3;
          // One draw per statement, in the order the rows have always drawn them.
          const float yaw = static_cast<float>(Round(draws_.Range(-25, 25)));
          const float x = path + Lane(lane) + Jitter(0.3f);
          AddEnemyRow(s + static_cast<float>(i / 3) * 1.6f + Jitter(0.4f), x, yaw);
        }
        break;
      }
      case Slot::Items: {
        const int lane = draws_.Below(3);
        for (int i = 0; i < 3; ++i) AddItemRow(s + static_cast<float>(i) * 1.5f, path + Lane(lane));
        break;
      }
      case Slot::Trap: {
        const std::string& kind = d_.trapKinds[static_cast<std::size_t>(trapCount_) % d_.trapKinds.size()];
        trapsToPlace_.push_back({s, kind + "@" + std::to_string(draws_.Below(3)) + "@" + std::to_string(path)});
        break;
      }
    }
  }
  if (slot == Slot::Trap) ++trapCount_;
}

void StageBuilder::AddTraps() {
  int index = 0;
  for (const auto& [s, entry] : trapsToPlace_) {
    // Splits the entries queued by LayRows and PlaceSlot: saw@1@-9.000000 is kind saw, lane 1, on
    // the path at -9, while fire@2 has no path and takes 0. A kind may not contain '@'.
    const std::size_t a = entry.find('@');
    const std::size_t b = entry.find('@', a + 1);
    const std::string kind = entry.substr(0, a);
    const int lane = std::stoi(entry.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1));
    const float path = b == std::string::npos ? 0 : std::stof(entry.substr(b + 1));
    AddTrap(kind, s, path + Lane(lane), ++index);
  }
  if (index > 0) {
    // A warning light over the first trap.
    const float s = trapsToPlace_.front().first;
    // Traps are queued in rising distance, those before the gates first, so the front entry is the
    // one met first.
    SceneNode& siren = OnTrack(*traps_, "Siren", s, kTrackHalfWidth + 0.5f, 3);
    siren.Add("Light", {{"kind", 1}, {"color", Rgba(1, 0, 0)}, {"intensity", 2}, {"range", 8}});
    siren.Add("SirenManager");
  }
}

// An unknown kind adds nothing and raises no error. x is the lane itself; traps that span the
// track are placed at centre, and those that strike one lane put their parts at x - centre.
void StageBuilder::AddTrap(const std::string& kind, float s, float x, int index) {
  const std::string name = kind + " " + N(index);
  // Rounds to the nearest multiple of 9: x = -11 gives -9 and x = 2 gives 0. It holds while a lane
  // lies less than 4.5 m from its path's middle.
  const float centre = std::round(x / kPathOffset) * kPathOffset;  // the middle of the path it is on
  if (kind == "fire") {
    SceneNode& t = OnTrack(*traps_, name, s, x);
    t.Add("FireTrap");
    t.Add("BoxCollider", Trigger(V3(1.4, 2, 2), V3(0, 1, 0)));
    t.Child("Flames").Pos(0, 0.05, 0).Scale(1.4, 0.1, 2).Add("MeshRenderer", Mesh("Cube", "Fire"));
    t.FindChild("Flames")->Add("ParticleEffect", {{"duration", 1}, {"loop", true}, {"color", Rgba(1, 0.5, 0.1)}});
  } else if (kind == "damage") {
    SceneNode& t = OnTrack(*traps_, name, s, x);
    t.Add("DamageTrap");
    t.Add("BoxCollider", Trigger(V3(1.4, 2, 1), V3(0, 1, 0)));
    t.Child("Spikes").Pos(0, 0.3, 0).Scale(1.4, 0.6, 1).Add("MeshRenderer", Mesh("Cube", "Spikes"));
  } else if (kind == "mover") {
    // A block that slides across the lanes.
    SceneNode& t = OnTrack(*traps_, name, s, x);
    t.Add("DamageTrap");
    t.Add("TrapMover", {{"side", x <= centre}, {"moveIns", 2}, {"moveDuration", 1.2}, {"moveTurm", 0.4}});
    t.Add("BoxCollider", Trigger(V3(1.2, 2, 1), V3(0, 1, 0)));
    t.Child("Block").Pos(0, 0.6, 0).Scale(1.2, 1.2, 1).Add("MeshRenderer", Mesh("Cube", "Spikes"));
  } else if (kind == "saw") {
    // Saws that come up one after another and sweep their lanes.
    SceneNode& line = OnTrack(*traps_, name, s, centre);
    line.Add("SawSponner");
    for (int i = 0; i < 2; ++i) {
      SceneNode& saw = line.Child("Saw " + N(i + 1)).Inactive().Pos(i == 0 ? -2 : 2, 0, -i * 2.5);
      saw.Add("DamageTrap");
      saw.Add("TrapMover", {{"side", i == 0}, {"moveIns", 2}, {"moveDuration", 1}, {"moveTurm", 0.3}});
      saw.Add("BoxCollider", Trigger(V3(1.1, 2, 0.6), V3(0, 1, 0)));
      saw.Child("Blade").Pos(0, 0.6, 0).Rot(90, 0, 0).Scale(1.1, 0.1, 1.1).Add("MeshRenderer", Mesh("Cylinder", "Saw"));
    }
  } else if (kind == "stone") {
    // The hero's body trips it anywhere across the track; the stone falls on one lane ahead.
    SceneNode& t = OnTrack(*traps_, name, s, centre);
    const std::string tp = t.path();
    t.Add("StoneTrap", {{"stone", tp + "/Stone"}, {"target", tp + "/Target"}});
    t.Add("BoxCollider", Trigger(V3(2 * kTrackHalfWidth, 4, 1), V3(0, 2, 0)));
    // The stone hangs 6.5 m up and 10 m beyond the trigger, in the lane x. The target below gets
    // the same x and z, so the mark lies right under it.
    SceneNode& stone = t.Child("Stone").Pos(x - centre, 6.5, -10);
    stone.Add("Rigidbody", {{"mass", 3}, {"isKinematic", true}});
    stone.Add("BoxCollider", Trigger(V3(1.2, 1.2, 1.2), V3(0, 0, 0)));
    stone.Add("StoneAttackker");
    SceneNode& rock = stone.Child("Rock");
    rock.Add("SphereCollider", {{"radius", 0.5}});
    rock.Add("MeshRenderer", Mesh("Sphere", "Stone"));
    SceneNode& target = t.Child("Target").Inactive().Pos(x - centre, 0.05, -10);
    target.Child("Mark").Scale(1.4, 0.02, 1.4).Add("MeshRenderer", Mesh("Cylinder", "Warning"));
    SceneNode& sign = target.Child("Sign").Pos(0, 2.5, 0);
    sign.Add("BlockRedSign", {{"image", sign.path() + "/Picture"}});
    sign.Child("Picture").Scale(0.6).Add("MeshRenderer", Mesh("Quad", "Warning"));
  } else if (kind == "missile") {
    SceneNode& t = OnTrack(*traps_, name, s, centre);
    const std::string tp = t.path();
    t.Add("MissleTrap", {{"missle", tp + "/Missile"}, {"target", tp + "/Target"}});
    t.Add("BoxCollider", Trigger(V3(2 * kTrackHalfWidth, 4, 1), V3(0, 2, 0)));
    t.Child("Missile").Inactive().Pos(x - centre, 1, -20).Rot(0, 0, 0).Scale(0.4, 0.4, 1.2)
        .Add("MeshRenderer", Mesh("Capsule", "Missile"));
    SceneNode& target = t.Child("Target").Inactive().Pos(0, 1.5, -3);
    SceneNode& sign = target.Child("Sign");
    sign.Add("BlockRedSign", {{"image", sign.path() + "/Picture"}});
    sign.Child("Picture").Scale(0.5).Add("MeshRenderer", Mesh("Quad", "Warning"));
  }
}

// ---------------------------------------------------------------- templates and screen

void StageBuilder::AddTemplates() {
  templates_ = &stage_->Child("Templates").Pos(0, -100, 0);
  // Both calls come before the roster is filled, since Weapons and Heros are handed the templates
  // that these put in place.
  TemplateBuilder::AddShared(*templates_);
  HeroBuilder::AddTemplates(*templates_);
  // The roster's records point into the templates and the hero.
  (*rosterFields_)["weapons"] = HeroBuilder::Weapons(*templates_);
  (*rosterFields_)["heros"] = HeroBuilder::Heros(*templates_);
}

void StageBuilder::AddCanvas() {
  HudBuilder::AddCanvas(scene_, *director_, d_.number, d_.bar ? giantPath_ : std::string(), d_.length);
}

}  // namespace gl::content
