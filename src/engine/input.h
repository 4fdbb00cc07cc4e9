#pragma once

#include <cstddef>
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
///
/// A finger is seen to leave before another may come down, so a burst of taps is taken at one every two frames. What
/// cannot be kept up with is let go: a press, a turn of the wheel or a press of the back key that has waited longer
/// than `MAX_WAIT`, and whatever would make the queue longer than `MAX_QUEUED`. A finger is let go whole, from its
/// press to its lift, so nothing is left down; a finger whose press arrived brings its lift, and its moves add up.
class Input {
public:
    /// Seconds of game time that a press may wait behind the others; a player taps at most a few times a second.
    static constexpr float MAX_WAIT = 0.25f;
    /// Events waiting at most; the lifts of the fingers whose presses it took come on top.
    static constexpr std::size_t MAX_QUEUED = 256;

    // From the device, at any time.
    /// A finger goes down, or moves if it is down already.
    void touch(FingerId id, Vec2 position);
    void lift(FingerId id) { _leave(id, Event::Kind::Lift); }
    /// The system took the finger away: it releases nothing.
    void cancel(FingerId id) { _leave(id, Event::Kind::Cancel); }
    /// A turn of the wheel, as the pixels by which a pinch would have spread.
    void wheel(Vec2 position, float spread);
    void pressBack();

    /// Nothing is queued, and no finger is down or still leaving.
    bool isIdle() const;

    /// Takes in the queue for a frame of `seconds`. `isShielded` tells whether a panel lies between a screen point and
    /// the board.
    [[gnu::hot]] void beginFrame(float seconds, const std::function<bool(Vec2)>& isShielded);

    // For the game, during a frame.
    /// The fingers that gestures may use, oldest first.
    const std::vector<Touch>& touches() const { return _touches; }
    float wheelSpread() const { return _wheelSpread; }
    /// Where the pointer stood at the last turn of the wheel in this frame.
    Vec2 wheelPosition() const { return _wheelPosition; }
    bool backPressed() const { return _backPressed; }
    const std::vector<PointerEvent>& pointerEvents() const { return _pointerEvents; }
    /// Where the primary pointer is, while it is down.
    [[gnu::hot]] std::optional<Vec2> pointer() const;

private:
    struct Event {
        enum class Kind { Press, Move, Lift, Cancel, Wheel, Back };

        Kind kind;
        FingerId id = 0;
        Vec2 position{};
        float spread = 0;
        double time = 0; ///< When it came, in game time: the end of the frame taken in last.
    };

    struct Finger : Touch {
        bool isPrimary = false;
        bool isShielded = false;
        std::optional<Phase> end{}; ///< Set once it has left the screen; reported when its other phases have been.
    };

    bool _isFull() const { return _queue.size() >= MAX_QUEUED; }
    void _leave(FingerId id, Event::Kind kind);
    [[gnu::hot]] void _age();
    /// False when the event has to wait for a later frame.
    bool _apply(const Event& event, const std::function<bool(Vec2)>& isShielded);
    /// Whether the event is let go rather than taken in, as it has waited too long or belongs to a finger let go.
    bool _letsGo(const Event& event);
    void _end(Finger& finger, Touch::Phase phase);

    std::deque<Event> _queue;
    std::vector<FingerId> _down;      ///< The fingers on the device, as the queue will leave them.
    std::vector<FingerId> _refused;   ///< Those of them whose press found the queue full.
    std::vector<FingerId> _forgotten; ///< Fingers whose press waited too long, until their lift is taken in.
    double _time = 0;                 ///< Game time at the end of the frame taken in last.
    std::vector<Finger> _fingers;
    std::vector<Touch> _touches;
    std::vector<PointerEvent> _pointerEvents;
    float _wheelSpread = 0;
    Vec2 _wheelPosition{};
    bool _backPressed = false;
};
