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

SceneNode& HudBuilder::AddCanvas(SceneFile& scene, const SceneNode& director, int stage, const std::string& barTarget,
                                 double trackLength) {
  SceneNode& canvas = scene.Root("Canvas");
  canvas.Add("Canvas", {{"sortOrder", 1}});
  // The bar along the top (coins, the run's progress, the gauges, the boss fight's gauge, the
  // options and the cross-promotion button) is pinned to the screen's top edge: on a taller
  // screen it stays there instead of floating over the track with the centred canvas.
  const std::string c = canvas.path();

  SceneNode& prompt = canvas.Child("Prompt").CanvasPos(540, 620);
  prompt.Add("StarterSetup");
  prompt.Add("Text", {{"text", "Swipe to run"}, {"color", Rgba(1, 1, 1)}, {"fontSize", 80}});
  // The stage's number goes with the prompt when the run starts. It stands low on the near
  // track, where the hero has already passed, so it hides nothing ahead.
  Label(prompt, "Stage", 540, 330, "Stage " + std::to_string(stage), 110, Rgba(1, 0.9, 0.35)).Add("StageTitle");
  // A hand sweeps side to side under the prompt, showing the swipe.
  SceneNode& hand = Picture(prompt, "Hand", 540, 500, 130, 130, Rgba(1, 1, 1), "hand");
  hand.Add("SwipeHint", {{"reach", 170}, {"period", 1.6}});
  Label(prompt, "Arrows", 540, 500, "\xE2\x86\x90            \xE2\x86\x92", 70, Rgba(1, 1, 1, 0.8));

  // The level gauge lies in the left half, its own point on the left edge: the middle boss
  // and fever slide it out by 500 and back to 0, so out is out of sight and back is whole.
  SceneNode& gauge = canvas.Child("Gauge").CanvasPos(0, 1715);
  gauge.Add("ScreenEdge");
  Picture(gauge, "Frame", 260, 1715, 440, 60, Rgba(0.1, 0.1, 0.15, 0.8));
  Picture(gauge, "Fill", 270, 1715, 400, 44, Rgba(1, 0.8, 0.2), "", Fill(1, 1));
  Picture(gauge, "Icon", 52, 1715, 84, 84, Rgba(1, 0.85, 0.25), "level star");
  Label(gauge, "Caption", 270, 1715, "Lv 1", 40);
  // The power gauges: the climb toward fever. A dark track behind shows how far the fill has
  // to go, and the gauge's name is written on it, as the level gauge's is: it reads as the
  // hero's gauge of the HUD (in the arena too), not as something standing in the world or
  // as the boss's health.
  Picture(canvas, "Power Track", 270, 1655, 408, 32, Rgba(0.06, 0.08, 0.1, 0.6), "bar").Add("ScreenEdge");
  SceneNode& power = canvas.Child("Power").CanvasPos(270, 1655);
  power.Add("Image", {{"color", Rgba(0.3, 1, 0.5)}, {"size", V2(400, 26)}, {"fillAmount", 0}, {"fill", 1}});
  power.Add("Text", {{"text", "POWER"}, {"color", Rgba(1, 1, 1)}, {"fontSize", 26}});
  power.Add("ScreenEdge");
  SceneNode& power2 = canvas.Child("Power 2").CanvasPos(270, 1630);
  power2.Add("Image", {{"color", Rgba(1, 0.5, 0.2)}, {"size", V2(400, 14)}, {"fillAmount", 0}, {"fill", 1}});
  power2.Add("ScreenEdge");

  SceneNode& score = canvas.Child("Score").CanvasPos(120, 1840);
  score.Add("ScreenEdge");
  score.Add("ScoreSystem", {{"score", c + "/Score/Value"}, {"image", c + "/Score/Icon"}, {"largeSize", 1.3}, {"normalSize", 1}});
  Picture(score, "Icon", 70, 1840, 76, 76, Rgba(1, 1, 1), "coin");
  Label(score, "Value", 170, 1840, "0", 64);

  // The run's progress: the hero's mark travels from the start to the arena's flag.
  SceneNode& run = canvas.Child("Run Progress").CanvasPos(560, 1840);
  run.Add("ScreenEdge");
  Picture(run, "Track", 560, 1840, 420, 22, Rgba(0.08, 0.08, 0.14, 0.75), "bar");
  Picture(run, "Fill", 560, 1840, 420, 22, Rgba(0.45, 0.85, 1), "bar", Fill(0, 1));
  Picture(run, "Mark", 350, 1840, 40, 40, Rgba(1, 1, 1), "dot");
  Label(run, "Goal", 825, 1840, "BOSS", 34, Rgba(1, 0.6, 0.5));

  // The boss fight's gauge, in the arena only: the charge, then the boss's flight.
  SceneNode& fight = canvas.Child("Boss Fight").CanvasPos(600, 1785);
  fight.Add("ScreenEdge");
  Label(fight, "Title", 600, 1842, "BOSS FIGHT", 40, Rgba(1, 0.7, 0.4));
  Picture(fight, "Frame", 600, 1780, 640, 70, Rgba(0.1, 0.08, 0.12, 0.85), "bar");
  Picture(fight, "Fill", 600, 1780, 620, 54, Rgba(1, 0.45, 0.2), "bar", Fill(0, 1));
  Label(fight, "Caption", 600, 1780, "Charging power", 42);
  Label(canvas, "Charge Caption", 160, 1772, "into the charge", 30, Rgba(1, 0.85, 0.3)).Add("ScreenEdge");

  // A banner for each level reached and for fever, low on the track the hero has passed:
  // what lies ahead (the gates rise as level 2 is reached) stays in view.
  SceneNode& banner = Picture(canvas, "Banner", 540, 360, 700, 150, Rgba(0.05, 0.05, 0.12, 0.75), "panel");
  Label(banner, "Text", 540, 360, "Level 2!", 96, Rgba(1, 0.88, 0.3));

  canvas.Add("RunHud", {{"levelText", c + "/Gauge/Caption"},
                        {"banner", c + "/Banner"},
                        {"bannerText", c + "/Banner/Text"},
                        {"progressBar", c + "/Run Progress"},
                        {"progressFill", c + "/Run Progress/Fill"},
                        {"progressMark", c + "/Run Progress/Mark"},
                        {"markFrom", 350},
                        {"markTo", 770},
                        {"trackLength", Round(trackLength)},
                        {"bossGauge", c + "/Boss Fight"},
                        {"bossFill", c + "/Boss Fight/Fill"},
                        {"bossText", c + "/Boss Fight/Caption"},
                        {"chargeText", c + "/Charge Caption"}});

  // The option bar slides off when the run starts; its button slides the panel. It comes
  // after the gauges so that the open panel lies over them.
  SceneNode& options = canvas.Child("Options").CanvasPos(990, 1840);
  options.Add("ScreenEdge");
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
  // No taller than the panel's travel, so that it is wholly out of sight when closed.
  Picture(panel, "Sheet", 650, sheetY, 580, 240, Rgba(0.05, 0.06, 0.12, 0.9), "panel");
  Label(panel, "Title", 540, sheetY + 62, "Options", 48, Rgba(1, 0.9, 0.4));
  // The close button is the menu button's own operation: a second press slides the panel back.
  Control(panel, "Close", 880, sheetY + 62, 70, 70, "\xE2\x9C\x95", Ref(options, "OptionManager"), "Menu");
  // The two switches side by side, each with its icon: each press flips one and shows its state.
  struct Switch {
    const char* name;
    const char* operation;
    const char* icon;
    double x;
  };
  const Switch switches[] = {{"Haptics", "SwitchHaptic", "\xE2\x89\x8B", 508}, {"Sound", "SwitchSound", "\xE2\x99\xAA", 792}};
  const double y = sheetY - 45;
  for (const Switch& w : switches) {
    SceneNode& sw = Picture(panel, w.name, w.x, y, 276, 96, Rgba(0.2, 0.6, 1), "button");
    sw.Add("Button", {{"onClick", Json::array({{{"target", Ref(options, "OptionManager")}, {"operation", w.operation}}})}});
    Label(sw, "Caption", w.x + 26, y, std::string(w.name) + " on", 36);
    Picture(sw, "Icon Back", w.x - 100, y, 56, 56, Rgba(0.05, 0.2, 0.45, 0.8), "disc");
    Label(sw, "Icon", w.x - 100, y, w.icon, 40);
  }

  // The dark overlay has a canvas of its own, switched on over the failure and the clear.
  // It reaches every edge of the screen, whatever its shape, and darkens in as the fall or
  // the landing behind it is seen.
  SceneNode& gray = canvas.Child("Gray");
  gray.AddDisabled("Canvas", {{"sortOrder", 2}});
  gray.Add("CanvasGroup", {{"alpha", 0}});
  gray.Add("CardEntrance", {{"delay", 0.3}, {"seconds", 0.6}, {"drop", 0}});
  Picture(gray, "Shade", 540, 960, 1080, 1920, Rgba(0, 0, 0, 0.55), "", {{"stretch", true}});

  const std::string d = director.path();
  SceneNode& fail = canvas.Child("Fail").Inactive();
  fail.Add("Canvas", {{"sortOrder", 3}});
  // The card comes in once the hero's fall has been seen (the jump lasts a second).
  fail.Add("CanvasGroup", {{"alpha", 0}});
  fail.Add("CardEntrance", {{"delay", 1.05}, {"seconds", 0.35}});
  const std::string fl = fail.path();
  fail.Add("FailReport", {{"progressFill", fl + "/Progress/Fill"},
                          {"progressText", fl + "/Progress/Caption"},
                          {"causeText", fl + "/Cause"}});
  // A card behind the screen's texts keeps them clear of whatever the stage left behind.
  Picture(fail, "Card", 540, 960, 920, 940, Rgba(0.06, 0.07, 0.12, 0.9), "panel");
  Label(fail, "Title", 540, 1300, "Failed", 110, Rgba(1, 0.35, 0.3));
  SceneNode& reached = fail.Child("Progress").CanvasPos(540, 1150);
  Picture(reached, "Track", 540, 1150, 640, 34, Rgba(0.2, 0.22, 0.3), "bar");
  Picture(reached, "Fill", 540, 1150, 640, 34, Rgba(0.45, 0.85, 1), "bar", Fill(0, 1));
  Label(reached, "Start", 180, 1150, "GO", 32, Rgba(0.8, 0.85, 0.95));
  Label(reached, "Goal", 905, 1150, "BOSS", 32, Rgba(1, 0.6, 0.5));
  Label(reached, "Caption", 540, 1080, "", 42);
  Label(fail, "Cause", 540, 935, "", 40, Rgba(1, 0.8, 0.75));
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
  // The card comes in once the boss has landed and its multiplier has been seen.
  clear.Add("CanvasGroup", {{"alpha", 0}});
  clear.Add("CardEntrance", {{"delay", 0.9}, {"seconds", 0.35}});
  Picture(clear, "Card", 540, 1000, 900, 1300, Rgba(0.06, 0.07, 0.12, 0.9), "panel");
  Label(clear, "Title", 540, 1530, "Stage " + std::to_string(stage) + " clear", 96, Rgba(1, 0.9, 0.3))
      .Add("StageTitle", {{"suffix", " clear"}});
  Picture(clear, "Coin", 330, 1150, 90, 90, Rgba(1, 1, 1), "coin");
  Label(clear, "Base", 540, 1150, "0", 90);
  Label(clear, "Multiplier", 540, 1020, "x1", 80, Rgba(1, 0.8, 0.3));
  clear.FindChild("Multiplier")->Inactive();
  Label(clear, "Final", 540, 880, "0", 110, Rgba(1, 1, 0.6));
  // The star's outline and its empty slot show what the fill is climbing toward.
  Picture(clear, "Star Outline", 540, 1290, 244, 244, Rgba(1, 0.85, 0.35), "star");
  Picture(clear, "Star Slot", 540, 1290, 200, 200, Rgba(0.16, 0.15, 0.22), "star");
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
  // It stands in the top right corner, over the buildings beside the track: clear of the
  // run, of the HUD, and of the banner ad along the bottom edge.
  SceneNode& promo = Picture(canvas, "Promo", 975, 1560, 170, 170, Rgba(1, 1, 1), "promo");
  promo.Add("ScreenEdge");
  promo.Add("Button");
  Label(promo, "Caption", 975, 1450, "More games", 32);
  promo.Add("VideoPlayer", {{"loop", true}, {"playOnAwake", false}, {"clipLength", 15}});
  promo.Add("CPButton");

  // The developer's stage jump panel, shown from the test tools.
  SceneNode& jump = canvas.Child("Stage Jump").Inactive();
  jump.Add("StageMover", {{"text", c + "/Stage Jump/Typed"}, {"stage", c + "/Stage Jump/Current"}});
  Label(jump, "Current", 540, 300, "", 40);
  Label(jump, "Typed", 540, 240, "", 40);
  Control(jump, "Go", 540, 160, 200, 80, "go", Ref(jump, "StageMover"), "MoveStage");

  // The hero's power over its head, and the changes of it rising beside.
  SceneNode& badge = scene.Root("Power Badge");
  const std::string pb = badge.path();
  Json popups = Json::array();
  for (int i = 0; i < 4; ++i) {
    const std::string name = "Change " + std::to_string(i + 1);
    badge.Child(name).Add("TextMesh", {{"text", ""}, {"color", Rgba(0.45, 1, 0.5, 0)}, {"characterSize", 0.42}});
    popups.push_back(pb + "/" + name);
  }
  badge.Child("Number").Add("TextMesh", {{"text", "0"}, {"color", Rgba(1, 1, 1)}, {"characterSize", 0.55}});
  badge.Add("PowerBadge", {{"number", pb + "/Number"}, {"popups", std::move(popups)}});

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
