// The opaque batches' order (near to far, whatever their state) and how much of each batch
// the sun's shadow map draws (what reaches into its square), on small hand-made lists.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "viewer/draw_list.h"
#include "viewer/shadow_pass.h"
#include "viewer/view_frustum.h"

namespace gl {
namespace {

const Vec3 kEye{0, 2, 0};

// A camera at kEye looking down +z, seeing 500 m.
DrawList ListOf(const std::vector<std::pair<Vec3, DrawList::Surface>>& objects, float scale = 1) {
  DrawList list;
  const CameraMatrices m = CameraMatrices::Of(kEye, Quat{1, 0, 0, 0}, 60, 0.56f, 0.3f, 500);
  list.Begin(ViewFrustum::FromViewProjection(m.viewProjection), kEye);
  for (const auto& [at, surface] : objects)
    list.Add(glm::scale(glm::translate(Mat4(1.0f), at), Vec3(scale)), surface);
  list.Finish();
  return list;
}

DrawList::Surface Art(SurfaceArt art) {
  DrawList::Surface s;
  s.art = art;
  return s;
}

TEST(DrawOrder, OpaqueBatchesGoNearToFarByTheirNearestObject) {
  const DrawList list = ListOf({{{0, 0, 80}, Art(SurfaceArt::Plain)},
                                {{0, 0, 10}, Art(SurfaceArt::Bricks)},
                                {{0, 0, 13}, Art(SurfaceArt::Facade)},
                                {{1, 0, 12}, Art(SurfaceArt::Facade)}});
  ASSERT_EQ(list.opaque().size(), 3u);
  EXPECT_EQ(list.opaque()[0].art, SurfaceArt::Bricks);
  EXPECT_EQ(list.opaque()[1].art, SurfaceArt::Facade);
  EXPECT_EQ(list.opaque()[1].count, 2u);  // still one draw for its state
  EXPECT_EQ(list.opaque()[2].art, SurfaceArt::Plain);
}

TEST(DrawOrder, WhatSpansLessThanAPixelIsNotDrawn) {
  const CameraMatrices m = CameraMatrices::Of(kEye, Quat{1, 0, 0, 0}, 60, 0.56f, 0.3f, 500);
  const float focal = 800 / (2 * std::tan(glm::radians(30.0f)));  // 693 pixels at 450x800
  struct Case {
    float size, z;
    bool drawn;
  };
  // A cube's bounds are 1.73 times its size across: 1 cm spans 1.2 px at 10 m, 0.6 px at 20 m.
  for (const Case c : {Case{0.01f, 10, true}, Case{0.01f, 20, false}, Case{1, 400, true}, Case{0.2f, 400, false}}) {
    DrawList list;
    list.Begin(ViewFrustum::FromViewProjection(m.viewProjection), kEye, focal);
    list.Add(glm::scale(glm::translate(Mat4(1.0f), Vec3(0, 1.5f, c.z)), Vec3(c.size)), Art(SurfaceArt::Plain));
    list.Finish();
    EXPECT_EQ(list.stats().drawn, c.drawn ? 1u : 0u) << c.size << " m at " << c.z << " m";
  }
}

TEST(DrawOrder, WhatIsSmallOnScreenDrawsWithFewerTriangles) {
  using D = PrimitiveMeshes::Detail;
  const CameraMatrices m = CameraMatrices::Of(kEye, Quat{1, 0, 0, 0}, 60, 0.56f, 0.3f, 500);
  const float focal = 800 / (2 * std::tan(glm::radians(30.0f)));  // 693 pixels at 450x800
  struct Case {
    float z, focal;
    D detail;
  };
  // A sphere 1 m across: 139 px at 5 m, 35 px at 20 m, 17 px at 40 m; a scene drawn at 0.6
  // of the screen's resolution sees it 21 px across at 20 m.
  for (const Case c : {Case{5, focal, D::Full}, Case{20, focal, D::Coarse}, Case{40, focal, D::Far},
                       Case{20, focal * 0.6f, D::Far}, Case{40, 0, D::Coarse}}) {
    DrawList list;
    list.Begin(ViewFrustum::FromViewProjection(m.viewProjection), kEye, c.focal);
    DrawList::Surface ball = Art(SurfaceArt::Bricks);
    ball.shape = PrimitiveShape::Sphere;
    list.Add(glm::translate(Mat4(1.0f), Vec3(0, 2, c.z)), ball);
    list.Finish();
    ASSERT_EQ(list.opaque().size(), 1u);
    EXPECT_EQ(list.opaque()[0].detail, c.detail) << "at " << c.z << " m on a focal length of " << c.focal << " px";
    EXPECT_EQ(list.opaque()[0].shape, PrimitiveShape::Sphere);
    EXPECT_EQ(list.opaque()[0].art, SurfaceArt::Bricks);
    EXPECT_TRUE(list.opaque()[0].castsShadow);
  }
  // Spheres of one look at each level: a batch for each level, each drawn with its own mesh.
  DrawList list;
  list.Begin(ViewFrustum::FromViewProjection(m.viewProjection), kEye, focal);
  DrawList::Surface ball = Art(SurfaceArt::Plain);
  ball.shape = PrimitiveShape::Sphere;
  for (const float z : {5.0f, 20.0f, 40.0f, 41.0f}) list.Add(glm::translate(Mat4(1.0f), Vec3(0, 2, z)), ball);
  list.Finish();
  ASSERT_EQ(list.opaque().size(), 3u);
  EXPECT_EQ(list.opaque()[0].detail, D::Full);
  EXPECT_EQ(list.opaque()[1].detail, D::Coarse);
  EXPECT_EQ(list.opaque()[2].detail, D::Far);
  EXPECT_EQ(list.opaque()[2].count, 2u);
  for (const DrawList::Batch& b : list.opaque()) EXPECT_EQ(b.shape, PrimitiveShape::Sphere);

  // A pebble small on screen between two near balls of the same look: two states, two draws.
  DrawList mixed;
  mixed.Begin(ViewFrustum::FromViewProjection(m.viewProjection), kEye, focal);
  mixed.Add(glm::translate(Mat4(1.0f), Vec3(0, 2, 5)), ball);
  mixed.Add(glm::scale(glm::translate(Mat4(1.0f), Vec3(0, 2, 6)), Vec3(0.1f)), ball);
  mixed.Add(glm::translate(Mat4(1.0f), Vec3(0, 2, 7)), ball);
  mixed.Finish();
  ASSERT_EQ(mixed.opaque().size(), 2u);
  EXPECT_EQ(mixed.opaque()[0].detail, D::Full);
  EXPECT_EQ(mixed.opaque()[0].count, 2u);
  EXPECT_EQ(mixed.opaque()[1].detail, D::Far);
}

TEST(ShadowMap, DrawsABatchUpToItsFarthestCasterInTheSunsSquare) {
  const Mat4 light = ShadowPass::SunMatrix(kEye, {0, 0, 1}, glm::normalize(Vec3(0.3f, 1, -0.4f)));
  struct Case {
    std::vector<float> z;  // cubes along the track
    float scale;
    std::uint32_t drawn;
  };
  for (const Case& c : {Case{{5, 20, 30}, 1, 3}, Case{{5, 20, 150, 300}, 1, 2}, Case{{150, 300}, 1, 0},
                        // a giant far off still reaches in
                        Case{{5, 60}, 60, 2}}) {
    std::vector<std::pair<Vec3, DrawList::Surface>> objects;
    for (float z : c.z) objects.push_back({{0, 0.5f, z}, Art(SurfaceArt::Plain)});
    const DrawList list = ListOf(objects, c.scale);
    std::uint32_t drawn = 0;  // far cubes may take a batch of their own (a coarser mesh)
    for (const DrawList::Batch& b : list.opaque()) drawn += ShadowPass::CastersInMap(list, b, light);
    EXPECT_EQ(drawn, c.drawn) << c.z.back();
  }
}

}  // namespace
}  // namespace gl
