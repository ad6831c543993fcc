#include "viewer/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/light.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/particle_effect.h"
#include "platform/render_settings.h"
#include "platform/text_mesh.h"
#include "platform/time.h"
#include "viewer/atlas.h"
#include "viewer/opaque_pass.h"
#include "viewer/sprite_batch.h"
#include "viewer/transparent_pass.h"

namespace gl {

namespace {

constexpr std::size_t kReserve = 1024;

// The order of the names is their priority: the first property the material has wins, even if its
// colour is black or transparent.
Color FirstOf(const Material& m, std::initializer_list<std::string_view> names, Color fallback) {
  for (std::string_view name : names)
    if (m.HasProperty(name)) return m.GetColor(name);
  return fallback;
}

Color Mix(Color a, Color b, float t) { return Lerp(a, b, t); }

// Alpha is ignored, so a half-transparent white still counts as white.
bool IsWhite(Color c) { return c.r >= 0.999f && c.g >= 0.999f && c.b >= 0.999f; }

// Hit effects make the bodies beside them flash.
bool IsHitStyle(EffectStyle style) {
  return style == EffectStyle::Sparks || style == EffectStyle::Explosion || style == EffectStyle::Gunfire;
}

}  // namespace

SceneRenderer::Look SceneRenderer::LookOf(const Material& m, const RenderSettings* settings) {
  Look look;
  // Palette materials carry their colour as "_MainColor", with the main colour absent or
  // left white. The enemies' red-to-green fade writes the main colour, which wins when set.
  const bool hasMain = m.HasProperty("_Color");
  // With "_Color" white and "_MainColor" green the base is green; with "_Color" red it is red, and
  // with neither property it is white.
  const bool palette = m.HasProperty("_MainColor") && (!hasMain || IsWhite(m.color()));
  look.base = palette ? m.GetColor("_MainColor") : (hasMain ? m.color() : Color{1, 1, 1, 1});
  const Color e = m.GetColor("_EmissionColor");
  look.emission = {e.r, e.g, e.b, 1};
  // A material's own fog colour comes before the scene's, and fogs it even when the scene's fog is
  // off.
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
    // With no sky material the top is the fog colour or this blue, and the bottom lies 30% of the
    // way to white: a red of 0.36 becomes 0.36 + 0.3 * 0.64 = 0.552.
    const Color base = (settings && settings->fog) ? settings->fogColor : Color{0.36f, 0.56f, 0.82f, 1};
    return {base, Mix(base, white, 0.3f)};
  }
  const Color top = FirstOf(*sky, {"_SkyTint", "_TopColor", "_MainColor", "_Color"}, sky->color());
  const Color bottom =
      FirstOf(*sky, {"_GroundColor", "_BottomColor", "_HorizonColor", "_FogColor"}, Mix(top, white, 0.35f));
  return {top, bottom};
}

float SceneRenderer::HorizonOnScreen(Vec2 screen) const {
  // A point far off level with the eye, straight ahead, lands on the horizon.
  const Vec3 forward = camera_->transform().forward();
  Vec3 level{forward.x, 0, forward.z};
  if (glm::length(level) < 1e-4f) return screen.y;
  level = glm::normalize(level);
  const Vec4 clip = viewProjection_ * Vec4(eye_ + level * 1000.0f, 1);
  if (clip.w <= 0) return screen.y;
  return (clip.y / clip.w * 0.5f + 0.5f) * screen.y;
}

SceneRenderer::SceneRenderer() {
  turnSlots_.fill(-1);
  effects_.reserve(kReserve);
  labels_.reserve(kReserve);
  blobs_.reserve(kReserve);
  bodies_.reserve(kReserve);
  bursts_.reserve(kReserve);
}

bool SceneRenderer::Init(GLuint sharedVertexArray, std::string& error, MeshInstances::Submission submission) {
  sharedVertexArray_ = sharedVertexArray;
  if (!meshShader_.Build(submission, error) || !shadow_.Build(submission, error)) return false;
  instances_.Build(submission);
  meshes_.Build(instances_.copiesPerDraw());
  art_.Build();
  sprites_.Build();
  glBindVertexArray(sharedVertexArray_);
  return true;
}

