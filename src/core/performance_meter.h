#pragma once

#include "engine/object.h"

/// An overlay for tuning: the frame rate, the heap, and how many things of each kind are loaded. It counts and
/// redraws in every frame. The CMake option TOVALY_PERFORMANCE_OVERLAY puts it on the root object.
class CPerformanceMeter : public Component {
public:
    static void build(Object& overlay);

private:
    [[gnu::hot]] void update() override;
    /// Writes a label whose upper left corner is at a screen pixel.
    void _write(std::string_view label, std::string words, Vec2 corner, int fontPixels) const;

    float deltaTime = 0; ///< Seconds, smoothed.
};
