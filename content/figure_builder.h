#pragma once
// Articulated figures: a skeleton of bones (plain transforms) with the body parts hung on
// them as rounded primitive shapes (rounded boxes, tapered limbs, spheres), so that a clip turning a bone swings the limb with
// everything on it. The bone names are the paths the clip library animates.
#include <string>

#include "content/scene_file.h"
#include "figures/figure_bones.h"

namespace gl::content {

// What a figure is made of and how big it is.
struct FigureLook {
  std::string cloth;     // torso, upper arms and legs
  std::string skin;      // head, forearms, hands
  std::string dark;      // hair, boots, belt
  double size = 1;       // 1: a hero-sized figure, 1.9 m tall
  double bulk = 1;       // width of chest and arms
  double hips = 1;       // width of the pelvis and the stance
  double limbs = 1;      // thickness of the legs
  // Everything from the hips up drawn this much larger, the legs built shorter to match, so
  // the feet stay on the ground where the clips put the hips.
  double frame = 1;
  bool facesPlus = false;  // faces +z (toward the hero), else -z (down the track)
};

class FigureBuilder : public figures::FigureBones {
 public:
  // The bone paths (kHips, kArmL, ...) are the figures' own (figures/figure_bones.h).

  // A full figure under `root`: hips, spine, chest, head, arms with forearms and hands, legs
  // with shins, and an empty cloak bone on the back. Returns `root`.
  static SceneNode& Humanoid(SceneNode& root, const FigureLook& look);
  // The bone at `path` below `root` (which Humanoid built).
  static SceneNode& Bone(SceneNode& root, const std::string& path);
  // A body part on `bone`: a primitive of `size` centred at `at`, turned by `degrees`.
  static SceneNode& Part(SceneNode& bone, const std::string& name, const char* shape, const std::string& material,
                         Vec3 at, Vec3 size, Vec3 degrees = {0, 0, 0});

  // A runner enemy's or minion's figure on its two ragdoll bodies: the torso drawn on the
  // hips (in a child, so that the body's collider keeps its size), arms and legs hung from
  // it. Returns the torso's node, which carries the body's renderer.
  static SceneNode& RagdollLimbs(SceneNode& hips, const std::string& material, bool skinned);

  // The mark under a character's feet where the viewer lays its soft contact shadow, `radius`
  // metres across (before the scales above it).
  static SceneNode& ContactShadow(SceneNode& at, double radius);

  // The figures' shared materials.
  static void AddMaterials(SceneFile& scene);
  static constexpr const char* kSkin = "Skin";
  static constexpr const char* kDark = "Leather";
  static constexpr const char* kSteel = "Steel";
  static constexpr const char* kGold = "Gold";
  static constexpr const char* kCape = "Cape";
  static constexpr const char* kHeart = "Heart";
  static constexpr const char* kIron = "Iron";      // dark armour
  static constexpr const char* kBlonde = "Blonde";  // the Lover's hair
  static constexpr const char* kCoat = "Coat";      // the Cowboy's long coat
  static constexpr const char* kCapeLining = "Cape Lining";
  static constexpr const char* kEyeWhite = "Eye White";
  // The glowing material of hero type `type`'s level-3 gear, in its look's colours.
  static std::string GlowOf(int type);
};

}  // namespace gl::content