void SceneRenderer::AddMesh(const GameObject& o, PrimitiveShape shape, const Material* material, bool crowd,
                            const RenderSettings* settings) {
  const Look look = LookOf(*material, settings);
  DrawList::Surface s;
  s.shape = shape;
  s.art = SurfaceArtFor(material->name(), o.CompareTag("Floor"), settings ? std::string_view(settings->theme) : std::string_view());
  s.color = look.base;
  // Faded meshes draw with the transparent ones.
  s.color.a *= occlusion_.AlphaOf(o.transform(), shape);
  if (s.color.a <= 0.002f) return;
  s.emission = look.emission;
  if (feel_.tintCount > 0)
    if (const SceneFeel::Tint* tint = TintOf(o)) {
      if (tint->color.a > 0) s.color = {tint->color.r, tint->color.g, tint->color.b, s.color.a};
      s.emission = {s.emission.r + tint->glow * s.color.r, s.emission.g + tint->glow * s.color.g,
                    s.emission.b + tint->glow * s.color.b, 1};
    }
  s.fog = look.fog;
  s.fogged = look.fogged;
  // The score track's multipliers glow, bright against the floor and clear of the fog all
  // the way to the last one.
  if (s.art == SurfaceArt::Stripes) {
    s.emission = {s.emission.r + 0.6f * s.color.r, s.emission.g + 0.6f * s.color.g, s.emission.b + 0.6f * s.color.b, 1};
    s.fogged = false;
  }
  // The ground and what lies flat on it (tiles, floors, the score stripes) has nothing
  // below it to darken.
  // A plane is ground itself (the world's ground under the track): nothing lies below it.
  s.castsShadow = !crowd && !IsGroundArt(s.art) && shape != PrimitiveShape::Plane;
  const Mat4 model = feel_.turnCount > 0 ? Posed(o.transform(), o.transform().localToWorld()) : o.transform().localToWorld();
  const std::int32_t index = list_.Add(model, s);
  if (index < 0 || !crowd) return;
  // Crowds cast a cheap blob in place of a shadow-map silhouette, as wide as the body, on
  // the ground their figure stands on (where the body's parent, the figure, has its feet).
  const Vec3 centre(model[3]);
  const Transform* figure = o.transform().parent();
  const float ground = figure ? figure->position().y : centre.y - glm::length(Vec3(model[1]));
  const float width = std::max(glm::length(Vec3(model[0])), glm::length(Vec3(model[2])));
  if (centre.y > ground) blobs_.push_back({{centre.x, ground, centre.z}, width * 1.2f});
  bodies_.push_back({index, centre});
}

void SceneRenderer::Gather(const RenderSettings* settings) {
  effects_.clear();
  labels_.clear();
  blobs_.clear();
  bodies_.clear();
  bursts_.clear();
  lighting_ = SceneLighting{};
  ForEachLoadedObject([&](GameObject& o) {
    if (!o.activeInHierarchy() || o.destroyRequested()) return false;
    if (feel_.hideCount > 0 && Hidden(o)) return false;
    if (const auto* r = o.GetComponent<MeshRenderer>(); r && r->enabled() && r->sharedMaterial)
      AddMesh(o, r->shape, r->sharedMaterial.get(), false, settings);
    if (const auto* r = o.GetComponent<SkinnedMeshRenderer>(); r && r->enabled() && r->sharedMaterial)
      AddMesh(o, r->shape, r->sharedMaterial.get(), true, settings);
    if (const auto* effect = o.GetComponent<ParticleEffect>(); effect && effect->enabled() && effect->isPlaying())
      effects_.push_back({effect, EffectPainter::StyleOf(o), ImpactFeel::WeightOf(o)});
    if (const auto* label = o.GetComponent<TextMesh>(); label && label->enabled() && !label->text.empty())
      labels_.push_back(label);
    if (const auto* light = o.GetComponent<Light>(); light && light->enabled()) lighting_.Add(*light);
    if (o.name() == kContactShadow) AddContactShadow(o.transform());
    return false;
  });
  lighting_.Expose();
  FlashHitBodies();
}

