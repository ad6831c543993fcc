#include "content/hud_builder.h"

#include <string>

namespace gl::content {

namespace {

// The options panel's two heights (the menu button's tween targets) and its sheet's height
// above the panel's own point.
constexpr double kPanelClosedY = 750;
constexpr double kPanelSheetRise = 1290;

// Every helper takes canvas points and writes them relative to the parent.
SceneNode& Picture(SceneNode& parent, const std::string& name, double x, double y, double w, double h, Json color,
                   const char* sprite = "", Json extra = Json::object()) {
  SceneNode& n = parent.Child(name).CanvasPos(x, y);
  Json f = {{"color", std::move(color)}, {"size", V2(w, h)}};
  if (*sprite) f["sprite"] = sprite;
  for (auto it = extra.begin(); it != extra.end(); ++it) f[it.key()] = it.value();
  n.Add("Image", std::move(f));
  return n;
}

SceneNode& Label(SceneNode& parent, const std::string& name, double x, double y, const std::string& text, double size,
                 Json color = Rgba(1, 1, 1)) {
  SceneNode& n = parent.Child(name).CanvasPos(x, y);
  n.Add("Text", {{"text", text}, {"color", std::move(color)}, {"fontSize", Round(size)}});
  return n;
}

SceneNode& Control(SceneNode& parent, const std::string& name, double x, double y, double w, double h,
                   const std::string& caption, Json target, const std::string& operation) {
  SceneNode& n = Picture(parent, name, x, y, w, h, Rgba(0.2, 0.6, 1), "button");
  n.Add("Button", {{"onClick", Json::array({{{"target", std::move(target)}, {"operation", operation}}})}});
  Label(n, "Caption", x, y, caption, 56);
  return n;
}

Json Fill(double amount, int kind) { return Json{{"fillAmount", Round(amount)}, {"fill", kind}}; }

}  // namespace

SceneNode& HudBuilder::AddCanvas(SceneFile& scene, const SceneNode& director, int stage, const std::string& barTarget) {
  SceneNode& canvas = scene.Root("Canvas");
  canvas.Add("Canvas", {{"sortOrder", 1}});
  const std::string c = canvas.path();

  SceneNode& prompt = canvas.Child("Prompt").CanvasPos(540, 620);
  prompt.Add("StarterSetup");
  prompt.Add("Text", {{"text", "Swipe to run"}, {"color", Rgba(1, 1, 1)}, {"fontSize", 80}});
  // The stage's number goes with the prompt when the run starts.
  Label(prompt, "Stage", 540, 1450, "Stage " + std::to_string(stage), 110, Rgba(1, 0.9, 0.35));

  SceneNode& gauge = canvas.Child("Gauge").CanvasPos(560, 1700);
  Picture(gauge, "Frame", 560, 1700, 620, 60, Rgba(0.1, 0.1, 0.15, 0.8));
  Picture(gauge, "Fill", 560, 1700, 600, 44, Rgba(1, 0.8, 0.2), "", Fill(1, 1));
  Picture(gauge, "Icon", 230, 1700, 90, 90, Rgba(1, 0.85, 0.25), "level star");
  // The power gauges.
  SceneNode& power = canvas.Child("Power").CanvasPos(560, 1630);
  power.Add("Image", {{"color", Rgba(0.3, 1, 0.5)}, {"size", V2(600, 30)}, {"fillAmount", 0}, {"fill", 1}});
  SceneNode& power2 = canvas.Child("Power 2").CanvasPos(560, 1595);
  power2.Add("Image", {{"color", Rgba(1, 0.5, 0.2)}, {"size", V2(600, 16)}, {"fillAmount", 0}, {"fill", 1}});

  SceneNode& score = canvas.Child("Score").CanvasPos(120, 1840);
  score.Add("ScoreSystem", {{"score", c + "/Score/Value"}, {"image", c + "/Score/Icon"}, {"largeSize", 1.3}, {"normalSize", 1}});
  Picture(score, "Icon", 70, 1840, 70, 70, Rgba(1, 0.85, 0.2), "coin");
  Label(score, "Value", 170, 1840, "0", 64);

  // The option bar slides off when the run starts; its button slides the panel. It comes
  // after the gauges so that the open panel lies over them.
  SceneNode& options = canvas.Child("Options").CanvasPos(990, 1840);
  const std::string p = c + "/Options/Panel";
  options.Add("OptionManager", {{"slider", p},
                                {"haptic", true},
                                {"sound", true},
                                {"hapticText", p + "/Haptics/Caption"},
                                {"soundText", p + "/Sound/Caption"}});
  Control(options, "Menu", 990, 1840, 120, 120, "=", Ref(options, "OptionManager"), "Menu");
  // The panel's menu button moves it between y 750 and 500: its sheet hangs above it, out
  // of sight over the top edge at 750 and dropped in under the bar at 500.
  SceneNode& panel = options.Child("Panel").CanvasPos(700, kPanelClosedY);
  const double sheetY = kPanelClosedY + kPanelSheetRise;
  Picture(panel, "Sheet", 700, sheetY, 420, 240, Rgba(0.05, 0.06, 0.12, 0.85), "panel");
  // The two switches, one above the other: each press flips one and shows its state.
  const std::pair<const char*, const char*> switches[] = {{"Haptics", "SwitchHaptic"}, {"Sound", "SwitchSound"}};
  for (int i = 0; i < 2; ++i) {
    const double y = sheetY + 55 - 110 * i;
    SceneNode& s = Picture(panel, switches[i].first, 700, y, 380, 90, Rgba(0.2, 0.6, 1), "button");
    s.Add("Button", {{"onClick", Json::array({{{"target", Ref(options, "OptionManager")}, {"operation", switches[i].second}}})}});
    Label(s, "Caption", 700, y, std::string(switches[i].first) + " on", 44);
  }

  // The dark overlay has a canvas of its own, switched on over the failure and the clear.
  SceneNode& gray = canvas.Child("Gray");
  gray.AddDisabled("Canvas", {{"sortOrder", 2}});
  Picture(gray, "Shade", 540, 960, 1080, 1920, Rgba(0, 0, 0, 0.55));

  const std::string d = director.path();
  SceneNode& fail = canvas.Child("Fail").Inactive();
  fail.Add("Canvas", {{"sortOrder", 3}});
  // A card behind the screen's texts keeps them clear of whatever the stage left behind.
  Picture(fail, "Card", 540, 960, 860, 900, Rgba(0.06, 0.07, 0.12, 0.9), "panel");
  Label(fail, "Title", 540, 1200, "Failed", 110, Rgba(1, 0.35, 0.3));
  Control(fail, "Retry", 540, 700, 420, 150, "retry", Ref(director, "MainSystem"), "Retry");

  SceneNode& clear = canvas.Child("Clear").Inactive();
  clear.Add("Canvas", {{"sortOrder", 3}});
  const std::string cl = clear.path();
  clear.Add("MasterScoreSystem", {{"score", cl + "/Base"},
                                  {"bae", cl + "/Multiplier"},
                                  {"finalScore", cl + "/Final"},
                                  {"image", cl + "/Coin"},
                                  {"largeSize", 1.25},
                                  {"normalSize", 1}});
  // Its animation starts the tally once the screen is up.
  clear.Add("Animator", {{"controller", "ClearScreen"}});
  Picture(clear, "Card", 540, 1000, 900, 1300, Rgba(0.06, 0.07, 0.12, 0.9), "panel");
  Label(clear, "Title", 540, 1530, "Stage " + std::to_string(stage) + " clear", 96, Rgba(1, 0.9, 0.3));
  Picture(clear, "Coin", 330, 1150, 90, 90, Rgba(1, 0.85, 0.2), "coin");
  Label(clear, "Base", 540, 1150, "0", 90);
  Label(clear, "Multiplier", 540, 1020, "x1", 80, Rgba(1, 0.8, 0.3));
  clear.FindChild("Multiplier")->Inactive();
  Label(clear, "Final", 540, 880, "0", 110, Rgba(1, 1, 0.6));
  SceneNode& star = Picture(clear, "Star", 540, 1290, 200, 200, Rgba(1, 0.9, 0.2), "star", Fill(0, 3));
  star.Add("StarScore", {{"star", star.path()}});
  // Two-step ribbon under the star and a one-shot flash.
  SceneNode& ribbon = clear.Child("Ribbon").CanvasPos(540, 760);
  ribbon.Add("FillManager", {{"type", true}, {"time", 0.6}, {"finCol", Rgba(1, 0.85, 0.2)}});
  Picture(ribbon, "Left", 400, 760, 260, 24, Rgba(1, 1, 1), "", Fill(0, 1));
  Picture(ribbon, "Right", 680, 760, 260, 24, Rgba(1, 1, 1), "", Fill(0, 1));
  SceneNode& flash = Picture(clear, "Flash", 540, 1290, 320, 320, Rgba(1, 1, 0.8, 0.5), "ring", Fill(0, 3));
  flash.Add("FillManager", {{"type", false}, {"time", 0.4}});
  Control(clear, "Next", 540, 520, 420, 150, "next", Ref(director, "MainSystem"), "NextLevel");

  // The cross-promotion button: a video of another of the publisher's games, its store page
  // on a press.
  SceneNode& promo = Picture(canvas, "Promo", 130, 300, 200, 200, Rgba(1, 1, 1), "promo");
  promo.Add("Button");
  Label(promo, "Caption", 130, 165, "More games", 36);
  promo.Add("VideoPlayer", {{"loop", true}, {"playOnAwake", false}, {"clipLength", 15}});
  promo.Add("CPButton");

  // The developer's stage jump panel, shown from the test tools.
  SceneNode& jump = canvas.Child("Stage Jump").Inactive();
  jump.Add("StageMover", {{"text", c + "/Stage Jump/Typed"}, {"stage", c + "/Stage Jump/Current"}});
  Label(jump, "Current", 540, 300, "", 40);
  Label(jump, "Typed", 540, 240, "", 40);
  Control(jump, "Go", 540, 160, 200, 80, "go", Ref(jump, "StageMover"), "MoveStage");

  if (!barTarget.empty()) {
    // The timing bar: a pointer sweeps between two marks until the player stops it.
    SceneNode& bar = canvas.Child("Timing Bar").Inactive();
    const std::string b = bar.path();
    Picture(bar, "Track", 540, 420, 760, 60, Rgba(0.1, 0.1, 0.2, 0.8));
    bar.Child("Left Mark").CanvasPos(200, 420);
    bar.Child("Right Mark").CanvasPos(880, 420);
    const double zones[3][2] = {{300, 0}, {540, 1}, {780, 0}};
    for (int i = 0; i < 3; ++i) {
      const std::string zone = i == 1 ? "Perfect" : (i == 0 ? "Early" : "Late");
      SceneNode& z = Picture(bar, zone, zones[i][0], 420, i == 1 ? 120 : 200, 50,
                             i == 1 ? Rgba(1, 0.85, 0.2) : Rgba(0.5, 0.5, 0.6));
      z.Child("Zone").Tag("Target").CanvasPos(zones[i][0], 420)
          .Add("BoxCollider", {{"isTrigger", true}, {"size", V3(i == 1 ? 100 : 180, 40, 40)}});
    }
    SceneNode& pointer = Picture(bar, "Pointer", 200, 420, 16, 90, Rgba(1, 1, 1));
    pointer.Add("BossPointer", {{"bossAttackSystem", Ref(bar, "BossAttackSystem")}});
    pointer.Add("BoxCollider", {{"isTrigger", true}, {"size", V3(8, 40, 40)}});
    Control(bar, "Stop", 540, 300, 360, 120, "stop", Ref(bar, "BossAttackSystem"), "StopPointer");
    bar.Add("BossAttackSystem", {{"button", b + "/Stop"},
                                 {"pointer", b + "/Pointer"},
                                 {"leftP", b + "/Left Mark"},
                                 {"rightP", b + "/Right Mark"},
                                 {"boss", barTarget},
                                 {"type", ""},
                                 {"speed", 0.9}});
    // Its animation starts the pointer as the bar comes up.
    bar.Add("Animator", {{"controller", "TimingBar"}});
  }
  return canvas;
}

}  // namespace gl::content
