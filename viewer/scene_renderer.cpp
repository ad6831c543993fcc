#include "viewer/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/light.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/particle_effect.h"
#include "platform/render_settings.h"
#include "platform/text_mesh.h"
#include "viewer/atlas.h"
#include "viewer/occlusion_fade.h"
#include "viewer/sprite_batch.h"
#include "viewer/world_labels.h"

namespace gl {

namespace {

constexpr const char* kVertex = R"(
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
VS_IN vec3 aPosition;
VS_IN vec3 aNormal;
VS_OUT vec3 vWorld;
VS_OUT vec3 vNormal;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* kFragment = R"(
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPosition[4];
uniform vec3 uLightColor[4];
uniform float uLightRange[4];
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform vec3 uFog;
FS_IN vec3 vWorld;
FS_IN vec3 vNormal;
void main() {
  vec3 n = normalize(vNormal);
  vec3 light = uAmbient;
  for (int i = 0; i < 4; ++i) {
    if (i >= uLightCount) break;
    vec3 toLight = uLightPosition[i].xyz;
    float fade = 1.0;
    if (uLightPosition[i].w > 0.5) {
      toLight = uLightPosition[i].xyz - vWorld;
      float d = length(toLight);
      toLight = toLight / max(d, 0.0001);
      fade = clamp(1.0 - d / max(uLightRange[i], 0.0001), 0.0, 1.0);
      fade = fade * fade;
    }
    light += uLightColor[i] * max(dot(n, toLight), 0.0) * fade;
  }
  vec3 colour = uColor.rgb * light + uEmission;
  float f = uFog.z * clamp((length(vWorld - uCamera) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
  fragColor = vec4(mix(colour, uFogColor, f), uColor.a);
}
)";

// Stylised scenes are lit mostly flat; a strong ambient keeps every palette colour legible.
constexpr Vec3 kAmbient{0.55f, 0.55f, 0.58f};
// With no light in the scene, a soft light from above and behind the camera.
constexpr Vec3 kDefaultLightDirection{0.3f, 0.8f, -0.5f};
constexpr Vec3 kDefaultLightColor{0.5f, 0.5f, 0.5f};

constexpr std::size_t kReserve = 4096;

Color FirstOf(const Material& m, std::initializer_list<std::string_view> names, Color fallback) {
  for (std::string_view name : names)
    if (m.HasProperty(name)) return m.GetColor(name);
  return fallback;
}

Color Mix(Color a, Color b, float t) { return Lerp(a, b, t); }

bool IsWhite(Color c) { return c.r >= 0.999f && c.g >= 0.999f && c.b >= 0.999f; }

template <class R>
void AddRenderer(const R* r, std::vector<SceneRenderer::MeshItem>& opaque,
                 std::vector<SceneRenderer::MeshItem>& transparent) {
  if (!r || !r->enabled()) return;
  const Material* material = r->sharedMaterial.get();
  if (!material) return;
  const SceneRenderer::MeshItem item{&r->transform(), r->shape, material};
  (SceneRenderer::LookOf(*material, nullptr).base.a < 0.999f ? transparent : opaque).push_back(item);
}

// Points on a sphere, spread evenly, for the stand-in burst's sparks.
constexpr std::array<Vec3, 12> kSparks = {{{0.0f, 1.0f, 0.0f},      {0.894f, 0.447f, 0.0f},   {0.276f, 0.447f, 0.851f},
                                           {-0.724f, 0.447f, 0.526f}, {-0.724f, 0.447f, -0.526f}, {0.276f, 0.447f, -0.851f},
                                           {0.724f, -0.447f, 0.526f},  {-0.276f, -0.447f, 0.851f}, {-0.894f, -0.447f, 0.0f},
                                           {-0.276f, -0.447f, -0.851f}, {0.724f, -0.447f, -0.526f}, {0.0f, -1.0f, 0.0f}}};

}  // namespace

SceneRenderer::Look SceneRenderer::LookOf(const Material& m, const RenderSettings* settings) {
  Look look;
  // Palette materials carry their colour as "_MainColor", with the main colour absent or
  // left white. The enemies' red-to-green fade writes the main colour, which wins when set.
  const bool hasMain = m.HasProperty("_Color");
  const bool palette = m.HasProperty("_MainColor") && (!hasMain || IsWhite(m.color()));
  look.base = palette ? m.GetColor("_MainColor") : (hasMain ? m.color() : Color{1, 1, 1, 1});
  const Color e = m.GetColor("_EmissionColor");
  look.emission = {e.r, e.g, e.b, 1};
  if (m.HasProperty("_FogColor")) {
    look.fog = m.GetColor("_FogColor");
    look.fogged = true;
  } else if (settings && settings->fog) {
    look.fog = settings->fogColor;
    look.fogged = true;
  }
  return look;
}

SceneRenderer::Sky SceneRenderer::SkyOf(const Material* sky, const RenderSettings* settings) {
  const Color white{1, 1, 1, 1};
  if (!sky) {
    const Color base = (settings && settings->fog) ? settings->fogColor : Color{0.36f, 0.56f, 0.82f, 1};
    return {base, Mix(base, white, 0.3f)};
  }
  const Color top = FirstOf(*sky, {"_SkyTint", "_TopColor", "_MainColor", "_Color"}, sky->color());
  const Color bottom =
      FirstOf(*sky, {"_GroundColor", "_BottomColor", "_HorizonColor", "_FogColor"}, Mix(top, white, 0.35f));
  return {top, bottom};
}

bool SceneRenderer::Init(bool core, std::string& error) {
  if (!program_.Build(core, kVertex, kFragment, "aNormal", error)) return false;
  const GLuint p = program_.id();
  uniforms_.model = glGetUniformLocation(p, "uModel");
  uniforms_.viewProjection = glGetUniformLocation(p, "uViewProjection");
  uniforms_.normalMatrix = glGetUniformLocation(p, "uNormalMatrix");
  uniforms_.color = glGetUniformLocation(p, "uColor");
  uniforms_.emission = glGetUniformLocation(p, "uEmission");
  uniforms_.ambient = glGetUniformLocation(p, "uAmbient");
  uniforms_.lightCount = glGetUniformLocation(p, "uLightCount");
  uniforms_.lightPosition = glGetUniformLocation(p, "uLightPosition");
  uniforms_.lightColor = glGetUniformLocation(p, "uLightColor");
  uniforms_.lightRange = glGetUniformLocation(p, "uLightRange");
  uniforms_.camera = glGetUniformLocation(p, "uCamera");
  uniforms_.fogColor = glGetUniformLocation(p, "uFogColor");
  uniforms_.fog = glGetUniformLocation(p, "uFog");
  meshes_.Build();
  opaque_.reserve(kReserve);
  transparent_.reserve(kReserve);
  particles_.reserve(kReserve / 4);
  labels_.reserve(kReserve / 4);
  return true;
}

void SceneRenderer::Gather() {
  opaque_.clear();
  transparent_.clear();
  particles_.clear();
  labels_.clear();
  lightCount_ = 0;
  fade_.Reset();
  ForEachLoadedObject([this](GameObject& o) {
    if (!o.activeInHierarchy() || o.destroyRequested()) return false;
    fade_.Consider(o);
    AddRenderer(o.GetComponent<MeshRenderer>(), opaque_, transparent_);
    AddRenderer(o.GetComponent<SkinnedMeshRenderer>(), opaque_, transparent_);
    if (const auto* effect = o.GetComponent<ParticleEffect>(); effect && effect->enabled() && effect->isPlaying())
      particles_.push_back(effect);
    if (const auto* label = o.GetComponent<TextMesh>(); label && label->enabled() && !label->text.empty())
      labels_.push_back(label);
    if (const auto* light = o.GetComponent<Light>(); light && light->enabled() && lightCount_ < kMaxLights) {
      LightItem& item = lights_[static_cast<std::size_t>(lightCount_++)];
      const Color c = light->color;
      item.color = Vec3{c.r, c.g, c.b} * light->intensity;
      item.range = light->range;
      // A light shines along its forward axis.
      item.position = light->kind == LightKind::Directional ? Vec4(-light->transform().forward(), 0.0f)
                                                            : Vec4(light->transform().position(), 1.0f);
    }
    return false;
  });
}

void SceneRenderer::Draw(Vec2 screen, SpriteBatch& batch, const Atlas& atlas) {
  const RenderSettings* settings = RenderSettings::active();
  Gather();
  DrawSky(screen, batch, atlas, settings);
  const Camera* camera = Camera::main();
  if (!camera) return;
  fade_.Apply(opaque_, transparent_, camera->transform().position());

  const Transform& eye = camera->transform();
  eye_ = eye.position();
  const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), eye_) * glm::mat4_cast(eye.rotation());
  // The camera looks along its +z; GL's eye space looks along -z.
  const Mat4 view = glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
  const float nearClip = std::max(camera->nearClip, 0.01f);
  const float farClip = std::max(camera->farClip, nearClip + 0.1f);
  const Mat4 projection = glm::perspective(glm::radians(camera->fieldOfView), screen.x / screen.y, nearClip, farClip);
  viewProjection_ = projection * view;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  DrawMeshes(opaque_, settings);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawMeshes(transparent_, settings);
  DrawParticles(*camera, batch, atlas);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  WorldLabels::Draw(labels_, viewProjection_, *camera, screen, batch, atlas);
}

