#pragma once

#include <chrono>
#include <thread>

#include "platform/sdl.h"

struct _XDisplay;

/// Sleeps, and then tells whether anything came from the display server of a window meanwhile, so that the caller
/// need not ask for events where nothing did: asking costs a read of the connection, and at rest it is most of what a
/// frame costs outside the game. The kernel tells of what comes with a signal to the window's thread, which wakes a
/// sleep; looking costs no call into the kernel at all.
class ServerWatch {
public:
    ServerWatch() = default;
    /// Watches nothing where the window is not on X, or where the process already handles the signal that tells.
    explicit ServerWatch(SDL_Window& window);
    ServerWatch(ServerWatch&& other) noexcept;
    ServerWatch& operator=(ServerWatch&& other) noexcept;
    ~ServerWatch();

    /// Sleeps until `deadline`, and says whether the connection stayed quiet since the last call: nothing came to it,
    /// and nothing waits in the queue that Xlib keeps. Always false where nothing is watched, on another thread than
    /// the window's, or where a signal came. Events that came with an answer that SDL waited for are not seen: they
    /// wait, read, in a queue of the X library's.
    [[gnu::hot]] bool sleepUntil(std::chrono::steady_clock::time_point deadline);

private:
    _XDisplay* _display = nullptr;
    std::thread::id _watcher; ///< The thread that the kernel signals.
};
