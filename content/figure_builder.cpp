/*
 * Builds figures as trees of named scene nodes: bones are nodes holding a transform, and Part
 * hangs a mesh on a bone as a child of its own, so a part's stretch never reaches the next bone.
 * Humanoid works out a whole skeleton from a FigureLook, and Bone later finds a place in it by its
 * path. Parts name their materials as text, and AddMaterials puts the shared ones into the scene
 * under those names. RagdollLimbs is the simpler figure, with fixed measures and no look.
 */
#include "content/figure_builder.h"

#include <algorithm>
#include <cmath>

#include "figures/hero_look.h"

namespace gl::content {

namespace {
Vec3 Scaled(Vec3 v, double s) { return v * static_cast<float>(s); }
}  // namespace

SceneNode& FigureBuilder::Part(SceneNode& bone, const std::string& name, const char* shape, const std::string& material,
                               Vec3 at, Vec3 size, Vec3 degrees) {
  SceneNode& part = bone.Child(name).Pos(at).Scale(size.x, size.y, size.z);
  // The rotation is set only when there is one, so an unturned part keeps the node's default.
  if (degrees != Vec3{0, 0, 0}) part.Rot(degrees.x, degrees.y, degrees.z);
  part.Add("MeshRenderer", Mesh(shape, material));
  return part;
}

// Walks down one name at a time: "Hips/Spine" finds Hips under root, then Spine under Hips. Every
// name on the path must exist, because the found node is used without a check.
SceneNode& FigureBuilder::Bone(SceneNode& root, const std::string& path) {
  SceneNode* node = &root;
  std::size_t from = 0;
  while (from <= path.size()) {
    const std::size_t slash = path.find('/', from);
    const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    node = node->FindChild(name);
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  return *node;
}

SceneNode& FigureBuilder::Humanoid(SceneNode& root, const FigureLook& look) {
  const double s = look.size, b = look.bulk, w = look.hips, l = look.limbs;
  // The figure is not turned to face the other way. This sign flips the z offsets of face, hair,
  // cloak and feet, so the bones keep the same axes for either facing.
  const float front = look.facesPlus ? 1.0f : -1.0f;
  // Scales offsets and sizes alike by the figure's size, so its proportions stay the same.
  auto P = [s](double x, double y, double z) { return Scaled(Vec3(x, y, z), s); };
  // Limbs are tapers turned upside down: broad at the shoulder and hip, narrow at the joint below.
  const Vec3 down{0, 0, 180};
  SceneNode& hips = root.Child("Hips").Pos(P(0, 0.95, 0));
  // Every bone below inherits this scale, the legs too, which is why their measures go through L
  // and not P.
  if (look.frame != 1) hips.Scale(look.frame);
  // The legs, below the scaled hips: as long as ever, as thick as asked.
  const double f = 1 / look.frame;
  // Divides by the frame what the hips' scale multiplies back. The foot's centre thus ends at 0.95
  // - 0.07 - 0.42 - 0.42 = 0.04 for any frame at size 1, half the foot's 0.08 height.
  auto L = [s, f](double x, double y, double z) { return Scaled(Vec3(x * f, y * f, z * f), s); };
  Part(hips, "Pelvis", "RoundedCube", look.cloth, P(0, -0.02, 0), P(0.34 * w, 0.2, 0.22));
  // The belt stops narrowing at 0.9: with hips of 0.7 the pelvis is 0.238 wide but the belt 0.315.
  Part(hips, "Belt", "RoundedCube", look.dark, P(0, 0.08, 0), P(0.35 * std::max(w, 0.9), 0.05, 0.23));
  SceneNode& spine = hips.Child("Spine").Pos(P(0, 0.1, 0));
  // The belly takes the mean of bulk and hips to join the two: bulk 1.4 over hips 1 makes it 0.36
  // wide.
  Part(spine, "Belly", "RoundedCube", look.cloth, P(0, 0.09, 0), P(0.3 * (b + w) / 2, 0.2, 0.2));
  SceneNode& chest = spine.Child("Chest").Pos(P(0, 0.2, 0));
  // The chest narrows to the waist.
  Part(chest, "Torso", "Taper", look.cloth, P(0, 0.15, 0), P(0.46 * b, 0.16, 0.26), down);
  SceneNode& head = chest.Child("Head").Pos(P(0, 0.32, 0));
  // The square root lets the neck thicken more slowly than the chest: bulk 1.44 widens it by 1.2.
  Part(head, "Neck", "Cylinder", look.skin, P(0, 0.02, 0), P(0.11 * std::sqrt(b), 0.05, 0.11 * std::sqrt(b)));
  Part(head, "Face", "Sphere", look.skin, P(0, 0.15, 0), P(0.27, 0.3, 0.28));
  Part(head, "Hair", "Sphere", look.dark, P(0, 0.21, -0.035 * front), P(0.29, 0.2, 0.28));
  Part(head, "Nose", "Sphere", look.skin, P(0, 0.13, 0.135 * front), P(0.05, 0.06, 0.05));
  for (int side = -1; side <= 1; side += 2)
    Part(head, side < 0 ? "Eye L" : "Eye R", "Sphere", look.dark, P(0.058 * side, 0.18, 0.12 * front), P(0.055, 0.06, 0.03));
  Part(head, "Mouth", "RoundedCube", look.dark, P(0, 0.075, 0.125 * front), P(0.07, 0.014, 0.02));
  // An empty bone on the side away from the face, ready for a cape to be hung on.
  chest.Child("Cloak").Pos(P(0, 0.27, -0.13 * front));
  for (int side = -1; side <= 1; side += 2) {
    const std::string lr = side < 0 ? " L" : " R";
    // Bulk moves the shoulder outward with the chest and thickens the arm, but leaves the
    // distances down to elbow and hand alone.
    SceneNode& arm = chest.Child("Arm" + lr).Pos(P(0.29 * b * side, 0.25, 0));
    Part(arm, "Shoulder", "Sphere", look.cloth, P(0, 0, 0), P(0.16 * b, 0.16 * b, 0.16 * b));
    Part(arm, "Upper", "Taper", look.cloth, P(0, -0.14, 0), P(0.13 * b, 0.15, 0.13 * b), down);
    SceneNode& forearm = arm.Child("Forearm" + lr).Pos(P(0, -0.29, 0));
    Part(forearm, "Lower", "Taper", look.skin, P(0, -0.13, 0), P(0.11 * b, 0.14, 0.11 * b), down);
    SceneNode& hand = forearm.Child("Hand" + lr).Pos(P(0, -0.28, 0));
    Part(hand, "Fist", "Sphere", look.skin, P(0, 0, 0), P(0.11 * b, 0.12 * b, 0.11 * b));
    // Multiplying by the frame undoes L's division for x only, so the stance widens with the
    // scaled hips. With frame 1.25 and hips 1 the local offset is 0.1, which the hips' scale makes
    // 0.125.
    SceneNode& leg = hips.Child("Leg" + lr).Pos(L(0.1 * w * side * look.frame, -0.07, 0));
    Part(leg, "Thigh", "Taper", look.cloth, L(0, -0.2, 0), L(0.16 * l, 0.22, 0.16 * l), down);
    SceneNode& shin = leg.Child("Shin" + lr).Pos(L(0, -0.42, 0));
    Part(shin, "Calf", "Taper", look.dark, L(0, -0.2, 0), L(0.135 * l, 0.2, 0.135 * l), down);
    Part(shin, "Foot", "RoundedCube", look.dark, L(0, -0.42, 0.05 * front), L(0.13 * l, 0.08, 0.25));
  }
  return root;
}

SceneNode& FigureBuilder::RagdollLimbs(SceneNode& hips, const std::string& material, bool skinned) {
  // The hips body stands at 0.7, its head body at 1.45.
  SceneNode& torso = hips.Child("Torso").Pos(0, 0.14, 0).Scale(0.46, 0.3, 0.34);
  // Only the torso can be skinned; the limbs below get plain mesh renderers through Part.
  torso.Add(skinned ? "SkinnedMeshRenderer" : "MeshRenderer", Mesh("Capsule", material));
  for (int side = -1; side <= 1; side += 2) {
    const std::string lr = side < 0 ? " L" : " R";
    // The sign of side mirrors the turn, -8 degrees on the left and 8 on the right, so both arms
    // splay away from the torso.
    SceneNode& arm = hips.Child("Arm" + lr).Pos(0.3 * side, 0.38, 0).Rot(0, 0, 8 * side);
    Part(arm, "Upper", "Capsule", material, {0, -0.24f, 0}, {0.13f, 0.24f, 0.13f});
    Part(arm, "Fist", "Sphere", material, {0, -0.5f, 0}, {0.15f, 0.15f, 0.15f});
    SceneNode& leg = hips.Child("Leg" + lr).Pos(0.12 * side, -0.2, 0);
    Part(leg, "Thigh", "Capsule", material, {0, -0.25f, 0}, {0.16f, 0.25f, 0.16f});
  }
  return torso;
}

// The node gets no renderer; its name marks it and its uniform scale carries the radius.
SceneNode& FigureBuilder::ContactShadow(SceneNode& at, double radius) { return at.Child("Contact Shadow").Scale(radius); }

void FigureBuilder::AddMaterials(SceneFile& scene) {
  const std::pair<const char*, Json> looks[] = {
      {kSkin, Rgba(0.96, 0.78, 0.62)}, {kDark, Rgba(0.3, 0.2, 0.15)}, {kSteel, Rgba(0.72, 0.75, 0.82)},
      {kGold, Rgba(1.0, 0.8, 0.25)},   {kCape, Rgba(0.85, 0.12, 0.18)}, {kHeart, Rgba(1.0, 0.25, 0.55)},
      {kIron, Rgba(0.38, 0.4, 0.46)},  {kBlonde, Rgba(1.0, 0.86, 0.45)}, {kCoat, Rgba(0.3, 0.2, 0.14)},
      {kCapeLining, Rgba(0.55, 0.06, 0.12)}, {kEyeWhite, Rgba(0.97, 0.97, 0.97)},
  };
  for (const auto& [name, color] : looks) scene.Material(name, {{"_Color", color}});
  // The level-3 orbs and trims glow in their hero's own colours.
  for (int type = 0; type < static_cast<int>(figures::kHeroLooks.size()); ++type) {
    // The core colour becomes the surface and the rim colour, dimmed to 0.8, the glow: a rim
    // channel of 0.5 emits 0.4.
    const figures::HeroLook& look = figures::HeroLookOf(type);
    scene.Material(GlowOf(type), {{"_Color", Rgba(look.core.r, look.core.g, look.core.b)},
                                  {"_EmissionColor", Rgba(look.rim.r * 0.8, look.rim.g * 0.8, look.rim.b * 0.8)}});
  }
}

// Both the registering above and the parts that wear the glow must take the name from here, so
// that they match; type 2 gives "Glow 2".
std::string FigureBuilder::GlowOf(int type) { return "Glow " + std::to_string(type); }

}  // namespace gl::content
