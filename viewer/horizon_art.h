#pragma once
// The far edge of each world, painted over the sky behind everything: a city's skyline, the
// meadow's rolling hills, the canyon's mesas, snowy peaks, a night skyline with lit windows.
// Two layers, the farther paler, laid out by the direction the camera looks, so the skyline
// turns with the track. Which edge a scene has comes from its render settings' theme.
#include <string_view>

#include "platform/math.h"
#include "viewer/sprite_batch.h"
#include "viewer/uv_rect.h"

namespace gl {

enum class HorizonKind { None, City, Hills, Mesas, Peaks, NightCity };

HorizonKind HorizonFor(std::string_view theme);

struct HorizonView {
  Vec2 screen;
  float horizonY = 0;        // the horizon's height on the screen, in pixels from the bottom
  float yaw = 0;             // where the camera looks, radians about the vertical
  float pixelsPerRadian = 1;
};

// The silhouette's height above the horizon for a direction, as a share of the screen's
// height (0 to about 0.07); layer 0 is the far one.
float HorizonHeight(HorizonKind kind, int layer, float direction);

// Adds the two layers to `batch` (begun in screen pixels with the atlas), in colours between
// the sky at the horizon and its fog.
void PaintHorizon(SpriteBatch& batch, const UvRect& solid, HorizonKind kind, const HorizonView& view, Color horizon,
                  Color fog);

}  // namespace gl
