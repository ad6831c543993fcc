#include "content/hero_figure.h"

#include <array>
#include <cmath>

#include "content/figure_builder.h"
#include "content/hero_builder.h"

namespace gl::content {

namespace {

using FB = FigureBuilder;

std::string T(int type) { return HeroBuilder::kTypes[static_cast<std::size_t>(type)]; }
std::string Cloth(int type) { return "Hero " + T(type); }

// The default covers the two level-3 orbs, which float by the chest. A change here moves the node
// and its path together.
const char* GearBone(int type, HeroFigure::Gear gear) {
  switch (gear) {
    case HeroFigure::Gear::Start:
      return type == 3 ? FB::kHandL : (type == 1 || type == 2 ? FB::kChest : FB::kHips);
    case HeroFigure::Gear::Hand: return FB::kHandR;
    case HeroFigure::Gear::Level2: return FB::kChest;
    case HeroFigure::Gear::Level3A: return FB::kHead;
    default: return FB::kChest;
  }
}

const char* GearName(HeroFigure::Gear gear) {
  // Indexed by the enum's value, so the order must follow that of Gear's enumerators. The leading
  // space separates the type's name from the suffix, as in "Thor Hand".
  constexpr std::array<const char*, 6> names = {" Start", " Hand", " Level2", " Level3 A", " Level3 B", " Level3 C"};
  return names[static_cast<std::size_t>(gear)];
}

// A hammer along the node's -z: grip, then the head.
void Hammer(SceneNode& at) {
  FB::Part(at, "Grip", "Cylinder", FB::kDark, {0, 0, -0.18f}, {0.055f, 0.22f, 0.055f}, {90, 0, 0});
  FB::Part(at, "Head", "RoundedCube", FB::kSteel, {0, 0, -0.44f}, {0.22f, 0.22f, 0.36f});
  FB::Part(at, "Band", "Cylinder", FB::kGold, {0, 0, -0.44f}, {0.235f, 0.04f, 0.235f}, {90, 0, 0});
}

void HeartShape(SceneNode& at, const std::string& name, Vec3 centre, float size, const std::string& material = FB::kHeart) {
  SceneNode& heart = at.Child(name).Pos(centre);
  FB::Part(heart, "Left", "Sphere", material, {-0.25f * size, 0.15f * size, 0}, {0.6f * size, 0.6f * size, 0.3f * size});
  FB::Part(heart, "Right", "Sphere", material, {0.25f * size, 0.15f * size, 0}, {0.6f * size, 0.6f * size, 0.3f * size});
  FB::Part(heart, "Point", "RoundedCube", material, {0, -0.12f * size, 0}, {0.6f * size, 0.6f * size, 0.28f * size}, {0, 0, 45});
}

// A long blade along the node's -z, `width` across.
void GreatSword(SceneNode& at, float length, float width = 0.17f) {
  FB::Part(at, "Grip", "Cylinder", FB::kDark, {0, 0, -0.06f}, {0.05f, 0.1f, 0.05f}, {90, 0, 0});
  FB::Part(at, "Guard", "RoundedCube", FB::kGold, {0, 0, -0.17f}, {width * 2.1f, 0.06f, 0.06f});
  FB::Part(at, "Blade", "RoundedCube", FB::kSteel, {0, 0, -0.2f - length / 2}, {width, 0.035f, length});
}

// A revolver pointing along the node's -z.
void Revolver(SceneNode& at) {
  FB::Part(at, "Grip", "RoundedCube", FB::kDark, {0, -0.03f, 0.03f}, {0.08f, 0.18f, 0.09f}, {-20, 0, 0});
  FB::Part(at, "Drum", "Cylinder", FB::kSteel, {0, 0.09f, -0.07f}, {0.12f, 0.06f, 0.12f}, {90, 0, 0});
  FB::Part(at, "Barrel", "RoundedCube", FB::kSteel, {0, 0.1f, -0.25f}, {0.06f, 0.06f, 0.33f});
}

void Orb(SceneNode& at, const std::string& material, float size) {
  FB::Part(at, "Orb", "Sphere", material, {0, 0, 0}, {size, size, size});
}

void AddGear(SceneNode& model, int type) {
  using G = HeroFigure::Gear;
  auto node = [&](G gear) -> SceneNode& {
    return FB::Bone(model, GearBone(type, gear)).Child(T(type) + GearName(gear)).Inactive();
  };
  // What is held: on the right hand, pointing ahead whatever the arm does.
  SceneNode& hand = node(G::Hand).Rot(-40, 0, 0);
  switch (type) {
    case 0: Hammer(hand); break;
    case 1:
      // The heart wand: a long gold rod with a big glowing heart at its tip, out past the
      // Lover's slight outline.
      FB::Part(hand, "Wand", "Cylinder", FB::kGold, {0, 0, -0.3f}, {0.045f, 0.3f, 0.045f}, {90, 0, 0});
      HeartShape(hand, "Heart", {0, 0, -0.7f}, 0.36f, FB::GlowOf(type));
      break;
    case 2: GreatSword(hand, 1.1f); break;
    case 3: Revolver(hand); break;
    default:
      FB::Part(hand, "Glove", "Sphere", FB::kCape, {0, 0, 0}, {0.2f, 0.2f, 0.2f});
      break;
  }
  // The starting piece: worn until the weapon is in hand, or its pair.
  SceneNode& start = node(G::Start);
  switch (type) {
    case 0: start.Pos(0.19, 0.0, 0).Rot(0, 0, -70); Hammer(start); break;
    case 1: HeartShape(start, "Brooch", {0, 0.2f, -0.13f}, 0.14f); break;
    case 2: start.Pos(0, 0.2, 0.15).Rot(-60, 0, 0); GreatSword(start, 0.7f); break;
    case 3: start.Rot(-40, 0, 0); Revolver(start); break;
    default:
      FB::Part(start, "Champion Belt", "RoundedCube", FB::kGold, {0, 0.08f, 0}, {0.42f, 0.1f, 0.3f});
      break;
  }
  // Level 2: armour that stands out past the shoulders from behind (pauldrons with gold
  // rims, spiked iron, wings of hearts, crossed bandoliers of bullets, the champion's
  // harness), so the change of form reads at a glance.
  SceneNode& level2 = node(G::Level2);
  auto sides = [](auto&& each) {
    for (int side = -1; side <= 1; side += 2) each(static_cast<float>(side), side < 0 ? " L" : " R");
  };
  switch (type) {
    case 0:
      sides([&](float x, const char* lr) {
        FB::Part(level2, std::string("Pauldron") + lr, "Sphere", FB::kSteel, {0.37f * x, 0.34f, 0}, {0.36f, 0.22f, 0.38f}, {0, 0, -20 * x});
        FB::Part(level2, std::string("Rim") + lr, "Cylinder", FB::kGold, {0.38f * x, 0.3f, 0}, {0.38f, 0.03f, 0.4f}, {0, 0, -20 * x});
      });
      break;
    case 1:
      // Heart wings spread from the shoulder blades.
      sides([&](float x, const char* lr) {
        HeartShape(level2, std::string("Wing") + lr, {0.3f * x, 0.24f, 0.2f}, 0.46f);
        FB::Bone(level2, std::string("Wing") + lr).Rot(0, 0, -25 * x);
      });
      break;
    case 2:
      sides([&](float x, const char* lr) {
        FB::Part(level2, std::string("Pauldron") + lr, "RoundedCube", FB::kDark, {0.44f * x, 0.36f, 0}, {0.3f, 0.14f, 0.36f}, {0, 0, 18 * x});
        FB::Part(level2, std::string("Spike") + lr, "Taper", FB::kSteel, {0.5f * x, 0.52f, 0}, {0.1f, 0.2f, 0.1f}, {0, 0, -30 * x});
      });
      break;
    case 3:
      // Two bandoliers crossed over the back, each a row of brass cartridges.
      sides([&](float x, const char* lr) {
        FB::Part(level2, std::string("Bandolier") + lr, "RoundedCube", FB::kDark, {0, 0.15f, 0}, {0.09f, 0.62f, 0.3f}, {0, 0, 38 * x});
        FB::Part(level2, std::string("Cartridges") + lr, "RoundedCube", FB::kGold, {0, 0.15f, 0.155f}, {0.06f, 0.5f, 0.03f},
                 {0, 0, 38 * x});
      });
      break;
    default:
      // The champion's harness: straps crossed on the back, a gold plate on one shoulder,
      // and fighting gloves.
      sides([&](float x, const char* lr) {
        FB::Part(level2, std::string("Strap") + lr, "RoundedCube", FB::kDark, {0, 0.12f, 0.17f}, {0.09f, 0.62f, 0.04f}, {0, 0, 35 * x});
      });
      FB::Part(level2, "Shoulder Plate", "Sphere", FB::kGold, {-0.46f, 0.33f, 0}, {0.4f, 0.2f, 0.42f}, {0, 0, 20});
      FB::Part(level2, "Glove L", "Sphere", FB::kCape, {-0.5f, -0.5f, 0}, {0.26f, 0.26f, 0.26f});
      break;
  }
  // Level 3: a crown of its own above the head (a winged crown, a heart halo, great horns, a
  // sheriff's star on the hat, the champion's crown) and two orbs glowing in the hero's colour.
  SceneNode& a = node(G::Level3A);
  switch (type) {
    case 0:
      FB::Part(a, "Crown", "Cylinder", FB::kGold, {0, 0.36f, 0}, {0.34f, 0.08f, 0.34f});
      sides([&](float x, const char* lr) {
        FB::Part(a, std::string("Crown Wing") + lr, "Taper", FB::kGold, {0.2f * x, 0.44f, 0}, {0.07f, 0.16f, 0.04f}, {0, 0, -45 * x});
      });
      break;
    case 1:
      HeartShape(a, "Halo Heart", {0, 0.5f, 0}, 0.34f);
      break;
    case 2:
      sides([&](float x, const char* lr) {
        FB::Part(a, std::string("Horn") + lr, "Taper", FB::kEyeWhite, {0.2f * x, 0.42f, 0}, {0.08f, 0.2f, 0.08f}, {0, 0, -38 * x});
      });
      break;
    case 3:
      // The star pinned to the back of the hat, where the run camera sees it.
      FB::Part(a, "Star", "RoundedCube", FB::kGold, {0, 0.39f, 0.16f}, {0.17f, 0.17f, 0.03f}, {0, 0, 45});
      break;
    default:
      // A champion's crown, flaring to its rim.
      FB::Part(a, "Crown", "Taper", FB::kGold, {0, 0.4f, 0}, {0.42f, 0.12f, 0.42f}, {0, 0, 180});
      break;
  }
  node(G::Level3B).Pos(-0.5, 0.6, 0.1);
  node(G::Level3C).Pos(0.5, 0.6, 0.1);
  for (G orb : {G::Level3B, G::Level3C}) {
    SceneNode& o = *FB::Bone(model, GearBone(type, orb)).FindChild(T(type) + GearName(orb));
    Orb(o, FB::GlowOf(type), 0.26f);
  }
}

}  // namespace

// For type 0 and Hand this gives "Hips/Spine/Chest/Arm R/Forearm R/Hand R/Thor Hand"; the caller
// puts the model's own path in front.
std::string HeroFigure::GearPath(int type, Gear gear) { return std::string(GearBone(type, gear)) + "/" + T(type) + GearName(gear); }

std::string HeroFigure::CloakPath() { return FB::kCloak; }

// Build makes this node for type 2 only.
std::string HeroFigure::BackBladePath() { return std::string(FB::kChest) + "/Berserker Back"; }

// Build makes this node for type 0 only. Unlike the gear, it is not made inactive.
std::string HeroFigure::BackHammerPath() { return std::string(FB::kChest) + "/Hammer"; }

// A cape of three panels hung from the shoulders in a shallow curve, each wider at its hem,
// red outside and dark inside, so that it reads as cloth when it flies back.
static void Cape(SceneNode& cloak, const std::string& outside, float length, float width) {
  for (int i = -1; i <= 1; ++i) {
    const float x = static_cast<float>(i) * width / 3.4f, z = -0.025f * static_cast<float>(i * i);
    const Vec3 turn{0, 14.0f * static_cast<float>(i), 0};
    const char* side = i < 0 ? " L" : i == 0 ? "" : " R";
    FB::Part(cloak, std::string("Cape") + side, "Taper", outside, {x, -length / 2, z + 0.012f}, {width / 2.6f, length / 2, 0.025f}, turn);
    FB::Part(cloak, std::string("Lining") + side, "Taper", FB::kCapeLining, {x, -length / 2, z - 0.004f},
             {width / 2.7f, length / 2 * 0.98f, 0.02f}, turn);
  }
  FB::Part(cloak, "Collar", "Capsule", outside, {0, 0.02f, 0.03f}, {0.5f, 0.05f, 0.09f}, {0, 0, 90});
}

void HeroFigure::Build(SceneNode& model, int type) {
  FigureLook look{.cloth = Cloth(type), .skin = FB::kSkin, .dark = FB::kDark};
  switch (type) {
    case 0: look.bulk = 1.34; look.hips = 1.0; look.limbs = 1.1; break;  // a heavy upper body
    case 1: look.bulk = 0.78; look.hips = 0.88; look.limbs = 0.78; break;  // light
    case 2: look.bulk = 1.45; look.hips = 1.3; look.limbs = 1.3; look.dark = FB::kIron; break;
    case 3: look.bulk = 0.95; look.dark = FB::kDark; break;
    default:
      look.cloth = FB::kSkin;  // bare-chested and bulked, a head taller than the rest
      look.bulk = 1.6;
      look.hips = 1.3;
      look.limbs = 1.9;
      look.frame = 1.35;
      break;
  }
  FB::Humanoid(model, look);
  SceneNode& chest = FB::Bone(model, FB::kChest);
  SceneNode& head = FB::Bone(model, FB::kHead);
  SceneNode& hips = FB::Bone(model, FB::kHips);
  SceneNode& cloak = FB::Bone(model, FB::kCloak);
  if (type == 0) {
    // A broad cape to the backs of the knees.
    Cape(cloak, FB::kCape, 1.1f, 0.8f);
    // A winged helmet.
    FB::Part(head, "Helmet", "Sphere", FB::kSteel, {0, 0.2f, 0}, {0.31f, 0.22f, 0.31f});
    for (int side = -1; side <= 1; side += 2) {
      const float x = static_cast<float>(side);
      FB::Part(head, side < 0 ? "Wing L" : "Wing R", "Taper", FB::kEyeWhite, {0.16f * x, 0.26f, 0.02f},
               {0.05f, 0.1f, 0.03f}, {0, 0, -55 * x});
    }
    FB::Part(chest, "Breastplate", "RoundedCube", FB::kSteel, {0, 0.2f, 0}, {0.5f, 0.14f, 0.29f});
    SceneNode& hammer = chest.Child("Hammer").Pos(0.05, 0.4, 0.2).Rot(-100, 0, 20);
    Hammer(hammer);
  }
  if (type == 1) {
    // Flowing: long hair down the back, a wide skirt, a light sash for a cape.
    FB::Part(head, "Curls", "Sphere", FB::kBlonde, {0, 0.21f, 0.03f}, {0.3f, 0.22f, 0.3f});
    FB::Part(head, "Long Hair", "Taper", FB::kBlonde, {0, 0.0f, 0.1f}, {0.26f, 0.2f, 0.12f}, {-8, 0, 180});
    FB::Part(head, "Bow", "Sphere", FB::kHeart, {0, 0.33f, 0.06f}, {0.16f, 0.08f, 0.06f});
    FB::Part(hips, "Skirt", "Taper", Cloth(type), {0, -0.16f, 0}, {0.5f, 0.17f, 0.44f}, {0, 0, 0});
    Cape(cloak, Cloth(type), 0.7f, 0.34f);
    // Two long ribbons from the bow, flying out behind.
    for (int side = -1; side <= 1; side += 2) {
      const float x = static_cast<float>(side);
      FB::Part(head, side < 0 ? "Ribbon L" : "Ribbon R", "Taper", FB::kHeart, {0.1f * x, 0.1f, 0.16f}, {0.07f, 0.3f, 0.02f},
               {-25, 0, 180 - 18 * x});
    }
  }
  if (type == 2) {
    // Broad and armoured: a plated chest, heavy pauldrons, a helmet, the blade on the back.
    FB::Part(chest, "Breastplate", "RoundedCube", FB::kIron, {0, 0.17f, 0}, {0.66f, 0.26f, 0.36f});
    FB::Part(chest, "Fur", "Capsule", FB::kDark, {0, 0.31f, 0}, {0.62f, 0.09f, 0.3f}, {0, 0, 90});
    for (int side = -1; side <= 1; side += 2) {
      const float x = static_cast<float>(side);
      FB::Part(chest, side < 0 ? "Pauldron L" : "Pauldron R", "Sphere", FB::kIron, {0.43f * x, 0.3f, 0}, {0.3f, 0.22f, 0.3f});
    }
    FB::Part(head, "Helmet", "RoundedCube", FB::kIron, {0, 0.2f, 0}, {0.32f, 0.26f, 0.32f});
    FB::Part(hips, "Tassets", "Taper", FB::kIron, {0, -0.12f, 0}, {0.48f, 0.1f, 0.34f});
    // The blade the roster hangs on the hero's back: it waits on the Berserker's own body,
    // so that it shows with that body only.
    DressBackBlade(chest.Child("Berserker Back").Pos(0, 0, 0.16));
  }
  if (type == 3) {
    FB::Part(head, "Hat Brim", "Cylinder", FB::kCoat, {0, 0.3f, 0}, {0.78f, 0.025f, 0.74f});
    FB::Part(head, "Hat Crown", "Taper", FB::kCoat, {0, 0.39f, 0}, {0.3f, 0.1f, 0.3f});
    FB::Part(head, "Hat Band", "Cylinder", Cloth(type), {0, 0.33f, 0}, {0.31f, 0.02f, 0.31f});
    // The long coat: over the chest, and its tails down to the knees behind.
    FB::Part(chest, "Coat", "Taper", FB::kCoat, {0, 0.15f, 0.005f}, {0.48f, 0.165f, 0.29f}, {0, 0, 180});
    for (int side = -1; side <= 1; side += 2) {
      const float x = static_cast<float>(side);
      // Down to the shins and flaring out, wider than the legs inside them.
      FB::Part(hips, side < 0 ? "Coat Tail L" : "Coat Tail R", "Taper", FB::kCoat, {0.13f * x, -0.4f, 0.12f},
               {0.26f, 0.46f, 0.05f}, {-10, 0, 180 + 9 * x});
      // Two revolvers holstered at the hips, the second pair of hands' worth.
      SceneNode& holster = hips.Child(side < 0 ? "Holster L" : "Holster R").Pos(0.27 * x, -0.1, 0).Rot(90, 0, 0).Scale(1.3);
      FB::Part(holster, "Leather", "RoundedCube", FB::kDark, {0, 0, 0.08f}, {0.08f, 0.09f, 0.2f});
      Revolver(holster.Child("Gun").Pos(0, 0, -0.05).Rot(180, 0, 0));
    }
  }
  if (type == 4) {
    for (int side = -1; side <= 1; side += 2) {
      const float x = static_cast<float>(side);
      FB::Part(chest, side < 0 ? "Pec L" : "Pec R", "Sphere", FB::kSkin, {0.13f * x, 0.2f, -0.11f}, {0.28f, 0.2f, 0.14f});
      FB::Part(chest, side < 0 ? "Lat L" : "Lat R", "Sphere", FB::kSkin, {0.24f * x, 0.14f, 0.03f}, {0.22f, 0.32f, 0.2f});
      FB::Part(FB::Bone(model, side < 0 ? FB::kArmL : FB::kArmR), "Biceps", "Sphere", FB::kSkin, {0, -0.12f, 0},
               {0.3f, 0.24f, 0.3f});
      FB::Part(FB::Bone(model, side < 0 ? FB::kForearmL : FB::kForearmR), "Wristband", "Cylinder", "Hero Musle",
               {0, -0.2f, 0}, {0.17f, 0.04f, 0.17f});
    }
    FB::Part(chest, "Trapezius", "Capsule", FB::kSkin, {0, 0.3f, 0.02f}, {0.22f, 0.22f, 0.22f}, {0, 0, 90});
    FB::Part(hips, "Shorts", "RoundedCube", "Hero Musle", {0, -0.05f, 0}, {0.5f, 0.24f, 0.3f});
    FB::Part(head, "Headband", "Cylinder", "Hero Musle", {0, 0.24f, 0}, {0.3f, 0.03f, 0.3f});
  }
  AddGear(model, type);
}

void HeroFigure::DressProp(SceneNode& prop, int type) {
  switch (type) {
    case 0: {
      SceneNode& h = prop.Child("Hammer").Scale(2);
      Hammer(h);
      break;
    }
    case 2: GreatSword(prop.Child("Sword").Rot(-90, 0, 0), 1.6f); break;
    case 3:
    {
      // The lasso the Cowboy twirls at its side once its guns are out: a loop of rope, open
      // in the middle.
      SceneNode& loop = prop.Child("Loop").Rot(0, 0, 20);
      constexpr int kLinks = 6;
      for (int i = 0; i < kLinks; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / kLinks;
        FB::Part(loop, "Rope " + std::to_string(i + 1), "Capsule", FB::kCoat, {std::cos(a), 0, std::sin(a)}, {0.1f, 0.55f, 0.1f},
                 {90, -a * 57.29578f, 0});
      }
      break;
    }
    default: break;
  }
}

void HeroFigure::DressWeapon(SceneNode& model, int type) {
  // Upright on its gate, a little larger than in the hand.
  SceneNode& up = model.Child("Upright").Rot(90, 0, 0).Scale(1.8);
  // The quarter turn above takes -z to +y, so whatever is built along -z below stands upright.
  switch (type) {
    case 0: Hammer(up); break;
    case 1:
      FB::Part(up, "Wand", "Cylinder", FB::kGold, {0, 0, -0.2f}, {0.04f, 0.2f, 0.04f}, {90, 0, 0});
      HeartShape(up, "Heart", {0, 0, -0.45f}, 0.22f);
      break;
    // Shorter than the one in the hand: the tip at 0.2 + 0.8 = 1.0, scaled by 1.8, stands at 1.8,
    // under the name that the hero builder puts at 2.3.
    case 2: GreatSword(up, 0.8f); break;
    case 3: {
      SceneNode& left = up.Child("Left").Pos(-0.08, 0, 0);
      SceneNode& right = up.Child("Right").Pos(0.08, 0, 0);
      Revolver(left);
      Revolver(right);
      break;
    }
    default: FB::Part(up, "Glove", "Sphere", FB::kCape, {0, 0, -0.1f}, {0.25f, 0.25f, 0.3f}); break;
  }
}

// Sheathed on the back: the grip over the shoulder, the blade down to the hips.
// Slung across the back, the grip over the left shoulder and the tip past the right hip: as
// wide as the shoulders, it crosses the Berserker's outline from behind.
void HeroFigure::DressBackBlade(SceneNode& blade) {
  SceneNode& slant = blade.Child("Slant").Pos(0, 0.1, 0).Rot(0, 0, 28);
  GreatSword(slant.Child("Sword").Pos(0, 0.62, 0).Rot(-90, 0, 0), 1.4f, 0.27f);
}

}  // namespace gl::content
