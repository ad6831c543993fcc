#pragma once
// Draws the loaded scenes as the main camera sees them, in passes: the sun's shadow map,
// the opaque meshes and the sky behind them, then transparent meshes, blob shadows under
// the crowds and the particle effects. Prepare() gathers the frame without touching GL (what is
// culled, how the rest is batched); Draw() runs the passes. Text meshes are gathered
// here for the UI pass, which draws them as labels over what they float above.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"
#include "viewer/draw_list.h"
#include "viewer/effect_painter.h"
#include "viewer/effect_sprites.h"
#include "viewer/impact_feel.h"
#include "viewer/mesh_instances.h"
#include "viewer/mesh_shader.h"
#include "viewer/occlusion_fade.h"
#include "viewer/primitive_meshes.h"
#include "viewer/scene_feel.h"
#include "viewer/scene_lighting.h"
#include "viewer/shadow_pass.h"
#include "viewer/texture_art.h"

namespace gl {

class Atlas;
class Camera;
class GameObject;
class Material;
class ParticleEffect;
class RenderSettings;
class SpriteBatch;
class TextMesh;

class SceneRenderer {
 public:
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
  // A soft dark disc on the ground under a body of a crowd.
  struct Blob {
    Vec3 at;
    float radius;
  };
  // An object by this name marks where a character stands: a contact shadow lies under it,
  // as wide as its scale.
  static constexpr const char* kContactShadow = "Contact Shadow";
  struct Effect {
    const ParticleEffect* effect;
    EffectStyle style;
    ImpactWeight weight;
  };
  // What the last frame drew: objects submitted, culled and drawn, and GL draw calls.
  struct Stats {
    DrawList::Stats list;
    std::uint32_t drawCalls = 0;
  };
  // How long a body flashes white after a hit effect bursts beside it, and how near.
  static constexpr float kFlashSeconds = 0.12f;
  static constexpr float kFlashReach = 1.6f;

  static Look LookOf(const Material& material, const RenderSettings* settings);
  static Sky SkyOf(const Material* sky, const RenderSettings* settings);

  SceneRenderer();
  // Builds the GL side; `sharedVertexArray` is the one the sprite batch draws with;
  // `submission`: how meshes reach the GPU (the platform's way unless a test asks).
  bool Init(GLuint sharedVertexArray, std::string& error,
            MeshInstances::Submission submission = MeshInstances::kPlatformSubmission);
  // Gathers, culls and batches the frame for a screen of `screen` pixels; false with no camera.
  bool Prepare(Vec2 screen);
  // Draws into `framebuffer` (0: the screen) at `screen` pixels.
  // `renderScale`: the share of the screen's resolution `screen` is drawn at.
  void Draw(Vec2 screen, SpriteBatch& batch, const Atlas& atlas, GLuint framebuffer = 0, float renderScale = 1);


  // What the presentation adds to the next frames (tints, bursts, the point kept in view).
  void SetFeel(const SceneFeel& feel);
  const SceneFeel& feel() const { return feel_; }
  // The screen flash of the frame last prepared (alpha is its strength).
  Color flash() const { return flash_; }
  // Where the view's eye stood in the frame last prepared, the shake included.
  Vec3 eye() const { return eye_; }

  const Stats& stats() const { return stats_; }
  const DrawList& drawList() const { return list_; }
  const std::vector<const TextMesh*>& labels() const { return labels_; }
  const Mat4& viewProjection() const { return viewProjection_; }
  const Camera* camera() const { return camera_; }

 private:
  struct Body {
    std::int32_t instance;
    Vec3 at;
  };
  void Gather(const RenderSettings* settings);
  // The horizon's height on the screen, in pixels from the bottom, for the camera this frame.
  float HorizonOnScreen(Vec2 screen) const;
  void AddContactShadow(const Transform& marker);
  static constexpr float kGroundY = 0.0f;  // the track's top
  void AddMesh(const GameObject& o, PrimitiveShape shape, const Material* material, bool crowd,
               const RenderSettings* settings);
  void FlashHitBodies();
  // The hits' bursts, screen flash and shake of this frame, from the effects gathered.
  Vec2 FeelHits();
  const SceneFeel::Tint* TintOf(const GameObject& o) const;
  bool Hidden(const GameObject& o) const;
  // The world matrix of a mesh with the feel's turns of its bones applied.
  Mat4 Posed(const Transform& t, Mat4 model) const;
  const Quat* TurnOf(const Transform* bone) const;

  PrimitiveMeshes meshes_;
  TextureArt art_;
  EffectSprites sprites_;
  MeshInstances instances_;
  MeshShader meshShader_;
  ShadowPass shadow_;
  EffectPainter painter_;
  DrawList list_;
  SceneLighting lighting_;
  GLuint sharedVertexArray_ = 0;
  const Camera* camera_ = nullptr;
  Mat4 viewProjection_{1.0f};
  Vec3 eye_{0, 0, 0};
  Vec3 forward_{0, 0, 1};
  std::vector<Effect> effects_;
  std::vector<const TextMesh*> labels_;
  std::vector<Blob> blobs_;
  std::vector<Body> bodies_;
  std::vector<SceneFeel::Burst> bursts_;
  SceneFeel feel_;
  // The feel's turns by bone: open addressing, rebuilt with every new feel.
  static constexpr std::size_t kTurnSlots = 1024;
  std::array<std::int16_t, kTurnSlots> turnSlots_{};
  Color flash_{1, 1, 1, 0};
  OcclusionFade occlusion_;  // what stands between the camera and the hero fades
  Stats stats_;
};

}  // namespace gl
