/*
 * Lets the scene be drawn at a reduced size into an offscreen texture, then stretched over the
 * screen. Begin readies a target as large as the screen and limits drawing to its lower-left
 * `scene` pixels; Compose then samples just that part. Compose relies on the texture and size left
 * by a Begin that returned true.
 */
#include "viewer/scene_target.h"

#include <glm/gtc/matrix_transform.hpp>

#include "viewer/sprite_batch.h"

namespace gl {

SceneTarget::~SceneTarget() { Release(); }

// Zeroing the names and the size lets this run repeatedly, and makes the next Resize build afresh.
void SceneTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteTextures(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = colour_ = depth_ = 0;
  size_ = {0, 0};
}

bool SceneTarget::Resize(Vec2 screen) {
  // The framebuffer check matters after a Release, when a zero-sized screen would otherwise match
  // the cleared size.
  if (screen == size_ && framebuffer_) return true;
  Release();
  const auto w = static_cast<GLsizei>(screen.x), h = static_cast<GLsizei>(screen.y);
  glGenTextures(1, &colour_);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, and this texture has only level 0.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Release();
    // Never reset here, so after one incomplete framebuffer each later Begin returns false without
    // retrying.
    broken_ = true;
    return false;
  }
  size_ = screen;
  return true;
}

bool SceneTarget::Begin(Vec2 screen, Vec2 scene) {
  if (broken_ || !Resize(screen)) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, static_cast<GLsizei>(scene.x), static_cast<GLsizei>(scene.y));
  glClearColor(0, 0, 0, 1);
  // glClear leaves depth untouched while depth writes are masked off.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return true;
}

void SceneTarget::Compose(SpriteBatch& batch, Vec2 screen, Vec2 scene) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
  // Every pixel of the screen is covered: no clear, no depth, no blending.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  batch.Begin(glm::ortho(0.0f, screen.x, 0.0f, screen.y), colour_, SpriteBatch::TextureKind::Colour);
  // A 1440x810 scene in a 1920x1080 target samples up to 0.75 on both axes.
  batch.Rect({0, 0}, screen, UvRect{{0, 0}, {scene.x / size_.x, scene.y / size_.y}}, Color{1, 1, 1, 1});
  batch.Flush();
  glDepthMask(GL_TRUE);
  // The UI blends over the scene as it does over a scene drawn straight to the screen.
  glEnable(GL_BLEND);
}

}  // namespace gl
