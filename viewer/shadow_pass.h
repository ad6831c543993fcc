#pragma once
// The sun's shadow: the opaque casters drawn into a depth map from the sun's direction,
// over a square of ground that follows the stretch of track in front of the camera. The
// mesh shader samples it with a few filtered comparisons, so edges come out soft.
#include "platform/math.h"
#include "viewer/draw_list.h"
#include "viewer/gl_headers.h"
#include "viewer/mesh_instances.h"
#include "viewer/primitive_meshes.h"
#include "viewer/shader_program.h"

namespace gl {

class ShadowPass {
 public:
  static constexpr int kMapSize = 1024;
  // The half width of the shadowed square, and how far ahead of the camera its middle is.
  // Tight around the stretch the hero runs in, so a texel is under 3.5 cm where the camera
  // looks closest.
  static constexpr float kHalfWidth = 17.0f;
  static constexpr float kAhead = 13.0f;

  ShadowPass() = default;
  ~ShadowPass();
  ShadowPass(const ShadowPass&) = delete;
  ShadowPass& operator=(const ShadowPass&) = delete;

  bool Build(MeshInstances::Submission submission, std::string& error);
  // The sun's matrix for a camera at `eye` looking along `forward`, the sun shining from
  // `towardsSun`: world space to the map's [0, 1] box.
  // `texels`: how many texels across the map is drawn with (kMapSize at most).
  static Mat4 SunMatrix(Vec3 eye, Vec3 forward, Vec3 towardsSun, int texels = kMapSize);
  // The texels across the map for a scene drawn at `renderScale` of the screen's resolution:
  // a coarser scene gets a coarser map, so a shadow's edge keeps its width in the scene's
  // pixels, and the map costs what the scene does.
  static int TexelsFor(float renderScale);
  // How many of the batch's objects (near to far) the map draws: up to the farthest whose
  // bounding ball reaches into the sun's square under `light`; what lies beyond it casts
  // nothing into the view.
  static std::uint32_t CastersInMap(const DrawList& list, const DrawList::Batch& batch, const Mat4& light);
  // Draws the map over its bottom left TexelsFor(renderScale) texels square.
  void Render(const DrawList& list, MeshInstances& instances, const PrimitiveMeshes& meshes, Vec3 eye,
              Vec3 forward, Vec3 towardsSun, float renderScale = 1);
  GLuint depthTexture() const { return depth_; }
  // World space to the drawn square's [0, 1] box, for the mesh shader.
  const Mat4& shadowMatrix() const { return shadowMatrix_; }
  // The share of the map's texture, across, that the last Render drew.
  float area() const { return static_cast<float>(texels_) / kMapSize; }

 private:
  ShaderProgram program_;
  GLint lightMatrix_ = -1;
  GLint instanceBase_ = -1;
  GLuint framebuffer_ = 0;
  GLuint depth_ = 0;
  Mat4 shadowMatrix_{1.0f};
  int texels_ = kMapSize;
};

}  // namespace gl
