#pragma once
// The lit, textured, instanced mesh shader that the opaque and transparent passes draw
// with: a hemispheric ambient, the sun with its soft shadow, point lights, a rim light,
// the surface texture over the instance's colour, emission, a white hit flash, distance
// fog, and the tone curve last (so no light colour clips).
#include <string>
#include <vector>

#include "platform/math.h"
#include "viewer/draw_list.h"
#include "viewer/mesh_instances.h"
#include "viewer/primitive_meshes.h"
#include "viewer/scene_lighting.h"
#include "viewer/shader_program.h"
#include "viewer/shadow_pass.h"
#include "viewer/texture_art.h"

namespace gl {

class MeshShader {
 public:
  // Distance fog: objects shade into their fog colour between these distances from the camera.
  static constexpr float kFogStart = 40.0f;
  static constexpr float kFogEnd = 180.0f;

  bool Build(MeshInstances::Submission submission, std::string& error);
  // Everything that holds for the whole frame.
  void Begin(const Mat4& viewProjection, Vec3 eye, const SceneLighting& lighting, const Mat4& shadowMatrix,
             GLuint shadowMap, bool shadows, float shadowArea = 1);
  void Draw(const std::vector<DrawList::Batch>& batches, MeshInstances& instances, const PrimitiveMeshes& meshes,
            const TextureArt& art);
  // Whether the sun's shadow map is read, from here on in the frame (Begin sets it again).
  void SetShadows(bool shadows);

 private:
  ShaderProgram program_;
  struct Uniforms {
    GLint viewProjection = -1, shadowMatrix = -1, boxUv = -1, repeat = -1;
    GLint surface = -1, shadowMap = -1, shadows = -1, shadowArea = -1;
    GLint sunDirection = -1, sunColor = -1, skyAmbient = -1, groundAmbient = -1, rimColor = -1;
    GLint pointCount = -1, pointPosition = -1, pointColor = -1, pointRange = -1;
    GLint camera = -1, fog = -1, exposure = -1, instanceBase = -1;
  };
  Uniforms u_;
};

}  // namespace gl
