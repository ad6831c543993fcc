#include "viewer/shadow_pass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace gl {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightMatrix;
void main() {
  gl_Position = uLightMatrix * (ThisInstance().model * vec4(aPosition, 1.0));
}
)";

constexpr const char* kFragment = R"(
void main() {}
)";

// How far up the sun's eye sits from the square's middle, and its depth range.
constexpr float kSunDistance = 80.0f;
constexpr float kDepthRange = 160.0f;

}  // namespace

ShadowPass::~ShadowPass() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (depth_) glDeleteTextures(1, &depth_);
}

bool ShadowPass::Build(MeshInstances::Submission submission, std::string& error) {
  const std::string vertex = MeshInstances::ShaderDeclarations(submission) + kVertex;
  if (!program_.Build(vertex.c_str(), kFragment, "aNormal", error)) return false;
  lightMatrix_ = program_.Uniform("uLightMatrix");
  instanceBase_ = MeshInstances::Attach(program_);

  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kMapSize, kMapSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Filtered comparisons: each lookup already blends four texels' verdicts.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    error = "the shadow map's framebuffer is incomplete";
    return false;
  }
  return true;
}

std::uint32_t ShadowPass::CastersInMap(const DrawList& list, const DrawList::Batch& batch, const Mat4& light) {
  const float shapeRadius = PrimitiveMeshes::BoundingRadius(batch.shape);
  for (std::uint32_t i = batch.count; i-- > 0;) {
    const float* m = list.instances()[batch.first + i].model;
    const float scale = std::max({glm::length(Vec3(m[0], m[1], m[2])), glm::length(Vec3(m[4], m[5], m[6])),
                                  glm::length(Vec3(m[8], m[9], m[10]))});
    const float r = shapeRadius * scale;
    // The sun's view is orthographic: clip space is the square and its depth, w = 1.
    const Vec4 p = light * Vec4(m[12], m[13], m[14], 1.0f);
    const float across = 1 + r / kHalfWidth, deep = 1 + 2 * r / kDepthRange;
    if (std::fabs(p.x) <= across && std::fabs(p.y) <= across && std::fabs(p.z) <= deep) return i + 1;
  }
  return 0;
}

int ShadowPass::TexelsFor(float renderScale) {
  return std::clamp(static_cast<int>(std::lround(kMapSize * renderScale)), kMapSize / 2, kMapSize);
}

Mat4 ShadowPass::SunMatrix(Vec3 eye, Vec3 forward, Vec3 towardsSun, int texels) {
  Vec3 ahead{forward.x, 0, forward.z};
  ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : Vec3{0, 0, 1};
  Vec3 middle = Vec3{eye.x, 0, eye.z} + ahead * kAhead;
  const Vec3 sun = glm::normalize(towardsSun);
  const Vec3 up = std::fabs(sun.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
  Mat4 view = glm::lookAt(middle + sun * kSunDistance, middle, up);
  // Whole texels only: the map moves with the camera without its edges crawling.
  const float texel = 2 * kHalfWidth / static_cast<float>(texels);
  const Vec4 origin = view * Vec4(0, 0, 0, 1);
  const Vec3 snap{std::round(origin.x / texel) * texel - origin.x, std::round(origin.y / texel) * texel - origin.y, 0};
  view = glm::translate(Mat4(1.0f), snap) * view;
  const Mat4 projection = glm::ortho(-kHalfWidth, kHalfWidth, -kHalfWidth, kHalfWidth, 1.0f, kDepthRange);
  return projection * view;
}

void ShadowPass::Render(const DrawList& list, MeshInstances& instances, const PrimitiveMeshes& meshes, Vec3 eye,
                        Vec3 forward, Vec3 towardsSun, float renderScale) {
  texels_ = TexelsFor(renderScale);
  const Mat4 light = SunMatrix(eye, forward, towardsSun, texels_);
  // Clip space [-1, 1] to texture space [0, 1].
  const Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
  shadowMatrix_ = bias * light;

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, texels_, texels_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Only the square drawn is cleared; the mesh shader reads nothing outside it.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, texels_, texels_);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  // The sun's view does not mirror as the camera's does, so the culling that keeps the
  // camera's outsides keeps the casters' far sides here: the usual cure for lit faces
  // shadowing themselves, with a little push back for what is left.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  program_.Use();
  glUniformMatrix4fv(lightMatrix_, 1, GL_FALSE, glm::value_ptr(light));
  for (const DrawList::Batch& batch : list.opaque()) {
    if (!batch.castsShadow) continue;
    // Near to far within the batch: up to the farthest that lies in the sun's square.
    DrawList::Batch casting = batch;
    casting.count = CastersInMap(list, batch, light);
    // A texel of the map is a few centimetres: the coarse shapes cast the same shadow.
    if (casting.detail == PrimitiveMeshes::Detail::Full) casting.detail = PrimitiveMeshes::Detail::Coarse;
    if (casting.count > 0) instances.Draw(meshes, casting, instanceBase_);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace gl
