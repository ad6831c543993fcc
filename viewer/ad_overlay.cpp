/*
 * Shows the ad SDK's current screen over the game and decides which pointer actions belong to it.
 * Consume and Draw each read AdsSdk::screen() afresh, and all layout is in canvas pixels, mapped
 * to the window when drawing and back again for presses. Only a press is tested against the ad;
 * the answer is kept per pointer in grabbed_, and later actions of that pointer follow it.
 */
#include "viewer/ad_overlay.h"

#include <algorithm>
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/ads_sdk.h"
#include "platform/ui.h"
#include "viewer/atlas.h"
#include "viewer/pointer_action.h"
#include "viewer/sprite_batch.h"
#include "viewer/ui_renderer.h"

namespace gl {

namespace {

// The strip spans the full canvas width with y pointing up. TopCenter gives 1920 - 160 = 1760 up
// to 1920, and any other position gives 0 to 160, edges included. Draw places the banner with the
// same formula, so the two must change together.
bool InBanner(const AdScreen& s, Vec2 canvasPoint) {
  if (!s.bannerVisible) return false;
  const float bottom = s.bannerPosition == BannerPosition::TopCenter ? Canvas::kReferenceSize.y - AdOverlay::kBannerHeight : 0;
  return canvasPoint.y >= bottom && canvasPoint.y <= bottom + AdOverlay::kBannerHeight && canvasPoint.x >= 0 &&
         canvasPoint.x <= Canvas::kReferenceSize.x;
}

void CanvasRect(SpriteBatch& batch, const UvRect& uv, Vec2 min, Vec2 max, Color c) {
  batch.Rect(Canvas::CanvasToScreenPoint(min), Canvas::CanvasToScreenPoint(max), uv, c);
}

void CanvasText(SpriteBatch& batch, const Atlas& atlas, const char* text, Vec2 at, float size, Color c) {
  atlas.font().Draw(batch, text, Canvas::CanvasToScreenPoint(at), size * Canvas::scaleFactor(), c);
}

}  // namespace

// The touch area is wider than the drawn disc: 60 * 1.3 = 78 canvas pixels from the centre, so a
// near miss still closes the ad.
bool AdOverlay::OnCloseControl(Vec2 p) { return glm::length(p - kCloseCentre) <= kCloseRadius * 1.3f; }

bool AdOverlay::Consume(const PointerAction& action) {
  // The id indexes grabbed_, so one outside the array is turned down before the lookup.
  if (action.pointerId < 0 || action.pointerId >= Input::kMaxPointers) return false;
  bool& grabbed = grabbed_[static_cast<std::size_t>(action.pointerId)];
  // A drag or release goes where its press went, even if the ad has closed in between. The flag is
  // read before a release clears it, so the release itself is still taken.
  if (action.kind != PointerAction::Kind::Press) {
    const bool mine = grabbed;
    if (action.kind == PointerAction::Kind::Release) grabbed = false;
    return mine;
  }
  const AdScreen s = AdsSdk::screen();
  const Vec2 p = Canvas::ScreenToCanvasPoint(action.position);
  // A full-screen ad takes every press, wherever it lands, so the banner is not tested beneath it.
  if (s.fullScreen) {
    grabbed = true;
    if (OnCloseControl(p))
      AdsSdk::Close();
    else
      AdsSdk::Click();
    return true;
  }
  if (InBanner(s, p)) {
    grabbed = true;
    AdsSdk::Click();
    return true;
  }
  return false;
}

void AdOverlay::Draw(Vec2 screen, SpriteBatch& batch, const Atlas& atlas) const {
  const AdScreen s = AdsSdk::screen();
  if (!s.fullScreen && !s.bannerVisible) return;
  const UvRect solid = atlas.solid();
  const UvRect rounded = atlas.Shape(SpriteShape::Rounded);
  const UvRect disc = atlas.Shape(SpriteShape::Disc);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The projection is in window pixels with the origin at the bottom left, which is why canvas
  // coordinates pass through CanvasRect and CanvasText first.
  batch.Begin(glm::ortho(0.0f, screen.x, 0.0f, screen.y), atlas.texture());
  char line[128];

  if (s.bannerVisible && !s.fullScreen) {
    const float bottom = s.bannerPosition == BannerPosition::TopCenter ? Canvas::kReferenceSize.y - kBannerHeight : 0;
    CanvasRect(batch, solid, {0, bottom}, {Canvas::kReferenceSize.x, bottom + kBannerHeight}, {0.93f, 0.93f, 0.9f, 1});
    CanvasText(batch, atlas, "Ad  \xC2\xB7  banner", {540, bottom + kBannerHeight * 0.5f}, 54, {0.2f, 0.2f, 0.25f, 1});
  }

  if (s.fullScreen) {
    // The backdrop is given in window pixels, not canvas ones, so it fills the window whatever the
    // canvas mapping.
    batch.Rect({0, 0}, screen, solid, {0.02f, 0.02f, 0.05f, 0.9f});
    const bool rewarded = s.format == AdFormat::Rewarded;
    const Color card = rewarded ? Color{0.52f, 0.24f, 0.74f, 1} : Color{0.14f, 0.38f, 0.78f, 1};
    UiRenderer::DrawSliced(batch, Canvas::CanvasToScreenPoint({90, 420}), Canvas::CanvasToScreenPoint({990, 1560}),
                           rounded, card);
    const Color white{1, 1, 1, 1};
    CanvasText(batch, atlas, rewarded ? "Rewarded video" : "Interstitial ad", {540, 1380}, 92, white);
    // The precision limits the read to the name's own size, so no terminator is needed, and to 60
    // bytes, which fit in `line`.
    std::snprintf(line, sizeof line, "%.*s", static_cast<int>(std::min<std::size_t>(s.networkName.size(), 60)),
                  s.networkName.data());
    CanvasText(batch, atlas, line, {540, 1240}, 60, {0.9f, 0.92f, 1, 1});
    // A negative secondsLeft means there is no countdown, and the prompt to close appears instead.
    // With 12 s shown and 18 s left, done is 0.4 and the bar runs from 190 to 470. A total of zero
    // counts as finished and avoids the division.
    if (s.secondsLeft >= 0) {
      std::snprintf(line, sizeof line, "ends in %.1f s", s.secondsLeft);
      const double total = s.secondsShown + s.secondsLeft;
      const float done = total > 0 ? static_cast<float>(s.secondsShown / total) : 1.0f;
      CanvasRect(batch, solid, {190, 760}, {890, 790}, {1, 1, 1, 0.3f});
      CanvasRect(batch, solid, {190, 760}, {190 + 700 * Clamp01(done), 790}, white);
    } else {
      std::snprintf(line, sizeof line, "tap  X  to close");
    }
    CanvasText(batch, atlas, line, {540, 900}, 58, white);
    if (rewarded)
      CanvasText(batch, atlas, s.rewardEarned ? "reward earned" : "watch to the end for the reward", {540, 1060}, 50,
                 s.rewardEarned ? Color{0.6f, 1, 0.6f, 1} : Color{1, 1, 1, 0.85f});
    CanvasText(batch, atlas, "tap the ad to visit", {540, 560}, 44, {1, 1, 1, 0.7f});
    // The close control.
    const Vec2 half{kCloseRadius, kCloseRadius};
    CanvasRect(batch, disc, kCloseCentre - half, kCloseCentre + half, {0.95f, 0.95f, 0.95f, 1});
    CanvasText(batch, atlas, "X", kCloseCentre, 70, {0.1f, 0.1f, 0.15f, 1});
  }
  batch.Flush();
}

}  // namespace gl
