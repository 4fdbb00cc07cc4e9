#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "engine/geometry.h"

using FingerId = std::int64_t;

/// A finger as it is in this frame. Points are screen pixels.
struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };

    FingerId id = 0;
    Vec2 position{};
    Vec2 delta{}; ///< Since the previous frame.
    Phase phase = Phase::Began;
};

/// What the primary pointer did: the finger that came down while no other was on the screen.
struct PointerEvent {
    enum class Kind { Down, Up, Cancel };

    Kind kind;
    Vec2 position;
};

/// Gathers what the fingers, the wheel and the back key do between frames, and presents it one frame at a time.
class Input {
public:
    // From the device, at any time.
    /// A finger goes down, or moves if it is down already.
    void touch(FingerId id, Vec2 position) { _queue.push_back({Event::Kind::Touch, id, position}); }
    void lift(FingerId id) { _queue.push_back({Event::Kind::Lift, id, {}}); }
    /// The system took the finger away: it releases nothing.
    void cancel(FingerId id) { _queue.push_back({Event::Kind::Cancel, id, {}}); }
    /// A turn of the wheel, as the pixels by which a pinch would have spread.
    void wheel(Vec2 position, float spread) { _queue.push_back({Event::Kind::Wheel, 0, position, spread}); }
    void pressBack() { _queue.push_back({Event::Kind::Back, 0, {}}); }

    /// Nothing is queued, and no finger is down or still leaving.
    bool isIdle() const;

    /// Takes in the queue. `isShielded` tells whether a panel lies between a screen point and the board.
    void beginFrame(const std::function<bool(Vec2)>& isShielded);

    // For the game, during a frame.
    /// The fingers that gestures may use, oldest first.
    const std::vector<Touch>& touches() const { return _touches; }
    float wheelSpread() const { return _wheelSpread; }
    /// Where the pointer stood at the last turn of the wheel in this frame.
    Vec2 wheelPosition() const { return _wheelPosition; }
    bool backPressed() const { return _backPressed; }
    const std::vector<PointerEvent>& pointerEvents() const { return _pointerEvents; }
    /// Where the primary pointer is, while it is down.
    std::optional<Vec2> pointer() const;

private:
    struct Event {
        enum class Kind { Touch, Lift, Cancel, Wheel, Back };

        Kind kind;
        FingerId id;
        Vec2 position;
        float spread = 0;
    };

    struct Finger : Touch {
        bool isPrimary = false;
        bool isShielded = false;
        std::optional<Phase> end{}; ///< Set once it has left the screen; reported when its other phases have been.
    };

    void _age();
    /// False when the event has to wait for a later frame.
    bool _apply(const Event& event, const std::function<bool(Vec2)>& isShielded);
    void _end(Finger& finger, Touch::Phase phase);

    std::deque<Event> _queue;
    std::vector<Finger> _fingers;
    std::vector<Touch> _touches;
    std::vector<PointerEvent> _pointerEvents;
    float _wheelSpread = 0;
    Vec2 _wheelPosition{};
    bool _backPressed = false;
};
