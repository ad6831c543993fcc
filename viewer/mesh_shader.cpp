/*
 * Holds the GLSL that places, lights and fogs the meshes, and feeds it uniforms, textures and
 * batches. Build links the program and looks up its uniform locations, Begin sets the frame's
 * values, and Draw walks the batches, leaving the draw calls to MeshInstances. Build must have
 * succeeded before the rest is used. Begin must come before Draw, which sets only the per-batch
 * uniforms and binds surfaces on the texture unit Begin leaves active.
 */
#include "viewer/mesh_shader.h"

#include <glm/gtc/type_ptr.hpp>

namespace gl {

namespace {

// Relies on MeshInstance and ThisInstance() being declared ahead of it. For box coordinates the
// lengths of the model's columns give the object's scale, and the normal picks the two axes that
// lie in the face: the top of a cube scaled 4 by 1 by 10, with uRepeat 2, gets 2 by 5 repeats. Fog
// rises linearly between the two distances in uFog: with 40 and 180, a vertex 110 away is at 0.5,
// multiplied by the instance's own fog.w.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
// 1: texture coordinates from the object's scaled shape (boxes and planes tile by the
// metre whatever their size); 0: the mesh's own.
uniform int uBoxUv;
uniform float uRepeat;
uniform vec3 uCamera;
uniform vec2 uFog;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vEmission;
out vec4 vFog;  // rgb, and how far into the fog in w
out vec4 vShadow;
void main() {
  MeshInstance instance = ThisInstance();
  mat4 model = instance.model;
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(instance.normal[0].xyz, instance.normal[1].xyz, instance.normal[2].xyz) * aNormal;
  if (uBoxUv == 1) {
    vec3 scaled = aPosition * vec3(length(model[0].xyz), length(model[1].xyz), length(model[2].xyz));
    vec3 n = abs(aNormal);
    vec2 p = n.y > 0.5 ? scaled.xz : (n.x > 0.5 ? scaled.zy : scaled.xy);
    vUv = p / uRepeat;
  } else {
    vUv = aUv;
  }
  vColor = instance.color;
  vEmission = instance.emission;
  // Fog by distance changes slowly across a face: worked out per vertex.
  vFog = vec4(instance.fog.rgb, instance.fog.w * clamp((length(world.xyz - uCamera) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0));
  vShadow = uShadowMatrix * world;
  gl_Position = uViewProjection * world;
}
)";

// Light is summed first, then multiplied by the surface colour; emission and glow are added unlit.
// The tone curve leaves values up to 0.6 alone and bends the rest: 1.0 becomes 0.6 + 0.4 * (1 -
// 1/e), about 0.85. The white flash and the fog are mixed in after it, so exposure does not alter
// the fog colour. A point light fades with the square of the remaining range, to a quarter at half
// range. Shadows weaken over the outer twelfth of the map, and anything outside it counts as
// sunlit.
constexpr const char* kFragment = R"(
uniform sampler2D uSurface;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform float uShadowArea;  // the share of the map, across, that was drawn
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uRimColor;
uniform int uPointCount;
uniform vec4 uPointPosition[3];
uniform vec3 uPointColor[3];
uniform float uPointRange[3];
uniform vec3 uCamera;
uniform float uExposure;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vEmission;
in vec4 vFog;
in vec4 vShadow;
out vec4 fragColor;

// Straight through the palette's colours, rolling off towards 1 above the knee.
vec3 ToneMap(vec3 c) {
  const float knee = 0.6;
  const float room = 1.0 - knee;
  vec3 over = max(c - knee, 0.0);
  return min(c, vec3(knee)) + room * (1.0 - exp(-over / room));
}

float Sunlight(vec3 n) {
  if (uShadows == 0) return 1.0;
  vec3 s = vShadow.xyz / vShadow.w;
  if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
  // One filtered lookup: it already blends four texels' verdicts, a soft enough edge on a
  // map fine enough near the camera.
  float lit = texture(uShadowMap, vec3(s.xy * uShadowArea, s.z));
  // The map's edge fades out instead of cutting the shadows off in a line.
  vec2 edge = min(s.xy, 1.0 - s.xy);
  return mix(1.0, lit, clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0));
}

void main() {
  vec3 n = normalize(vNormal);
  vec3 toEye = normalize(uCamera - vWorld);
  // Faces seen from behind (quads, planes) light as their front.
  if (dot(n, toEye) < 0.0) n = -n;
  vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  float sun = max(dot(n, uSunDirection), 0.0);
  if (sun > 0.0) light += uSunColor * sun * Sunlight(n);
  for (int i = 0; i < 3; ++i) {
    if (i >= uPointCount) break;
    vec3 toLight = uPointPosition[i].xyz - vWorld;
    float d = length(toLight);
    float fade = clamp(1.0 - d / uPointRange[i], 0.0, 1.0);
    light += uPointColor[i] * max(dot(n, toLight / max(d, 0.0001)), 0.0) * fade * fade;
  }
  float rim = 1.0 - max(dot(n, toEye), 0.0);
  light += uRimColor * rim * rim * rim;
  vec4 painted = texture(uSurface, vUv);
  vec3 surface = vColor.rgb * painted.rgb;
  // Where the painted surface's alpha falls below 1 it glows in its own colour (lit strips).
  vec3 glow = painted.rgb * (1.0 - painted.a) * 1.6;
  vec3 colour = ToneMap((surface * light + vEmission.rgb + glow) * uExposure);
  colour = mix(colour, vec3(1.0), vEmission.w);
  fragColor = vec4(mix(colour, vFog.rgb, vFog.w), vColor.a);
}
)";

}  // namespace

