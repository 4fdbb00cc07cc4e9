#include "platform/server_watch.h"

#include <thread>

#include <poll.h>

#include <SDL_syswm.h>

ServerWatch::ServerWatch(SDL_Window& window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(&window, &info) && info.subsystem == SDL_SYSWM_X11)
        _display = info.info.x11.display;
}

bool ServerWatch::sleepUntil(std::chrono::steady_clock::time_point deadline) {
    bool isQuiet = false;
    if (_display) {
        // Not XFlush, which reads the connection as well: SDL sends what it asks at once.
        if (XEventsQueued(_display, QueuedAlready) == 0) {
            const auto left = std::max(deadline - std::chrono::steady_clock::now(), {});
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
            const timespec timeout{seconds.count(), std::chrono::nanoseconds(left - seconds).count()};
            pollfd connection{ConnectionNumber(_display), POLLIN, 0};
            isQuiet = ppoll(&connection, 1, &timeout, nullptr) == 0;
        }
    }
    // Whatever woke it early waits for the frame, as it would have without a connection to sleep on.
    std::this_thread::sleep_until(deadline);
    return isQuiet;
}
