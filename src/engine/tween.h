#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/easing.h"
#include "engine/geometry.h"
#include "engine/handle.h"

class Object;

/// One animation of one object. It stands still while the object is inactive, and dies with it.
class Tween {
public:
    /// A tween that begins replaces a running one of its kind on its object. Value tweens never replace each other.
    enum class Kind { Move, Scale, Rotate, Fade, Value };

    /// Sets the animated property for a share of the way; a share of 1 gives the final value exactly.
    using Step = std::function<void(float)>;
    /// Reads the start value, once the delay is over.
    using Begin = std::function<Step()>;

    Tween(Object& target, Kind kind, float seconds, Begin begin);

    Tween& delay(float seconds);
    /// The default is `easeOutExpo`.
    Tween& ease(Easing easing);
    /// Runs on while a cover stands the game still (`World::coverGame`), for what is not part of the game behind it,
    /// such as the change from one scene to the next.
    Tween& evenWhenCovered();
    Tween& then(Action onComplete);

    template <class Owner, class Function>
    Tween& then(Owner* owner, Function function) {
        return then({owner, function});
    }

private:
    friend class Tweens;

    bool _isRunning() const { return _step && !_isOver; }
    bool _canAdvance() const;
    void _show();

    Handle<Object> _target;
    Kind _kind;
    double _duration;
    double _time = 0; ///< Negative while the delay lasts.
    Easing _easing = easeOutExpo;
    Begin _begin;
    Step _step;
    Action _onComplete;
    bool _isOver = false;
    bool _runsWhenCovered = false;
};

/// All the tweens of a world, advanced in the order in which they were made.
class Tweens {
public:
    Tween& add(Tween tween);
    /// Ends the object's tweens where they are, the waiting ones too, without their completion.
    void stop(const Object& target);
    /// `seconds` of game time; `secondsWhenCovered` for the tweens that run on while the game is covered.
    [[gnu::hot]] void advance(float seconds, float secondsWhenCovered);
    std::size_t count() const { return _tweens.size(); }

private:
    std::vector<std::unique_ptr<Tween>> _tweens;
};

/// The animations that an object can play. Times are seconds of scaled time.
class Animator {
public:
    explicit Animator(Object& target) : _target(target) {}

    Tween& moveTo(Vec3 localPosition, float seconds);
    Tween& moveYTo(float localY, float seconds);
    Tween& moveToWorld(Vec3 point, float seconds);
    Tween& scaleTo(Vec3 scale, float seconds);
    Tween& scaleXTo(float scale, float seconds);
    Tween& rotateTo(float degrees, float seconds);
    /// Fades the object with everything below it.
    Tween& fadeTo(float alpha, float seconds);
    Tween& value(float from, float to, float seconds, Callback<float> onUpdate);
    /// Changes nothing, and completes.
    Tween& wait(float seconds) { return value(0, 0, seconds, {}); }
    void stop();

private:
    Object& _target;
};

inline Animator tween(Object& target) {
    return Animator(target);
}
