#pragma once

#include <chrono>

#include "platform/sdl.h"

struct _XDisplay;

/// Sleeps, and then looks at the X connection of a window, so that the caller learns whether anything came from the
/// display server meanwhile. Where nothing did, the events need not be asked for: asking costs a read of the
/// connection, and at rest it is most of what a frame costs outside the game.
class ServerWatch {
public:
    ServerWatch() = default;
    /// Watches nothing where the window is not on X.
    explicit ServerWatch(SDL_Window& window);

    /// Sleeps until `deadline`, and says whether the connection stayed quiet all the while: nothing to read, and
    /// nothing in the queue that Xlib keeps. Always false where there is no X connection, or a signal came. Events that
    /// came with an answer that SDL waited for are not seen: they wait, read, in a queue of the X library's.
    bool sleepUntil(std::chrono::steady_clock::time_point deadline);

private:
    _XDisplay* _display = nullptr;
};