void SceneRenderer::AddContactShadow(const Transform& marker) {
  // A soft dark patch where the character stands; it thins and shrinks as the character
  // rises off the ground, and is gone a metre and a half up.
  const Vec3 at = marker.position();
  const float height = at.y - kGroundY;
  if (height < -0.5f || height > 1.5f) return;
  const float lift = std::clamp(height / 1.5f, 0.0f, 1.0f);
  const float radius = std::fabs(marker.lossyScale().x) * (1 - 0.5f * lift);
  if (radius > 0.01f) blobs_.push_back({{at.x, kGroundY, at.z}, radius});
}

void SceneRenderer::FlashHitBodies() {
  for (const Effect& e : effects_) {
    if (!IsHitStyle(e.style) || e.effect->time() >= kFlashSeconds) continue;
    // The flash fades in a straight line: 0.03 s into the 0.12 it is 1 - 0.25 = 0.75.
    const float flash = 1.0f - e.effect->time() / kFlashSeconds;
    const Vec3 at = e.effect->transform().position();
    for (const Body& b : bodies_)
      if (glm::length(b.at - at) <= kFlashReach) list_.SetFlash(b.instance, flash);
  }
}

namespace {

std::size_t SlotOf(const Transform* bone, std::size_t slots) {
  return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(bone) >> 4) * 2654435761u) & (slots - 1);
}

}  // namespace

void SceneRenderer::SetFeel(const SceneFeel& feel) {
  feel_ = feel;
  turnSlots_.fill(-1);
  for (std::size_t i = 0; i < feel_.turnCount; ++i) {
    std::size_t slot = SlotOf(feel_.turns[i].bone, kTurnSlots);
    while (turnSlots_[slot] >= 0) slot = (slot + 1) & (kTurnSlots - 1);
    turnSlots_[slot] = static_cast<std::int16_t>(i);
  }
}

const Quat* SceneRenderer::TurnOf(const Transform* bone) const {
  for (std::size_t slot = SlotOf(bone, kTurnSlots);; slot = (slot + 1) & (kTurnSlots - 1)) {
    const std::int16_t i = turnSlots_[slot];
    if (i < 0) return nullptr;
    if (feel_.turns[static_cast<std::size_t>(i)].bone == bone) return &feel_.turns[static_cast<std::size_t>(i)].turn;
  }
}

Mat4 SceneRenderer::Posed(const Transform& t, Mat4 model) const {
  // Innermost bone first: each turn swings what lies below it, already turned, about the
  // bone's own (unturned) origin and axes.
  for (const Transform* bone = &t; bone; bone = bone->parent()) {
    const Quat* turn = TurnOf(bone);
    if (!turn) continue;
    const Vec3 at = bone->position();
    const Quat axes = bone->rotation();
    model = glm::translate(Mat4(1.0f), at) * glm::mat4_cast(axes * *turn * glm::conjugate(axes)) *
            glm::translate(Mat4(1.0f), -at) * model;
  }
  return model;
}

bool SceneRenderer::Hidden(const GameObject& o) const {
  const Transform* t = &o.transform();
  for (int up = 0; up < 3 && t; ++up, t = t->parent())
    for (std::size_t i = 0; i < feel_.hideCount; ++i)
      if (feel_.hides[i] == &t->gameObject()) return true;
  return false;
}

const SceneFeel::Tint* SceneRenderer::TintOf(const GameObject& o) const {
  for (std::size_t i = 0; i < feel_.tintCount; ++i)
    if (feel_.tints[i].object == &o) return &feel_.tints[i];
  return nullptr;
}

