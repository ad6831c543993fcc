// The render scale's steps: down under a busy load to its floor (several at once when far
// over), back up with room to spare, slower to rise again after a rise that did not hold,
// and still when fixed.
#include "viewer/render_scale.h"

#include <gtest/gtest.h>

namespace gl {
namespace {

constexpr double kBusy = 0.020, kSteady = 0.012, kRoom = 0.006;

// Frames of one cost, a window's worth at a time; the scale after them.
float Frames(RenderScale& s, double seconds, int windows) {
  for (int i = 0; i < windows * RenderScale::kWindow; ++i) s.Record(seconds);
  return s.scale();
}

TEST(RenderScale, StepsDownToItsFloorUnderLoadAndBackUpWithRoom) {
  RenderScale s;
  EXPECT_FLOAT_EQ(s.scale(), 1);
  EXPECT_FLOAT_EQ(Frames(s, kSteady, 10), 1) << "between the two marks nothing moves";
  EXPECT_NEAR(Frames(s, kBusy, 1), 0.9f, 1e-6f);
  EXPECT_NEAR(Frames(s, kBusy, 20), RenderScale::kLowest, 1e-6f) << "never under the floor";
  EXPECT_NEAR(Frames(s, kSteady, 20), RenderScale::kLowest, 1e-6f);
  EXPECT_FLOAT_EQ(Frames(s, kRoom, 40), 1) << "room to spare: back to full, never past it";
}

TEST(RenderScale, FramesFarOverTheMarkTakeSeveralStepsAtOnce) {
  // At three times the busy mark the frame wants a third of the pixels: from full, four
  // steps (0.6 keeps 36 % of them); below kLowest, on the page's floor, two more.
  RenderScale s(0.014, 0.010);
  s.SetLowest(0.3f);
  EXPECT_NEAR(Frames(s, 0.042, 1), 0.6f, 1e-5f);
  EXPECT_NEAR(Frames(s, 0.042, 1), 0.4f, 1e-5f);
  EXPECT_NEAR(Frames(s, 0.042, 5), 0.3f, 1e-5f) << "never under the floor";
}

TEST(RenderScale, AFewSlowFramesInAWindowAreNotALoad) {
  RenderScale s;
  for (int i = 0; i < 10 * RenderScale::kWindow; ++i) s.Record(i % 10 == 0 ? kBusy : kSteady);
  EXPECT_FLOAT_EQ(s.scale(), 1);
}

TEST(RenderScale, ARiseThatDoesNotHoldWaitsLongerBeforeTheNext) {
  RenderScale s;
  Frames(s, kBusy, 1);  // 0.9
  // A machine at its edge: room to spare under 0.92, busy over it. Each rise that falls back
  // doubles the wait before the next, so the falls thin out.
  int falls = 0;
  float last = s.scale();
  for (int w = 0; w < 60; ++w) {
    Frames(s, s.scale() < 0.92f ? kRoom : kBusy, 1);
    if (s.scale() < last) ++falls;
    last = s.scale();
  }
  EXPECT_GE(falls, 3);
  EXPECT_LE(falls, 6) << "without waiting longer it would fall every fourth window, 15 times";
}

TEST(RenderScale, ALowerFloorIsReachedUnderLoadAndLeftWithRoom) {
  // The page on a screen of ratio 2: under the 3D passes' floor its buffer halves.
  RenderScale s;
  s.SetLowest(RenderScale::kLowest / 2);
  EXPECT_NEAR(Frames(s, kBusy, 3), 0.7f, 1e-5f);
  EXPECT_NEAR(Frames(s, kBusy, 30), RenderScale::kLowest / 2, 1e-5f) << "past kLowest, down to the floor set";
  EXPECT_NEAR(Frames(s, kSteady, 20), RenderScale::kLowest / 2, 1e-5f);
  EXPECT_FLOAT_EQ(Frames(s, kRoom, 60), 1);
  // A floor is never set above kLowest, nor a fixed scale under it.
  s.SetLowest(0.9f);
  EXPECT_FLOAT_EQ(s.lowest(), RenderScale::kLowest);
  s.SetLowest(0.3f);
  s.Fix(0.3f);
  EXPECT_FLOAT_EQ(s.scale(), RenderScale::kLowest);
}

TEST(RenderScale, AFixedScaleHoldsWhateverFramesCost) {
  RenderScale s;
  s.Fix(0.75f);
  EXPECT_FLOAT_EQ(Frames(s, kBusy, 10), 0.75f);
  EXPECT_FLOAT_EQ(Frames(s, kRoom, 10), 0.75f);
  s.Fix(0.1f);
  EXPECT_FLOAT_EQ(s.scale(), RenderScale::kLowest);
}

}  // namespace
}  // namespace gl