bool MeshShader::Build(MeshInstances::Submission submission, std::string& error) {
  // The declarations go first because GLSL needs a type or function declared before its use, and
  // kVertex calls ThisInstance().
  const std::string vertex = MeshInstances::ShaderDeclarations(submission) + kVertex;
  if (!program_.Build(vertex.c_str(), kFragment, "aNormal", error)) return false;
  const ShaderProgram& p = program_;
  // Locations exist only once the program is linked, so these lookups follow Build. GL gives -1
  // for a uniform the program does not have and ignores values set at -1, which is how
  // instanceBase stays harmless when instanced.
  u_.instanceBase = MeshInstances::Attach(p);
  u_.viewProjection = p.Uniform("uViewProjection");
  u_.shadowMatrix = p.Uniform("uShadowMatrix");
  u_.boxUv = p.Uniform("uBoxUv");
  u_.repeat = p.Uniform("uRepeat");
  u_.surface = p.Uniform("uSurface");
  u_.shadowMap = p.Uniform("uShadowMap");
  u_.shadows = p.Uniform("uShadows");
  u_.shadowArea = p.Uniform("uShadowArea");
  u_.sunDirection = p.Uniform("uSunDirection");
  u_.sunColor = p.Uniform("uSunColor");
  u_.skyAmbient = p.Uniform("uSkyAmbient");
  u_.groundAmbient = p.Uniform("uGroundAmbient");
  u_.rimColor = p.Uniform("uRimColor");
  u_.pointCount = p.Uniform("uPointCount");
  // The bare name of an array gives the location of its first element, from which Begin fills the
  // whole array in one call.
  u_.pointPosition = p.Uniform("uPointPosition");
  u_.pointColor = p.Uniform("uPointColor");
  u_.pointRange = p.Uniform("uPointRange");
  u_.camera = p.Uniform("uCamera");
  u_.fog = p.Uniform("uFog");
  u_.exposure = p.Uniform("uExposure");
  return true;
}

void MeshShader::Begin(const Mat4& viewProjection, Vec3 eye, const SceneLighting& l, const Mat4& shadowMatrix,
                       GLuint shadowMap, bool shadows, float shadowArea) {
  // The glUniform calls write to the program in use, so this has to precede them.
  program_.Use();
  glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniformMatrix4fv(u_.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
  // Samplers take texture unit numbers, not texture names: 0 is where Draw binds surfaces, 1 where
  // the shadow map is bound below. The two must differ, as GL refuses to draw with samplers of
  // different types on one unit.
  glUniform1i(u_.surface, 0);
  glUniform1i(u_.shadowMap, 1);
  glUniform1i(u_.shadows, shadows ? 1 : 0);
  glUniform1f(u_.shadowArea, shadowArea);
  glUniform3fv(u_.sunDirection, 1, glm::value_ptr(l.sunDirection));
  glUniform3fv(u_.sunColor, 1, glm::value_ptr(l.sunColor));
  glUniform3fv(u_.skyAmbient, 1, glm::value_ptr(l.skyAmbient));
  glUniform3fv(u_.groundAmbient, 1, glm::value_ptr(l.groundAmbient));
  glUniform3fv(u_.rimColor, 1, glm::value_ptr(l.rimColor));
  glUniform1i(u_.pointCount, l.pointCount);
  // All the slots are sent whatever pointCount is; the shader's loop stops at uPointCount. The
  // shader writes its array sizes and loop bound as a literal 3, so a change to kMaxPoints has to
  // be made there too.
  glUniform4fv(u_.pointPosition, SceneLighting::kMaxPoints, glm::value_ptr(l.pointPosition[0]));
  glUniform3fv(u_.pointColor, SceneLighting::kMaxPoints, glm::value_ptr(l.pointColor[0]));
  glUniform1fv(u_.pointRange, SceneLighting::kMaxPoints, l.pointRange.data());
  glUniform3fv(u_.camera, 1, glm::value_ptr(eye));
  // The shader divides by the difference of these two, so they must not be equal.
  glUniform2f(u_.fog, kFogStart, kFogEnd);
  glUniform1f(u_.exposure, l.exposure);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap);
  // Back to unit 0, or the surface textures bound in Draw would replace the shadow map on unit 1.
  glActiveTexture(GL_TEXTURE0);
}

void MeshShader::SetShadows(bool shadows) {
  program_.Use();
  // The value stays with the program, so it holds for later Draw calls until it is set again.
  glUniform1i(u_.shadows, shadows ? 1 : 0);
}

void MeshShader::Draw(const std::vector<DrawList::Batch>& batches, MeshInstances& instances,
                      const PrimitiveMeshes& meshes, const TextureArt& art) {
  program_.Use();
  // The starting value is only a placeholder: `first` forces a bind even when the first batch is
  // Plain, since another texture may be bound on the unit.
  SurfaceArt bound = SurfaceArt::Plain;
  bool first = true;
  for (const DrawList::Batch& batch : batches) {
    // Batches come sorted by surface: each texture is bound once.
    if (first || batch.art != bound) {
      glBindTexture(GL_TEXTURE_2D, art.texture(batch.art));
      // The repeat length belongs to the surface, so it changes together with the texture.
      glUniform1f(u_.repeat, TextureArt::MetresPerRepeat(batch.art));
      bound = batch.art;
      first = false;
    }
    // Only these shapes have flat, axis-aligned faces that the shader can map from position and
    // normal; the others use the mesh's own coordinates.
    const bool box = batch.shape == PrimitiveShape::Cube || batch.shape == PrimitiveShape::Plane;
    glUniform1i(u_.boxUv, box ? 1 : 0);
    instances.Draw(meshes, batch, u_.instanceBase);
  }
}

}  // namespace gl
