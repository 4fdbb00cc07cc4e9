#pragma once

#include "engine/geometry.h"

/// An orthographic view of the world. Screen points are pixels from the upper left, y down; in the world y is up.
struct Camera {
    Vec2 screenSize{};
    Vec2 centre{4, 3};
    float halfHeight = 3; ///< Units.

    bool operator==(const Camera&) const = default;

    float pixelsPerUnit() const { return screenSize.y / (2 * halfHeight); }

    /// False on the bars around a picture that does not fill its window.
    bool isOnScreen(Vec2 pixel) const { return Box{{}, screenSize}.contains(pixel); }

    Vec2 toScreen(Vec2 point) const { return screenSize / 2.0f + (point - centre) * Vec2(1, -1) * pixelsPerUnit(); }
    Box toScreen(const Box& box) const { return Box::around(toScreen(box.centre()), box.size() * pixelsPerUnit()); }
    Vec2 toWorld(Vec2 pixel) const { return centre + (pixel - screenSize / 2.0f) * Vec2(1, -1) / pixelsPerUnit(); }
};
