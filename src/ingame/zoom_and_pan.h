#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/input.h"

/// Lets the player zoom a board with two fingers or the wheel, and move it with one finger. It sits on the board's
/// container: a pinch scales that about its own origin, the wheel about the point under the pointer.
class ZoomAndPan : public Component {
protected:
    /// Runs in every frame of a pinch, and whenever a drag moves the board.
    virtual void _onGesture() = 0;

private:
    static constexpr float _iPanActivationTolerance = 0.6f; ///< Units of travel before a drag moves the board.
    static constexpr float _iZoomSpeed = 0.005f;            ///< Scale for each pixel that the fingers spread.
    static constexpr float _iMaxZoom = 1.75f;

    [[gnu::hot]] void update() override;
    void _pinch(const Touch& first, const Touch& second);
    /// Scales by `spread` pixels of pinch, within the limits, keeping the world point `about` where it is.
    void _zoom(float spread, std::optional<Vec2> about);
    void _pan(const Touch& touch);

    bool _bPinchActive = false; ///< After a pinch nothing pans until every finger has been lifted.
    float _iPanActivationAccumulator = 0;
};
