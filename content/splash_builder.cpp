#include "content/splash_builder.h"

#include "content/scene_file.h"
#include "content/sound_library.h"

namespace gl::content {

namespace {

void Button(SceneNode& panel, const std::string& name, double y, const std::string& operation) {
  SceneNode& b = panel.Child(name).CanvasPos(540, y);
  b.Add("Image", {{"color", Rgba(0.2, 0.45, 0.9)}, {"size", V2(520, 110)}, {"sprite", "button"}});
  b.Add("Button", {{"onClick", Json::array({{{"target", Ref(panel, "AdTestScript")}, {"operation", operation}}})}});
  b.Child("Caption").CanvasPos(540, y).Add("Text", {{"text", name}, {"fontSize", 44}});
}

}  // namespace

std::string SplashBuilder::SceneText() {
  SceneFile scene("Splash");
  SceneNode& camera = scene.Root("Main Camera").Tag("MainCamera").Pos(0, 1, 10).Rot(0, 180, 0);
  camera.Add("Camera", {{"fieldOfView", 60}});
  camera.Add("SceneTeardown");

  // The services live for the whole run of the app.
  SceneNode& services = scene.Root("Services");
  services.Add("DonDestroyObj");
  services.Add("AdsManager", {{"showBannerOnLoad", false}, {"adLoadingOrder", 9}, {"delayPerAdType", 3}});
  services.Add("EventsManager");
  services.Add("TimeInterstitialShower", {{"interval", kInterstitialInterval}});
  // The first launch plays the first stage; later launches the stored one.
  services.Add("AsyncSceneTransfer", {{"sceneName", "Stage_1"}});
  SceneNode& panel = services.Child("Test Panel").Inactive();
  panel.Add("Canvas", {{"sortOrder", 20}});
  panel.Add("AdTestScript");
  // A card behind the buttons, so that the panel reads over the splash or any stage.
  panel.Child("Card").CanvasPos(540, 980).Add(
      "Image", {{"color", Rgba(0.04, 0.05, 0.1, 0.85)}, {"size", V2(640, 840)}, {"sprite", "panel"}});
  Button(panel, "Interstitial", 1300, "OnClickIS");
  Button(panel, "Rewarded", 1160, "OnClickRV");
  Button(panel, "Banner", 1020, "OnClickBanner");
  Button(panel, "Try Stage", 880, "TryStage");
  Button(panel, "Clear Stage", 740, "ClearStage");
  // What the last press did, under the buttons.
  panel.Child("Status").CanvasPos(540, 620).Add("Text", {{"text", "Press a button to test it"}, {"fontSize", 30},
                                                        {"color", Rgba(0.75, 0.9, 1)}});
  panel.Find("AdTestScript")->operator[]("status") = panel.path() + "/Status";

  SceneNode& canvas = scene.Root("Splash Canvas");
  canvas.Add("Canvas", {{"sortOrder", 10}});
  canvas.Add("CanvasGroup");
  // The logo's own colours fade in over a deep backdrop.
  SceneNode& back = canvas.Child("Backdrop").CanvasPos(540, 960);
  // The backdrop fills screens of every shape, not only the canvas's 9:16.
  back.Add("Image", {{"color", Rgba(0.06, 0.07, 0.13)}, {"size", V2(1080, 1920)}, {"stretch", true}});
  SceneNode& image = canvas.Child("Splash Image").CanvasPos(540, 1000);
  image.Add("Image", {{"color", Rgba(1, 1, 1, 0)}, {"size", V2(760, 760)}, {"sprite", "logo"}});
  image.Add("BrindleSplash");
  SoundLibrary::AttachSplash(image);
  return scene.Text();
}

}  // namespace gl::content
