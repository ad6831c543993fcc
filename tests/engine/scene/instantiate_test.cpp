/*
 * Checks what a copy of an object tree looks like: its references, active state, hooks, placement
 * and lifetime. The fixture builds an inactive template, Enemy with child Body with child Weapon,
 * plus an object outside it, and wires probes on them to each other in every direction. Each test
 * instantiates the template and walks the copy through child transforms, comparing addresses,
 * since names are the same in both trees. Hook order is read from the shared journal, which has to
 * be cleared before the step under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/scene/probe_fixture.h"
#include "platform/scene.h"

namespace gl {
namespace {

using testing::Journal;
using testing::Probe;
using testing::Stray;

// Notes, when it wakes, what its first child's probe points at: the child is copied after
// the root, so this shows that every field of the copy is in place before any hook runs.
class Witness final : public Component {
 public:
  std::string seen;
  void Awake() override {
    const Transform* child = transform().GetChild(0);
    const Probe* p = child ? child->gameObject().GetComponent<Probe>() : nullptr;
    // Both the child and its reference may be absent, and either case is noted as "(none)" instead
    // of being dereferenced.
    seen = p && p->target ? p->target->name() : "(none)";
  }
};

struct InstantiateTest : ::testing::Test {
  InstantiateTest() {
    testing::RegisterProbes();
    // The journal outlives a single test, so entries left by earlier ones are dropped here.
    Journal().clear();
    // An enemy template: a root with a body, the body with a weapon, all inactive.
    enemy.SetActive(false);
    // False keeps the local pose as it is instead of preserving the world pose.
    body.transform().SetParent(&enemy.transform(), false);
    weapon.transform().SetParent(&body.transform(), false);
    body.transform().SetLocalPosition({0, 1, 0});
    root.label = "root";
    root.target = &weapon;
    root.anchor = &body.transform();
    root.partner = &bodyProbe;
    root.any = &bodyProbe;
    root.material = &material;
    // Covers a child, an object outside the tree, the template's own root, an empty entry and a
    // grandchild, so that the order and the gaps of the list are checked too.
    root.targets = {&body, &outside, &enemy, nullptr, &weapon};
    root.rows = {{{1, 2, 3}}};
    root.link = {"link", &outside, &root};
    bodyProbe.label = "body";
    bodyProbe.partner = &root;
    bodyProbe.target = &outside;
    // An upward reference and an outside one in the same nested record: the first must follow the
    // copy, the second must stay.
    bodyProbe.link = {"back", &enemy, &outsideProbe};
  }

  // Members are initialised in declaration order, before the constructor body. The world must
  // therefore come ahead of every Create call, and each object ahead of the probe added to it.
  World world{WorldOptions{.quietLog = true}};
  Material material{"Skin"};
  GameObject& outside = GameObject::Create("Outside");
  Probe& outsideProbe = outside.AddComponent<Probe>();
  GameObject& enemy = GameObject::Create("Enemy");
  GameObject& body = GameObject::Create("Body");
  GameObject& weapon = GameObject::Create("Weapon");
  Probe& root = enemy.AddComponent<Probe>();
  Probe& bodyProbe = body.AddComponent<Probe>();
};

TEST_F(InstantiateTest, RefsIntoTheCopyAreRemappedAndOthersKept) {
  GameObject& copy = GameObject::Instantiate(enemy);
  ASSERT_NE(&copy, &enemy);
  ASSERT_EQ(copy.transform().childCount(), 1);
  GameObject& copyBody = copy.transform().GetChild(0)->gameObject();
  ASSERT_EQ(copyBody.transform().childCount(), 1);
  GameObject& copyWeapon = copyBody.transform().GetChild(0)->gameObject();
  EXPECT_EQ(copyBody.name(), "Body");
  EXPECT_EQ(copyBody.transform().localPosition(), Vec3(0, 1, 0));

  const Probe& p = *copy.GetComponent<Probe>();
  const Probe& q = *copyBody.GetComponent<Probe>();
  ASSERT_NE(&p, &root);
  EXPECT_EQ(p.label, "root");
  EXPECT_EQ(p.target.get(), &copyWeapon);  // a grandchild
  EXPECT_EQ(p.anchor.get(), &copyBody.transform());
  EXPECT_EQ(p.partner.get(), &q);
  EXPECT_EQ(p.any.get(), &q);
  EXPECT_EQ(p.material.get(), &material);  // assets are shared, never copied
  ASSERT_EQ(p.targets.size(), 5u);
  EXPECT_EQ(p.targets[0].get(), &copyBody);
  EXPECT_EQ(p.targets[1].get(), &outside);
  // The list holds the root itself, which must become the new root and not go on pointing at the
  // template.
  EXPECT_EQ(p.targets[2].get(), &copy);
  EXPECT_FALSE(p.targets[3]);
  EXPECT_EQ(p.targets[4].get(), &copyWeapon);
  EXPECT_EQ(p.rows.size(), 1u);
  EXPECT_EQ(p.rows[0].data, (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(p.link.object.get(), &outside);
  EXPECT_EQ(p.link.probe.get(), &p);
  EXPECT_EQ(q.partner.get(), &p);
  EXPECT_EQ(q.target.get(), &outside);
  EXPECT_EQ(q.link.object.get(), &copy);
  EXPECT_EQ(q.link.probe.get(), &outsideProbe);

  // The template itself is untouched.
  EXPECT_EQ(root.target.get(), &weapon);
  EXPECT_EQ(bodyProbe.partner.get(), &root);
}

TEST_F(InstantiateTest, CopyIsActiveAsTheOriginalAndWakesOnlyWhenWhole) {
  GameObject& sleeping = GameObject::Instantiate(enemy);
  EXPECT_FALSE(sleeping.activeSelf());
  EXPECT_TRUE(Journal().empty());  // an inactive copy does not wake

  enemy.SetActive(true);
  // Activating the template runs its own hooks; they are dropped so that the journal holds only
  // what the copy does.
  Journal().clear();
  enemy.AddComponent<Witness>();
  // The body's target pointed at Outside until now; aimed inside the tree, it lets Witness show
  // that a child's reference is set before the root wakes.
  bodyProbe.target = &weapon;
  GameObject& copy = GameObject::Instantiate(enemy);
  EXPECT_TRUE(copy.activeInHierarchy());
  // The root's Awake and OnEnable both run before the child's Awake. Weapon carries no probe and
  // so leaves no entry.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Awake Enemy", "OnEnable Enemy", "Awake Body", "OnEnable Body"}));
  EXPECT_EQ(copy.GetComponent<Witness>()->seen, "Weapon");
  // The name "Weapon" fits both trees; only the address proves that the copy's own weapon is
  // meant.
  EXPECT_EQ(&copy.transform().GetChild(0)->gameObject().GetComponent<Probe>()->target->transform(),
            copy.transform().GetChild(0)->GetChild(0));

  Journal().clear();
  sleeping.SetActive(true);
  EXPECT_EQ(Journal().front(), "Awake Enemy");
  // Start waits for a frame, unlike Awake, which has already run inside SetActive.
  world.RunFrames(1);
  EXPECT_EQ(Journal().back(), "Start Body");
}

TEST_F(InstantiateTest, UnregisteredComponentsCopyToo) {
  // An empty type name is the sign of an unregistered type; if Stray were ever registered, this
  // test would no longer cover its case.
  ASSERT_TRUE(TypeOf<Stray>().name.empty());
  Stray& stray = weapon.AddComponent<Stray>();
  stray.hits = 3;
  stray.home = &enemy;
  GameObject& copy = GameObject::Instantiate(enemy);
  const Stray* copied = copy.transform().GetChild(0)->GetChild(0)->gameObject().GetComponent<Stray>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, &stray);
  EXPECT_EQ(copied->hits, 3);
  // References are remapped for an unregistered type as well: home pointed at the template's root
  // and now points at the copy's.
  EXPECT_EQ(copied->home.get(), &copy);
}

TEST_F(InstantiateTest, PlacesTheCopyAsAsked) {
  GameObject& holder = GameObject::Create("Holder");
  holder.transform().SetPosition({10, 0, 0});
  enemy.transform().SetLocalPosition({1, 2, 3});
  enemy.transform().SetLocalEulerAngles({0, 90, 0});

  GameObject& loose = GameObject::Instantiate(body);  // a child copied out: a root at its world pose
  EXPECT_EQ(loose.transform().parent(), nullptr);
  // The body's local position is (0, 1, 0), but under an enemy at (1, 2, 3) its world position is
  // (1, 3, 3). The turn about y does not move it.
  EXPECT_NEAR(glm::distance(loose.transform().position(), body.transform().position()), 0, 1e-5);

  GameObject& under = GameObject::Instantiate(enemy, &holder.transform());  // its own pose, now local
  EXPECT_EQ(under.transform().parent(), &holder.transform());
  EXPECT_EQ(under.transform().localPosition(), Vec3(1, 2, 3));
  // The local (1, 2, 3) under a holder at x = 10 gives the world position (11, 2, 3).
  EXPECT_NEAR(glm::distance(under.transform().position(), Vec3(11, 2, 3)), 0, 1e-5);

  GameObject& placed = GameObject::Instantiate(enemy, {0, 0, -5}, kIdentity, &holder.transform());
  EXPECT_EQ(placed.transform().parent(), &holder.transform());
  // The position passed in is a world position even with a parent: under a holder at x = 10 the
  // local x has to be -10.
  EXPECT_NEAR(glm::distance(placed.transform().position(), Vec3(0, 0, -5)), 0, 1e-5);
  EXPECT_NEAR(glm::length(glm::eulerAngles(placed.transform().rotation())), 0, 1e-4);

  // A copy lives in the scene of its parent, so it goes with that scene.
  GameObject& kept = GameObject::Create("Kept");
  GameObject::DontDestroyOnLoad(kept);
  EXPECT_EQ(GameObject::Instantiate(enemy, &kept.transform()).scene(), &world.persistentScene());
  EXPECT_EQ(GameObject::Instantiate(enemy).scene(), &world.activeScene());
}

TEST_F(InstantiateTest, RefsReadEmptyOnceTheCopyIsDestroyed) {
  GameObject& copy = GameObject::Instantiate(enemy);
  Ref<GameObject> object = &copy;
  Ref<Probe> probe = copy.transform().GetChild(0)->gameObject().GetComponent<Probe>();
  Ref<Transform> child = copy.transform().GetChild(0);
  GameObject::Destroy(&copy);
  EXPECT_TRUE(object);  // destruction waits for the end of the frame
  world.RunFrames(1);
  EXPECT_FALSE(object);
  EXPECT_FALSE(probe);
  EXPECT_FALSE(child);
  EXPECT_TRUE(root.target);  // the template's own refs stay
}

}  // namespace
}  // namespace gl
