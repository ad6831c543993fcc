#pragma once
// One promoted app: its video, its relative chance of being shown and its store links.
#include <string>

#include "platform/fields.h"

namespace gl {

struct VideoAndUrl {
  std::string name;
  std::string videoClip;  // the clip's name; empty when missing
  float weight = 1.0f;
  std::string iosUrl;
  std::string androidUrl;

  // The link of the platform this build is for (Android).
  const std::string& url() const { return androidUrl; }

  void Fields(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "videoClip", videoClip);
    Field(v, "weight", weight);
    Field(v, "iosUrl", iosUrl);
    Field(v, "androidUrl", androidUrl);
  }
};

}  // namespace gl
