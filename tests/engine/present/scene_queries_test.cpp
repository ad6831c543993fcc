// The lookups the game uses to find its pieces: on an object, up its parents, down its
// children, anywhere in the scene, and children by index.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace gl {
namespace {

// Members are built from top to bottom, so objects come before the components put on them. Button
// is parented before Hidden, which fixes the child order that the tests rely on.
struct SceneQueriesTest : ::testing::Test {
  World world{WorldOptions{.quietLog = true}};
  // root (CanvasGroup) -> panel (Canvas) -> [button (Button, Image), hidden (inactive, Image)]
  GameObject& root = GameObject::Create("Splash");
  GameObject& panel = Child(root, "Panel");
  GameObject& button = Child(panel, "Button");
  GameObject& hidden = Child(panel, "Hidden");
  CanvasGroup& group = root.AddComponent<CanvasGroup>();
  Canvas& canvas = panel.AddComponent<Canvas>();
  Button& control = button.AddComponent<Button>();
  Image& buttonImage = button.AddComponent<Image>();
  // The object is switched off before its image is added; the lookups must still find that image
  // when asked for inactive ones.
  Image& hiddenImage = [this] () -> Image& {
    hidden.SetActive(false);
    return hidden.AddComponent<Image>();
  }();

  // The false keeps the child's local pose when it is attached, as authored UI children are placed
  // relative to their parent.
  static GameObject& Child(GameObject& parent, const char* name) {
    GameObject& o = GameObject::Create(name);
    o.transform().SetParent(&parent.transform(), false);
    return o;
  }
};

TEST_F(SceneQueriesTest, ParentsSearchSelfThenAncestors) {
  // The button's own component answers first; the next two lines climb one and then two levels.
  EXPECT_EQ(button.GetComponentInParent<Button>(), &control);
  EXPECT_EQ(button.GetComponentInParent<Canvas>(), &canvas);
  EXPECT_EQ(button.GetComponentInParent<CanvasGroup>(), &group);
  // A button exists below the panel, but the search goes upwards only.
  EXPECT_EQ(panel.GetComponentInParent<Button>(), nullptr);
}

TEST_F(SceneQueriesTest, ChildrenSearchDepthFirstAndSkipInactiveUnlessAsked) {
  EXPECT_EQ(root.GetComponentInChildren<Image>(), &buttonImage);
  EXPECT_EQ(root.GetComponentInChildren<Button>(), &control);
  // The starting object is no exception: being inactive, it is skipped along with its own image.
  EXPECT_EQ(hidden.GetComponentInChildren<Image>(), nullptr);
  EXPECT_EQ(hidden.GetComponentInChildren<Image>(true), &hiddenImage);

  std::vector<Image*> active, all;
  root.GetComponentsInChildren<Image>(active);
  root.GetComponentsInChildren<Image>(all, true);
  EXPECT_EQ(active, (std::vector<Image*>{&buttonImage}));
  // The order counts as well as the content: children come in index order.
  EXPECT_EQ(all, (std::vector<Image*>{&buttonImage, &hiddenImage}));
}

TEST_F(SceneQueriesTest, AnywhereFindsActiveOnesUnlessAsked) {
  EXPECT_EQ(FindObjectOfType<Canvas>(), &canvas);
  // A type that no object carries gives null.
  EXPECT_EQ(FindObjectOfType<Camera>(), nullptr);
  button.SetActive(false);
  EXPECT_EQ(FindObjectOfType<Button>(), nullptr);
  EXPECT_EQ(FindObjectOfType<Button>(true), &control);
  // A destroyed component is gone from every lookup at once.
  GameObject::Destroy(&canvas);
  // No frame has run since Destroy, so the lookup itself must pass over the dying component.
  EXPECT_EQ(FindObjectOfType<Canvas>(), nullptr);
  EXPECT_EQ(button.GetComponentInParent<Canvas>(), nullptr);
}

TEST_F(SceneQueriesTest, ChildrenByIndexAndLookAt) {
  EXPECT_EQ(panel.transform().GetChild(0), &button.transform());
  EXPECT_EQ(panel.transform().GetChild(1), &hidden.transform());
  // An index past the end or below zero gives null, so callers can probe for a child without
  // counting first.
  EXPECT_EQ(panel.transform().GetChild(2), nullptr);
  EXPECT_EQ(panel.transform().GetChild(-1), nullptr);

  GameObject& eye = GameObject::Create("Eye");
  eye.transform().SetPosition({1, 2, 3});
  // The target is 10 units away along -z at the same height, so forward has to be (0, 0, -1).
  eye.transform().LookAt({1, 2, -7});
  const Vec3 f = eye.transform().forward();
  EXPECT_NEAR(f.x, 0, 1e-5f);
  EXPECT_NEAR(f.y, 0, 1e-5f);
  EXPECT_NEAR(f.z, -1, 1e-5f);
  // Facing backwards must come from a turn about y; a flip over x would give the same forward with
  // up pointing down.
  EXPECT_NEAR(eye.transform().up().y, 1, 1e-5f);
}

}  // namespace
}  // namespace gl
