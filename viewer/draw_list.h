#pragma once
// One frame's meshes, ready for the passes: each visible object once, with its matrices
// (the normal matrix worked out here, once per object) and colours packed as the shaders'
// per-instance data, sorted by state (surface texture, then shape; near to far within a
// state) and cut into batches (one instanced draw each in the window), the opaque batches
// near to far by their nearest object. Objects outside the camera's frustum are dropped.
// Transparent objects are sorted far to near and batched only where neighbours agree.
// Every array is sized once; a frame only refills them.
#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/mesh_renderer.h"
#include "viewer/primitive_meshes.h"
#include "viewer/surface_art.h"
#include "viewer/view_frustum.h"

namespace gl {

class DrawList {
 public:
  static constexpr std::size_t kCapacity = 8192;

  // What the mesh shaders read per instance, laid out as their uniform block's struct is
  // (std140: ten vec4s).
  struct Instance {
    float model[16];
    float normal[12];   // the inverse transpose of the model's linear part, a vec4 a column
    float color[4];
    float emission[4];  // rgb, and a white flash in w
    float fog[4];       // rgb, and whether the object is fogged in w
  };
  static_assert(sizeof(Instance) == 10 * 4 * sizeof(float));
  // What one object draws with.
  struct Surface {
    PrimitiveShape shape = PrimitiveShape::Cube;
    SurfaceArt art = SurfaceArt::Plain;
    Color color{1, 1, 1, 1};
    Color emission{0, 0, 0, 1};
    Color fog{0, 0, 0, 1};
    bool fogged = false;
    float flash = 0;           // 0..1 of white over the lit colour
    bool castsShadow = true;   // into the sun's shadow map (crowds use blob shadows)
  };
  struct Batch {
    PrimitiveShape shape;
    SurfaceArt art;
    bool castsShadow;
    bool mirrored;        // a mirroring scale: the other winding faces out
    PrimitiveMeshes::Detail detail;
    std::uint32_t first;  // into instances()
    std::uint32_t count;
  };
  struct Stats {
    std::uint32_t submitted = 0;
    std::uint32_t culled = 0;
    std::uint32_t drawn = 0;
    std::uint32_t batches = 0;
  };

  // Objects whose bounds span less than this many pixels across are not drawn: a far
  // figure's finger costs the rasteriser its vertices and shades nothing.
  static constexpr float kSmallestPixels = 1.0f;

  // The level of detail of an object of bounding `radius` at `distance` from the eye, on a
  // view of `focalPixels` as Begin takes it (0: by its share of the distance alone).
  static PrimitiveMeshes::Detail DetailOf(float radius, float distance, float focalPixels);

  DrawList();
  // `focalPixels`: the screen's height in pixels over twice the tangent of half the vertical
  // field of view (0: no object is too small).
  void Begin(const ViewFrustum& frustum, Vec3 eye, float focalPixels = 0);
  // Adds an object drawn with `model`: its instance's index, or -1 when it is culled (or
  // cannot be seen at all).
  std::int32_t Add(const Mat4& model, const Surface& surface);
  // Turns an added instance towards white (a hit), before Finish.
  void SetFlash(std::int32_t instance, float flash);
  // Sorts and batches what was added.
  void Finish();

  const std::vector<Batch>& opaque() const { return opaque_; }
  const std::vector<Batch>& transparent() const { return transparent_; }
  const Instance* instances() const { return instances_.data(); }
  std::size_t instanceCount() const { return count_; }
  const Stats& stats() const { return stats_; }

 private:
  struct Entry {
    std::uint64_t key;  // the sort order
    std::uint32_t instance;
    SurfaceArt art;
    PrimitiveShape shape;
    bool castsShadow;
    bool mirrored;
    PrimitiveMeshes::Detail detail;
  };
  void Cut(const std::vector<Entry>& entries, std::vector<Batch>& out, std::uint32_t& next);

  ViewFrustum frustum_;
  Vec3 eye_{0, 0, 0};
  float focalPixels_ = 0;
  std::vector<Instance> staged_;     // in the order added
  std::vector<Instance> instances_;  // in draw order
  std::vector<Entry> opaqueEntries_, transparentEntries_;
  std::vector<Batch> opaque_, transparent_;
  std::size_t count_ = 0;
  Stats stats_;
};

}  // namespace gl