Vec2 SceneRenderer::FeelHits() {
  Vec2 shake{0, 0};
  float flash = 0;
  Color flashColour{1, 1, 1, 1};
  const Color white{1, 1, 1, 1};
  for (const Effect& e : effects_) {
    if (e.weight == ImpactWeight::None) continue;
    const float t = e.effect->time();
    const int salt = static_cast<int>(e.effect->slot() * 2654435761u >> 16) & 0xFFFF;  // the same every run
    shake += ImpactFeel::ShakeOf(e.weight, t, salt);
    if (const float f = ImpactFeel::FlashOf(e.weight, t); f > flash) {
      flash = f;
      flashColour = e.weight == ImpactWeight::Hurt ? Color{1, 0.15f, 0.1f, 1} : Lerp(white, feel_.impactCore, 0.5f);
    }
    const float size = ImpactFeel::BurstSizeOf(e.weight);
    if (size > 0 && t < ImpactFeel::kBurstSeconds)
      bursts_.push_back({e.effect->transform().position() + Vec3{0, 0.8f, 0}, t / ImpactFeel::kBurstSeconds, size,
                         feel_.impactCore, feel_.impactRim});
  }
  for (std::size_t i = 0; i < feel_.burstCount; ++i) bursts_.push_back(feel_.bursts[i]);
  if (feel_.flash.a > flash) {
    flash = feel_.flash.a;
    flashColour = feel_.flash;
  }
  flash_ = {flashColour.r, flashColour.g, flashColour.b, std::min(flash, ImpactFeel::kMostFlash)};
  const float l = glm::length(shake);
  return l > ImpactFeel::kMostShake ? shake * (ImpactFeel::kMostShake / l) : shake;
}

namespace {

// The turn that brings `point` inside the middle part of the view (a share `margin` of the
// half-width and half-height from the centre), and no more.
Quat KeepInFrame(Vec3 eye, Quat rotation, Vec3 point, float fieldOfView, float aspect, float weight) {
  constexpr float kMargin = 0.3f;
  const Vec3 local = glm::inverse(rotation) * (point - eye);  // +x right, +y up, +z ahead
  if (local.z <= 0.5f) return rotation;
  const float tanUp = std::tan(glm::radians(fieldOfView) * 0.5f) * kMargin, tanSide = tanUp * aspect;
  auto excess = [](float tangent, float limit) {
    if (tangent > limit) return std::atan(tangent) - std::atan(limit);
    if (tangent < -limit) return std::atan(tangent) + std::atan(limit);
    return 0.0f;
  };
  const float yaw = excess(local.x / local.z, tanSide) * weight;
  const float pitch = excess(local.y / local.z, tanUp) * weight;
  // Turning about the camera's up swings its forward toward +x; about its right, a negative
  // angle lifts it toward +y.
  return rotation * glm::angleAxis(yaw, Vec3{0, 1, 0}) * glm::angleAxis(-pitch, Vec3{1, 0, 0});
}

}  // namespace

bool SceneRenderer::Prepare(Vec2 screen) {
  camera_ = Camera::main();
  if (!camera_) return false;
  const Transform& eye = camera_->transform();
  eye_ = eye.position();
  const float aspect = screen.x / std::max(screen.y, 1.0f);
  Quat rotation = eye.rotation();
  if (feel_.keep)
    rotation = KeepInFrame(eye_, rotation, feel_.keepPoint, camera_->fieldOfView, aspect, std::clamp(feel_.keepWeight, 0.0f, 1.0f));
  occlusion_.Begin(eye_);
  const float nearClip = std::max(camera_->nearClip, 0.01f);
  const float farClip = std::max(camera_->farClip, nearClip + 0.1f);
  viewProjection_ = CameraMatrices::Of(eye_, rotation, camera_->fieldOfView, aspect, nearClip, farClip).viewProjection;
  const ViewFrustum frustum = ViewFrustum::FromViewProjection(viewProjection_);
  // The figures are posed for what this camera sees.
  Animator::PoseForView(frustum.planes(), eye_);
  list_.Begin(frustum, eye_, screen.y / (2 * std::tan(glm::radians(camera_->fieldOfView) / 2)));
  Gather(RenderSettings::active());
  list_.Finish();
  const Vec3 right = rotation * kRight, up = rotation * kUp;
  // A hit shakes the view's eye alone, after culling: the shake is far smaller than the
  // margin culling leaves.
  const Vec2 shake = FeelHits();
  if (shake != Vec2{0, 0}) {
    eye_ += right * shake.x + up * shake.y;
    viewProjection_ = CameraMatrices::Of(eye_, rotation, camera_->fieldOfView, aspect, nearClip, farClip).viewProjection;
  }
  forward_ = rotation * kForward;
  // Each burst stays round the point it bursts at, however near the camera, and bursts
  // piling up at one spot share their light.
  const float strength = ImpactFeel::BurstStrength(bursts_.size());
  for (SceneFeel::Burst& b : bursts_) {
    b.size = ImpactFeel::BurstSizeOnScreen(b.size, glm::dot(b.at - eye_, forward_), camera_->fieldOfView);
    b.strength = std::min(b.strength, strength);
  }
  painter_.Begin(right, up, forward_);
  return true;
}

