/*
 * Turns touches and the wheel into changes of the container's scale and position. Each frame, two
 * fingers zoom, a lone finger pans unless a pinch came before it, and the wheel zooms as well.
 * Zooming keeps within the current board's fitted scale and a fixed maximum, and both kinds of
 * movement report through `_onGesture`.
 */
#include "ingame/zoom_and_pan.h"

#include "engine/world.h"
#include "ingame/board_game.h"

void ZoomAndPan::update() {
    const Input& input = world().input;
    const std::vector<Touch>& touches = input.touches();
    if (touches.size() == 2)
        _pinch(touches[0], touches[1]);
    else if (touches.size() == 1 && !_bPinchActive)
        _pan(touches[0]);
    else if (touches.empty())
        _bPinchActive = false;

    if (const float spread = input.wheelSpread(); spread != 0)
        _zoom(spread, world().camera.toWorld(input.wheelPosition()));
}

void ZoomAndPan::_pinch(const Touch& first, const Touch& second) {
    _bPinchActive = true;
    // Taking off each finger's delta gives the previous distance: fingers that go from 200 to 260
    // pixels apart give a spread of 60.
    const float before = glm::distance(first.position - first.delta, second.position - second.delta);
    _zoom(glm::distance(first.position, second.position) - before, std::nullopt);
}

void ZoomAndPan::_zoom(float spread, std::optional<Vec2> about) {
    _onGesture();
    const float before = object().scale().x;
    const float wanted = before + spread * _iZoomSpeed;
    debugLog("{}", wanted);
    // 100 pixels add 0.5, so 1 becomes 1.5; another 100 would give 2 and stop at 1.75.
    const float after = std::min(std::max(wanted, BoardGame::s_oCurrent->getStartBoardScale()), _iMaxZoom);
    object().setScale({after, after, object().scale().z});

    // The board's point under `about` grows away from it, or shrinks towards it, by the same ratio as the board.
    if (about && after != before) {
        const Vec3 origin = object().worldPosition();
        // Going from scale 1 to 1.5 about x = 2, an origin at 5 moves to 2 + 3 * 1.5 = 6.5.
        const Vec2 moved = *about + (Vec2(origin) - *about) * (after / before);
        object().setWorldPosition({moved, origin.z});
    }
}

void ZoomAndPan::_pan(const Touch& touch) {
    // The next drag has to pass the tolerance afresh.
    if (touch.phase == Touch::Phase::Ended)
        _iPanActivationAccumulator = 0;
    if (touch.phase != Touch::Phase::Moved)
        return;

    const Camera& camera = world().camera;
    const Vec2 delta = camera.toWorld(touch.position) - camera.toWorld(touch.position - touch.delta);
    // Adds up the path, not the net distance, so going to and fro counts too. Travel before the
    // tolerance is passed is not made up afterwards.
    _iPanActivationAccumulator += glm::length(delta);
    if (_iPanActivationAccumulator > _iPanActivationTolerance) {
        _onGesture();
        object().setWorldPosition(object().worldPosition() + Vec3(delta, 0));
    }
}
