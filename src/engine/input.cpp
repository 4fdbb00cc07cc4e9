#include "engine/input.h"

#include <algorithm>

void Input::beginFrame(const std::function<bool(Vec2)>& isShielded) {
    _age();
    while (!_queue.empty() && _apply(_queue.front(), isShielded))
        _queue.pop_front();

    _touches.clear();
    for (Finger& finger : _fingers) {
        if (finger.end && finger.phase == Touch::Phase::Stationary)
            finger.phase = *finger.end;
        if (!finger.isShielded)
            _touches.push_back(static_cast<const Touch&>(finger));
    }
}

std::optional<Vec2> Input::pointer() const {
    const auto primary = std::ranges::find_if(_fingers, [](const Finger& f) { return f.isPrimary && !f.end; });
    return primary == _fingers.end() ? std::nullopt : std::optional(primary->position);
}

bool Input::isIdle() const {
    return _queue.empty() &&
           std::ranges::all_of(_fingers, [](const Finger& finger) { return finger.phase == finger.end; });
}

void Input::_age() {
    std::erase_if(_fingers, [](const Finger& finger) { return finger.phase == finger.end; });
    for (Finger& finger : _fingers) {
        finger.phase = Touch::Phase::Stationary;
        finger.delta = {};
    }
    _pointerEvents.clear();
    _wheelSpread = 0;
    _backPressed = false;
}

bool Input::_apply(const Event& event, const std::function<bool(Vec2)>& isShielded) {
    const auto finger = std::ranges::find(_fingers, event.id, &Finger::id);
    const bool isKnown = finger != _fingers.end();

    switch (event.kind) {
    case Event::Kind::Touch:
        // A finger that is still leaving would count twice, and two fingers are a pinch.
        if (std::ranges::any_of(_fingers, [](const Finger& f) { return f.end.has_value(); }) &&
            (!isKnown || finger->end))
            return false;
        if (!isKnown) {
            const bool isPrimary = _fingers.empty();
            _fingers.push_back({{event.id, event.position}, isPrimary, isShielded(event.position)});
            if (isPrimary)
                _pointerEvents.push_back({PointerEvent::Kind::Down, event.position});
        } else if (event.position != finger->position) {
            if (finger->phase != Touch::Phase::Began) {
                finger->phase = Touch::Phase::Moved;
                finger->delta += event.position - finger->position;
            }
            finger->position = event.position;
        }
        break;
    case Event::Kind::Lift:
    case Event::Kind::Cancel:
        if (isKnown && !finger->end)
            _end(*finger, event.kind == Event::Kind::Lift ? Touch::Phase::Ended : Touch::Phase::Canceled);
        break;
    case Event::Kind::Wheel:
        if (!isShielded(event.position)) {
            _wheelSpread += event.spread;
            _wheelPosition = event.position;
        }
        break;
    case Event::Kind::Back:
        _backPressed = true;
        break;
    }
    return true;
}

void Input::_end(Finger& finger, Touch::Phase phase) {
    finger.end = phase;
    if (finger.isPrimary)
        _pointerEvents.push_back(
            {phase == Touch::Phase::Ended ? PointerEvent::Kind::Up : PointerEvent::Kind::Cancel, finger.position});
}
