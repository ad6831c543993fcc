#include "viewer/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "viewer/primitive_meshes.h"

namespace gl {

namespace {

// The draw state an object needs: texture, shape, whether it casts, whether its model
// turns its faces inside out (a mirroring scale, drawn with the other winding in front).
// It fits in 16 bits: the transparent order keeps it below the distance.
static_assert(kSurfaceArtCount <= 64 && PrimitiveMeshes::kShapes <= 64 && PrimitiveMeshes::kDetails <= 4);
std::uint64_t StateKey(const DrawList::Surface& s, bool mirrored, PrimitiveMeshes::Detail detail) {
  return (static_cast<std::uint64_t>(s.art) << 10) | (static_cast<std::uint64_t>(s.shape) << 4) |
         (static_cast<std::uint64_t>(detail) << 2) | (s.castsShadow ? 2u : 0u) | (mirrored ? 1u : 0u);
}

// Centimetres from the eye, in 32 bits.
std::uint64_t Distance(Vec3 centre, Vec3 eye) {
  // The cap of 4.0e9 is below 2^32, so the distance neither spills into the state bits of an
  // opaque key nor underflows the subtraction in a transparent one.
  return static_cast<std::uint64_t>(std::min(static_cast<double>(glm::length(centre - eye)) * 100.0, 4.0e9));
}

}  // namespace

PrimitiveMeshes::Detail DrawList::DetailOf(float radius, float distance, float focalPixels) {
  using Detail = PrimitiveMeshes::Detail;
  if (focalPixels > 0 && 2 * radius * focalPixels < PrimitiveMeshes::kFarBelowPixels * distance) return Detail::Far;
  return radius < PrimitiveMeshes::kCoarseBelow * distance ? Detail::Coarse : Detail::Full;
}

DrawList::DrawList() {
  // These two are written by index and so need real elements; the other arrays grow by push_back
  // and only need the room.
  staged_.resize(kCapacity);
  instances_.resize(kCapacity);
  opaqueEntries_.reserve(kCapacity);
  transparentEntries_.reserve(kCapacity);
  opaque_.reserve(kCapacity);
  transparent_.reserve(kCapacity);
}

void DrawList::Begin(const ViewFrustum& frustum, Vec3 eye, float focalPixels) {
  frustum_ = frustum;
  eye_ = eye;
  focalPixels_ = focalPixels;
  count_ = 0;
  opaqueEntries_.clear();
  transparentEntries_.clear();
  opaque_.clear();
  transparent_.clear();
  stats_ = {};
}

std::int32_t DrawList::Add(const Mat4& model, const Surface& s) {
  ++stats_.submitted;
  const glm::mat3 linear(model);
  const float scale = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
  const Vec3 centre(model[3]);
  const float radius = PrimitiveMeshes::BoundingRadius(s.shape) * scale;
  // A flattened object has no inverse and covers no pixels.
  const float determinant = glm::determinant(linear);
  const bool tiny = focalPixels_ > 0 && 2 * radius * focalPixels_ < kSmallestPixels * glm::length(centre - eye_);
  if (std::fabs(determinant) < 1e-12f || tiny || !frustum_.SphereVisible(centre, radius) || count_ >= kCapacity) {
    ++stats_.culled;
    return -1;
  }
  const auto index = static_cast<std::uint32_t>(count_++);
  Instance& out = staged_[index];
  std::memcpy(out.model, &model[0][0], sizeof out.model);
  const glm::mat3 normal = glm::transpose(glm::inverse(linear));
  for (int column = 0; column < 3; ++column) {
    std::memcpy(out.normal + 4 * column, &normal[column][0], 3 * sizeof(float));
    out.normal[4 * column + 3] = 0;
  }
  const float colour[4] = {s.color.r, s.color.g, s.color.b, s.color.a};
  std::memcpy(out.color, colour, sizeof colour);
  const float emission[4] = {s.emission.r, s.emission.g, s.emission.b, s.flash};
  std::memcpy(out.emission, emission, sizeof emission);
  const float fog[4] = {s.fog.r, s.fog.g, s.fog.b, s.fogged ? 1.0f : 0.0f};
  std::memcpy(out.fog, fog, sizeof fog);

  const bool mirrored = determinant < 0;
  const auto detail = DetailOf(radius, glm::length(centre - eye_), focalPixels_);
  const std::uint64_t state = StateKey(s, mirrored, detail);
  const std::uint64_t distance = Distance(centre, eye_);
  if (s.color.a < 0.999f) {
    // Far ones first, so that nearer glass blends over them.
    transparentEntries_.push_back({((0xFFFFFFFFull - distance) << 16) | state, index, s.art, s.shape, s.castsShadow, mirrored, detail});
  } else {
    // By state, and near ones first within a state: what they hide is never shaded.
    opaqueEntries_.push_back({(state << 32) | distance, index, s.art, s.shape, s.castsShadow, mirrored, detail});
  }
  ++stats_.drawn;
  return static_cast<std::int32_t>(index);
}

void DrawList::SetFlash(std::int32_t instance, float flash) {
  // Accepts the -1 of a culled object, so callers need not check.
  if (instance < 0 || static_cast<std::size_t>(instance) >= count_) return;
  float& w = staged_[static_cast<std::size_t>(instance)].emission[3];
  // The strongest flash wins: 0.5 followed by 0.3 stays 0.5.
  w = std::max(w, std::clamp(flash, 0.0f, 1.0f));
}

void DrawList::Cut(const std::vector<Entry>& entries, std::vector<Batch>& out, std::uint32_t& next) {
  for (const Entry& e : entries) {
    instances_[next] = staged_[e.instance];
    // Only the latest batch is compared, so the sorted order is never disturbed. Two entries of
    // one state and then another state give batches (first 0, count 2) and (first 2, count 1).
    Batch* last = out.empty() ? nullptr : &out.back();
    if (last && last->art == e.art && last->shape == e.shape && last->castsShadow == e.castsShadow &&
        last->mirrored == e.mirrored && last->detail == e.detail)
      ++last->count;
    else
      out.push_back({e.shape, e.art, e.castsShadow, e.mirrored, e.detail, next, 1});
    ++next;
  }
}

void DrawList::Finish() {
  auto byKey = [](const Entry& a, const Entry& b) { return a.key != b.key ? a.key < b.key : a.instance < b.instance; };
  std::sort(opaqueEntries_.begin(), opaqueEntries_.end(), byKey);
  std::sort(transparentEntries_.begin(), transparentEntries_.end(), byKey);
  std::uint32_t next = 0;
  Cut(opaqueEntries_, opaque_, next);
  // Whole batches near to far by their nearest object, so that what stands in front is
  // drawn first and hides the rest from the fragment shader, whatever its state.
  auto nearest = [this](const Batch& b) {
    const float* m = instances_[b.first].model;
    return glm::length(Vec3(m[12], m[13], m[14]) - eye_);
  };
  std::sort(opaque_.begin(), opaque_.end(), [&](const Batch& a, const Batch& b) {
    const float da = nearest(a), db = nearest(b);
    return da != db ? da < db : a.first < b.first;
  });
  Cut(transparentEntries_, transparent_, next);
  stats_.batches = static_cast<std::uint32_t>(opaque_.size() + transparent_.size());
}

}  // namespace gl
