#include "platform/server_watch.h"

#include <cerrno>
#include <ctime>

#include <poll.h>

#include <SDL_syswm.h>

namespace {

/// Sleeps until `deadline` on the clock that `steady_clock` reads, and says whether no signal woke it meanwhile.
bool sleptThrough(std::chrono::steady_clock::time_point deadline) {
    const auto sinceEpoch = deadline.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
    const timespec until{seconds.count(), std::chrono::nanoseconds(sinceEpoch - seconds).count()};
    bool wasWoken = false;
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR)
        wasWoken = true;
    return !wasWoken;
}

} // namespace

ServerWatch::ServerWatch(SDL_Window& window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(&window, &info) && info.subsystem == SDL_SYSWM_X11)
        _display = info.info.x11.display;
}

bool ServerWatch::sleepUntil(std::chrono::steady_clock::time_point deadline) {
    // A plain sleep and one look at the connection after it cost less than a sleep on the connection: nothing is done
    // sooner for what comes early, so nothing is lost by not waking for it.
    const bool isUninterrupted = sleptThrough(deadline);
    if (!_display || !isUninterrupted)
        return false;
    // Xlib's own queue, read without locking the display, which only this thread uses. Nothing needs flushing first:
    // SDL sends what it asks at once.
    if (XQLength(_display) != 0)
        return false;
    pollfd connection{ConnectionNumber(_display), POLLIN, 0};
    return poll(&connection, 1, 0) == 0;
}