void SceneRenderer::DrawSky(Vec2 screen, SpriteBatch& batch, const Atlas& atlas, const RenderSettings* settings) {
  const Sky sky = SkyOf(settings ? settings->skyMaterial.get() : nullptr, settings);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  batch.Begin(glm::ortho(0.0f, screen.x, 0.0f, screen.y), atlas.texture());
  batch.GradientRect({0, 0}, screen, atlas.solid(), Color{sky.bottom.r, sky.bottom.g, sky.bottom.b, 1},
                     Color{sky.top.r, sky.top.g, sky.top.b, 1});
  batch.Flush();
}

void SceneRenderer::DrawMeshes(const std::vector<MeshItem>& items, const RenderSettings* settings) {
  if (items.empty()) return;
  program_.Use();
  glUniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
  glUniform3fv(uniforms_.ambient, 1, glm::value_ptr(kAmbient));
  glUniform3fv(uniforms_.camera, 1, glm::value_ptr(eye_));
  std::array<Vec4, kMaxLights> positions{};
  std::array<Vec3, kMaxLights> colors{};
  std::array<float, kMaxLights> ranges{};
  int count = lightCount_;
  for (int i = 0; i < count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    positions[k] = lights_[k].position;
    colors[k] = lights_[k].color;
    ranges[k] = lights_[k].range;
  }
  if (count == 0) {
    positions[0] = Vec4(glm::normalize(kDefaultLightDirection), 0.0f);
    colors[0] = kDefaultLightColor;
    count = 1;
  }
  glUniform1i(uniforms_.lightCount, count);
  glUniform4fv(uniforms_.lightPosition, kMaxLights, glm::value_ptr(positions[0]));
  glUniform3fv(uniforms_.lightColor, kMaxLights, glm::value_ptr(colors[0]));
  glUniform1fv(uniforms_.lightRange, kMaxLights, ranges.data());

  for (const MeshItem& item : items) {
    const Mat4& model = item.transform->localToWorld();
    const glm::mat3 linear(model);
    // A flattened object has no inverse and covers no pixels.
    if (std::fabs(glm::determinant(linear)) < 1e-12f) continue;
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    const Look look = LookOf(*item.material, settings);
    glUniformMatrix4fv(uniforms_.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(uniforms_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(uniforms_.color, look.base.r, look.base.g, look.base.b, look.base.a * item.fade);
    glUniform3f(uniforms_.emission, look.emission.r, look.emission.g, look.emission.b);
    glUniform3f(uniforms_.fogColor, look.fog.r, look.fog.g, look.fog.b);
    glUniform3f(uniforms_.fog, kFogStart, kFogEnd, look.fogged ? 1.0f : 0.0f);
    const PrimitiveMeshes::Mesh& mesh = meshes_.Of(item.shape);
    meshes_.Bind(mesh);
    glDrawArrays(GL_TRIANGLES, 0, mesh.vertexCount);
  }
}

void SceneRenderer::DrawParticles(const Camera& camera, SpriteBatch& batch, const Atlas& atlas) {
  if (particles_.empty()) return;
  const Vec3 right = camera.transform().right();
  const Vec3 up = camera.transform().up();
  const UvRect disc = atlas.Shape(SpriteShape::Disc);
  batch.Begin(viewProjection_, atlas.texture());
  for (const ParticleEffect* effect : particles_) {
    const float duration = std::max(effect->duration, 0.05f);
    float t = effect->time() / duration;
    t = effect->loop ? t - std::floor(t) : std::min(t, 1.0f);
    const Vec3 centre = effect->transform().position();
    const Vec3 s = effect->transform().lossyScale();
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z), 0.2f});
    const Color c = effect->color;
    // A flash at the centre and sparks flying out, all fading as the effect runs down.
    auto sprite = [&](Vec3 at, float size, float alpha) {
      const Vec3 r = right * size, u = up * size;
      batch.Quad(at - r - u, at + r - u, at + r + u, at - r + u, disc, Color{c.r, c.g, c.b, c.a * alpha});
    };
    sprite(centre, scale * (0.45f + 0.35f * t), 0.7f * (1 - t));
    const float reach = scale * (0.3f + 1.6f * t);
    for (const Vec3& d : kSparks) sprite(centre + d * reach, scale * 0.18f * (1 - 0.5f * t), 1 - t);
  }
  batch.Flush();
}

}  // namespace gl
