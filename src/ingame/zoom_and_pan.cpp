#include "ingame/zoom_and_pan.h"

#include "engine/world.h"
#include "ingame/board_game.h"

void ZoomAndPan::update() {
    const std::vector<Touch>& touches = world().input.touches();
    if (touches.size() == 2)
        _pinch(touches[0], touches[1]);
    else if (touches.size() == 1 && !_bPinchActive)
        _pan(touches[0]);
    else if (touches.empty())
        _bPinchActive = false;

    if (const float spread = world().input.wheelSpread(); spread != 0)
        _zoom(spread);
}

void ZoomAndPan::_pinch(const Touch& first, const Touch& second) {
    _bPinchActive = true;
    const float before = glm::distance(first.position - first.delta, second.position - second.delta);
    _zoom(glm::distance(first.position, second.position) - before);
}

void ZoomAndPan::_zoom(float spread) {
    _onGesture();
    Vec3& scale = object().scale;
    const float wanted = scale.x + spread * _iZoomSpeed;
    debugLog("{}", wanted);
    scale.x = scale.y = std::min(std::max(wanted, BoardGame::s_oCurrent->getStartBoardScale()), _iMaxZoom);
}

void ZoomAndPan::_pan(const Touch& touch) {
    if (touch.phase == Touch::Phase::Ended)
        _iPanActivationAccumulator = 0;
    if (touch.phase != Touch::Phase::Moved)
        return;

    const Camera& camera = world().camera;
    const Vec2 delta = camera.toWorld(touch.position) - camera.toWorld(touch.position - touch.delta);
    _iPanActivationAccumulator += glm::length(delta);
    if (_iPanActivationAccumulator > _iPanActivationTolerance) {
        _onGesture();
        object().setWorldPosition(object().worldPosition() + Vec3(delta, 0));
    }
}