void SceneRenderer::Draw(Vec2 screen, SpriteBatch& batch, const Atlas& atlas, GLuint framebuffer, float renderScale) {
  const RenderSettings* settings = RenderSettings::active();
  const Sky sky = SkyOf(settings ? settings->skyMaterial.get() : nullptr, settings);
  instances_.ResetCount();
  if (!Prepare(screen)) {
    // No camera: the sky alone.
    const ScenePassContext none{list_, instances_, meshShader_, meshes_, art_, batch, viewProjection_, sharedVertexArray_};
    list_.Begin(ViewFrustum{}, eye_);
    list_.Finish();
    OpaquePass::Draw(none, screen, atlas, {sky.top, sky.bottom, sky.bottom});
    stats_ = {list_.stats(), 0};
    return;
  }
  instances_.Upload(list_);
  const Vec3 forward = forward_;
  OpaquePass::Sky painted{sky.top, sky.bottom, settings && settings->fog ? settings->fogColor : sky.bottom};
  if (settings) {
    painted.horizon = HorizonFor(settings->theme);
    if (painted.horizon != HorizonKind::None) {
      painted.view = HorizonView{screen, HorizonOnScreen(screen), std::atan2(-forward.x, -forward.z),
                                 screen.y / (2 * std::tan(glm::radians(camera_->fieldOfView) / 2))};
      // A world's air lights what stands in it: the ambient leans toward its sky and ground.
      const Vec3 up{sky.top.r, sky.top.g, sky.top.b}, low{sky.bottom.r, sky.bottom.g, sky.bottom.b};
      lighting_.skyAmbient = glm::mix(lighting_.skyAmbient, glm::mix(up, low, 0.6f), 0.2f);
      lighting_.groundAmbient = glm::mix(lighting_.groundAmbient, low * 0.6f, 0.2f);
      // The rim that keeps figures apart from what is behind them, in the sky's light and
      // never dimmer than the default, so dark worlds keep their characters readable.
      lighting_.rimColor = glm::max(lighting_.rimColor, glm::mix(low, Vec3(1.0f), 0.3f) * 0.45f);
    }
  }
  shadow_.Render(list_, instances_, meshes_, eye_, forward, lighting_.sunDirection, renderScale);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
  meshShader_.Begin(viewProjection_, eye_, lighting_, shadow_.shadowMatrix(), shadow_.depthTexture(), true,
                    shadow_.area());

  const ScenePassContext c{list_, instances_, meshShader_, meshes_, art_, batch, viewProjection_, sharedVertexArray_};
  glBindVertexArray(sharedVertexArray_);
  OpaquePass::Draw(c, screen, atlas, painted);
  TransparentPass::Draw(c, blobs_, effects_, painter_, sprites_, bursts_);
  if (feel_.beaconStrength > 0) {
    // Over what stands in front of the hero: the marker is there to be seen through it.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    batch.Begin(viewProjection_, sprites_.texture());
    painter_.PaintBeacon(feel_.beaconAt, feel_.beaconStrength, feel_.beaconColor, Time::time(), batch);
    batch.Flush();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  glBindVertexArray(sharedVertexArray_);
  stats_ = {list_.stats(), instances_.drawCalls()};
}

}  // namespace gl
