#pragma once
#include "engine/core/Math.h"

namespace ws {
class Object;
}

namespace ws::ui {

class RectTransform;

// Converts a screen point (pixels, origin bottom-left) into the local
// coordinates of `rect`: canvas units relative to its pivot. A point outside
// the element's rectangle converts as well (a joystick finger past the pad's
// rim). Returns false, leaving `localPoint` as it was, when the point is off
// the screen or not finite, the element is outside any canvas, or its
// rectangle is degenerate (no width, no height or a zero scale).
//
// `camera` is the camera that saw the press. Screen-space canvases, the only
// kind there is, have none: pass null; it is not used.
bool screenPointToLocalPoint(const RectTransform& rect, Vec2 screenPoint, const Object* camera, Vec2& localPoint);
inline bool screenPointToLocalPoint(const RectTransform& rect, Vec2 screenPoint, Vec2& localPoint) {
    return screenPointToLocalPoint(rect, screenPoint, nullptr, localPoint);
}

}  // namespace ws::ui
