/*
 * Moves properties of objects to given values over time. An `Animator` call adds a tween to the
 * world's list, and the caller may then set delay, easing and completion on the reference it gets.
 * `Tweens::advance` does the rest once a frame: it adds time, begins tweens whose delay is over,
 * shows the new values and drops what has ended.
 */
#include "engine/tween.h"

#include <functional>

#include "engine/world.h"

namespace {

/// Eighteen frames of 1/60 s are 0.3 s, whichever way the sum happens to round.
constexpr double TIME_TOLERANCE = 1e-5;

template <class T>
T blend(T from, T to, float share) {
    // Spelled out for 1 because the sum can round away from the goal: from 1e8 to 1 it gives 0 in
    // float.
    return share == 1 ? to : from + (to - from) * share;
}

/// Animates what `read` reads of `target` and `write` sets, from where it is when the tween begins.
template <class T, class Read, class Write>
Tween& animate(Object& target, Tween::Kind kind, T to, float seconds, Read read, Write write) {
    // The outer function reads the start value only when called, after any delay. It holds a bare
    // pointer, so it may run only once `_canAdvance` has found the target alive.
    return world().tweens.add({target, kind, seconds, [target = &target, to, read, write] {
                                   return [=, from = std::invoke(read, *target)](float share) {
                                       std::invoke(write, *target, blend(from, to, share));
                                   };
                               }});
}

} // namespace

Tween::Tween(Object& target, Kind kind, float seconds, Begin begin)
    : _target(&target), _kind(kind), _duration(seconds), _begin(std::move(begin)) {}

Tween& Tween::delay(float seconds) {
    // A delay of 0.05 with frames of 0.04 goes -0.05, -0.01, 0.03, so the animation begins 0.03 in
    // and loses no time. A second call replaces the first.
    _time = -seconds;
    return *this;
}

Tween& Tween::ease(Easing easing) {
    _easing = easing;
    return *this;
}

Tween& Tween::evenWhenCovered() {
    _runsWhenCovered = true;
    return *this;
}

Tween& Tween::then(Action onComplete) {
    _onComplete = std::move(onComplete);
    return *this;
}

bool Tween::_canAdvance() const {
    return !_isOver && _target && _target->isActiveInTree();
}

void Tween::_show() {
    _isOver = _time >= _duration - TIME_TOLERANCE;
    // Kept aside because the step may run a callback that stops this tween, which sets `_isOver`
    // but is no completion. A duration of 0 is over at once, so the division below never meets it.
    const bool completes = _isOver;
    _step(completes ? 1 : _easing(static_cast<float>(std::max(_time, 0.0) / _duration)));
    if (completes)
        _onComplete();
}

Tween& Tweens::add(Tween tween) {
    // Held by pointer, so that the reference survives growth of the list. It is good until
    // `advance` drops the tween.
    return *_tweens.emplace_back(std::make_unique<Tween>(std::move(tween)));
}

// Only marks them, since a callback may call this while `advance` walks the list.
void Tweens::stop(const Object& target) {
    for (const auto& tween : _tweens)
        if (tween->_target == &target)
            tween->_isOver = true;
}

void Tweens::advance(float seconds, float secondsWhenCovered) {
    // Callbacks append to the list as it is walked; what they add waits for the next frame.
    const std::size_t due = _tweens.size();
    const auto timeOf = [&](const Tween& tween) { return tween._runsWhenCovered ? secondsWhenCovered : seconds; };

    // Running tweens go first, so that one that ends in this frame completes before its successor replaces it.
    for (std::size_t i = 0; i < due; ++i) {
        Tween& tween = *_tweens[i];
        if (timeOf(tween) <= 0 || !tween._canAdvance())
            continue;
        // Waiting tweens gather time here too, but are first shown in the second loop.
        tween._time += timeOf(tween);
        if (tween._isRunning())
            tween._show();
    }
    for (std::size_t i = 0; i < due; ++i) {
        Tween& tween = *_tweens[i];
        if (timeOf(tween) <= 0 || !tween._canAdvance() || tween._isRunning() || tween._time < -TIME_TOLERANCE)
            continue;
        // The replaced tween ends without its completion. Of two that begin in the same frame, the
        // later starts from where the earlier one's first step left the object.
        if (tween._kind != Tween::Kind::Value)
            for (const auto& other : _tweens)
                if (other->_isRunning() && other->_kind == tween._kind && other->_target.get() == tween._target.get())
                    other->_isOver = true;
        tween._step = tween._begin();
        tween._show();
    }
    std::erase_if(_tweens, [](const auto& tween) { return tween->_isOver || !tween->_target; });
}

Tween& Animator::moveTo(Vec3 localPosition, float seconds) {
    return animate(_target, Tween::Kind::Move, localPosition, seconds, &Object::position, &Object::setPosition);
}

Tween& Animator::moveYTo(float localY, float seconds) {
    return animate(
        _target, Tween::Kind::Move, localY, seconds, [](const Object& object) { return object.position().y; },
        [](Object& object, float y) {
            // x and z are read afresh at each step, so other code may change them meanwhile. Being
            // a `Move`, this still replaces a running `moveTo`.
            object.setPosition({object.position().x, y, object.position().z});
        });
}

Tween& Animator::moveToWorld(Vec3 point, float seconds) {
    // Blends world points, so a parent that moves meanwhile does not shift the goal. `&_target` is
    // the object's address, not the animator's, which may be gone by then.
    return world().tweens.add({_target, Tween::Kind::Move, seconds, [target = &_target, point] {
                                   return [=, from = target->worldPosition()](float share) {
                                       target->setWorldPosition(blend(from, point, share));
                                   };
                               }});
}

Tween& Animator::scaleTo(Vec3 scale, float seconds) {
    return animate(_target, Tween::Kind::Scale, scale, seconds, &Object::scale, &Object::setScale);
}

Tween& Animator::scaleXTo(float scale, float seconds) {
    return animate(
        _target, Tween::Kind::Scale, scale, seconds, [](const Object& object) { return object.scale().x; },
        [](Object& object, float x) {
            object.setScale({x, object.scale().y, object.scale().z});
        });
}

Tween& Animator::rotateTo(float degrees, float seconds) {
    return animate(_target, Tween::Kind::Rotate, degrees, seconds, &Object::angle, &Object::setAngle);
}

Tween& Animator::fadeTo(float alpha, float seconds) {
    return animate(_target, Tween::Kind::Fade, alpha, seconds, &Object::alpha, &Object::setAlpha);
}

Tween& Animator::value(float from, float to, float seconds, Callback<float> onUpdate) {
    return world().tweens.add(
        {_target, Tween::Kind::Value, seconds, [=] { return [=](float share) { onUpdate(blend(from, to, share)); }; }});
}

void Animator::stop() {
    // Reaches every tween on the object, whichever animator made it.
    world().tweens.stop(_target);
}
