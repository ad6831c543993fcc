#pragma once
// Draws the loaded scenes as the main camera sees them: the sky from the scene's sky
// material, every active mesh renderer with its shared material's colour, emission and
// fog, lit by the scene's lights; particle effects as billboards while they play; and
// text meshes as labels over what they float above.
#include <array>
#include <string>
#include <vector>

#include "platform/math.h"
#include "viewer/occlusion_fade.h"
#include "viewer/primitive_meshes.h"
#include "viewer/shader_program.h"

namespace gl {

class Atlas;
class Camera;
class Material;
class ParticleEffect;
class RenderSettings;
class SpriteBatch;
class TextMesh;
class Transform;

class SceneRenderer {
 public:
  static constexpr int kMaxLights = 4;
  // Distance fog: objects shade into the fog colour between these distances from the camera.
  static constexpr float kFogStart = 40.0f;
  static constexpr float kFogEnd = 180.0f;

  // The colours one material draws with.
  struct Look {
    Color base{1, 1, 1, 1};
    Color emission{0, 0, 0, 1};
    Color fog{0, 0, 0, 1};
    bool fogged = false;
  };
  struct Sky {
    Color top;
    Color bottom;
  };
  // A mesh to draw this frame.
  struct MeshItem {
    const Transform* transform;
    PrimitiveShape shape;
    const Material* material;
    float fade = 1.0f;  // less than 1 while it stands between the camera and the hero
  };
  static Look LookOf(const Material& material, const RenderSettings* settings);
  static Sky SkyOf(const Material* sky, const RenderSettings* settings);

  bool Init(bool core, std::string& error);
  void Draw(Vec2 screen, SpriteBatch& batch, const Atlas& atlas);

 private:
  struct LightItem {
    Vec4 position;  // w = 0: the direction towards a directional light; w = 1: a point light
    Vec3 color;
    float range;
  };

  void Gather();
  void DrawSky(Vec2 screen, SpriteBatch& batch, const Atlas& atlas, const RenderSettings* settings);
  void DrawMeshes(const std::vector<MeshItem>& items, const RenderSettings* settings);
  void DrawParticles(const Camera& camera, SpriteBatch& batch, const Atlas& atlas);

  PrimitiveMeshes meshes_;
  ShaderProgram program_;
  struct Uniforms {
    GLint model = -1, viewProjection = -1, normalMatrix = -1, color = -1, emission = -1, ambient = -1;
    GLint lightCount = -1, lightPosition = -1, lightColor = -1, lightRange = -1;
    GLint camera = -1, fogColor = -1, fog = -1;
  };
  Uniforms uniforms_;
  Mat4 viewProjection_{1.0f};
  Vec3 eye_{0, 0, 0};
  std::vector<MeshItem> opaque_;
  std::vector<MeshItem> transparent_;
  std::vector<const ParticleEffect*> particles_;
  OcclusionFade fade_;
  std::vector<const TextMesh*> labels_;
  std::array<LightItem, kMaxLights> lights_{};
  int lightCount_ = 0;
};

}  // namespace gl
