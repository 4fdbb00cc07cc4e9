/*
 * Turns device events, which may come at any time, into one consistent state per frame. The device
 * calls stamp events and queue them, merging or refusing some; `beginFrame` ages the last frame's
 * state, takes events from the front until one has to wait, and then publishes the touches.
 * `_down` and `_refused` follow the device, while `_fingers` and `_forgotten` follow what has been
 * taken from the queue so far.
 */
#include "engine/input.h"

#include <algorithm>

namespace {

bool has(const std::vector<FingerId>& fingers, FingerId id) {
    return std::ranges::find(fingers, id) != fingers.end();
}

/// Removes the finger, and tells whether it was there.
bool take(std::vector<FingerId>& fingers, FingerId id) {
    return std::erase(fingers, id) != 0;
}

} // namespace

void Input::touch(FingerId id, Vec2 position) {
    if (!has(_down, id)) {
        _down.push_back(id);
        // A refused finger still counts as down, so its later moves are not mistaken for a new
        // press.
        if (_isFull())
            _refused.push_back(id);
        else
            _queue.push_back({Event::Kind::Press, id, position, 0, _time});
        return;
    }
    if (has(_refused, id))
        return;
    // The moves of a finger since the last press or lift of any finger add up to its last one.
    for (auto event = _queue.rbegin(); event != _queue.rend() && event->kind == Event::Kind::Move; ++event)
        if (event->id == id) {
            event->position = position;
            return;
        }
    // Past the bound a move can wait for the next one, or for the lift, which takes the finger from where it was.
    if (!_isFull())
        _queue.push_back({Event::Kind::Move, id, position, 0, _time});
}

void Input::_leave(FingerId id, Event::Kind kind) {
    // Lifts ignore the bound of the queue, since a finger whose press was queued would otherwise
    // stay down. An unknown or refused finger queues nothing.
    if (take(_down, id) && !take(_refused, id))
        _queue.push_back({kind, id, {}, 0, _time});
}

void Input::wheel(Vec2 position, float spread) {
    // The merged event keeps its first time: turns of 10 and then 5 at one spot become a single
    // 15, as old as the 10.
    if (!_queue.empty() && _queue.back().kind == Event::Kind::Wheel && _queue.back().position == position)
        _queue.back().spread += spread;
    else if (!_isFull())
        _queue.push_back({Event::Kind::Wheel, 0, position, spread, _time});
}

void Input::pressBack() {
    if ((_queue.empty() || _queue.back().kind != Event::Kind::Back) && !_isFull())
        _queue.push_back({Event::Kind::Back, 0, {}, 0, _time});
}

void Input::beginFrame(float seconds, const std::function<bool(Vec2)>& isShielded) {
    _age();
    while (!_queue.empty() && (_letsGo(_queue.front()) || _apply(_queue.front(), isShielded)))
        _queue.pop_front();
    // Advanced only after the queue is read: an event that comes after this call has waited 0 at
    // the next one, however long the frame was.
    _time += seconds;

    _touches.clear();
    for (Finger& finger : _fingers) {
        // A tap within one frame shows as Began now and as Ended in the next frame; `_age` removes
        // it in the one after, and only then can another press come in.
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
    return _queue.empty() && _down.empty() &&
           std::ranges::all_of(_fingers, [](const Finger& finger) { return finger.phase == finger.end; });
}

void Input::_age() {
    // An empty `end` equals no phase, so only fingers whose end has already been shown are
    // dropped.
    std::erase_if(_fingers, [](const Finger& finger) { return finger.phase == finger.end; });
    for (Finger& finger : _fingers) {
        finger.phase = Touch::Phase::Stationary;
        finger.delta = {};
    }
    _pointerEvents.clear();
    _wheelSpread = 0;
    _backPressed = false;
}

bool Input::_letsGo(const Event& event) {
    switch (event.kind) {
    case Event::Kind::Press:
        if (_time - event.time <= MAX_WAIT)
            return false;
        _forgotten.push_back(event.id);
        return true;
    case Event::Kind::Move:
        return has(_forgotten, event.id);
    case Event::Kind::Lift:
    case Event::Kind::Cancel:
        return take(_forgotten, event.id);
    case Event::Kind::Wheel:
    case Event::Kind::Back:
        return _time - event.time > MAX_WAIT;
    }
    return false;
}

bool Input::_apply(const Event& event, const std::function<bool(Vec2)>& isShielded) {
    const auto finger = std::ranges::find(_fingers, event.id, &Finger::id);
    const bool isKnown = finger != _fingers.end();

    switch (event.kind) {
    case Event::Kind::Press: {
        // A finger that is still leaving would count twice, and two fingers are a pinch.
        if (std::ranges::any_of(_fingers, [](const Finger& f) { return f.end.has_value(); }))
            return false;
        const bool isPrimary = _fingers.empty();
        // The shield is tested at the press alone: a drag that starts on a panel stays out of
        // `touches` even after it leaves the panel.
        _fingers.push_back({{event.id, event.position}, isPrimary, isShielded(event.position)});
        if (isPrimary)
            _pointerEvents.push_back({PointerEvent::Kind::Down, event.position});
        break;
    }
    case Event::Kind::Move:
        if (isKnown && event.position != finger->position) {
            // A finger pressed at (10, 10) and moved to (15, 10) in the same frame is Began at
            // (15, 10), with no delta.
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
    // The pointer event goes out at once, while the phase may wait a frame. A lift carries no
    // position, so the finger's last one is used.
    if (finger.isPrimary)
        _pointerEvents.push_back(
            {phase == Touch::Phase::Ended ? PointerEvent::Kind::Up : PointerEvent::Kind::Cancel, finger.position});
}
