#include "platform/server_watch.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <SDL_syswm.h>

namespace {

/// Set by the kernel's signal that a watched connection has something to read, and cleared by whoever looks.
volatile std::sig_atomic_t s_hasNews = 0;

extern "C" void noteNews(int) {
    s_hasNews = 1;
}

/// Has the kernel send SIGIO to this thread whenever `socket` has something to read. The handler stays for the life of
/// the process: a signal still on its way after the watch has ended then costs nothing. Fails where someone else
/// handles the signal, or the socket can't signal. A mask or a disposition to ignore that came from whoever started
/// the game serve no one here, and give way.
bool askForSignals(int socket) {
    struct sigaction current {};
    if (sigaction(SIGIO, nullptr, &current) != 0 ||
        (current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN && current.sa_handler != noteNews))
        return false;
    struct sigaction handler {};
    handler.sa_handler = noteNews;
    handler.sa_flags = SA_RESTART;
    sigemptyset(&handler.sa_mask);
    sigset_t signal;
    sigemptyset(&signal);
    sigaddset(&signal, SIGIO);
    const f_owner_ex owner{F_OWNER_TID, gettid()};
    const int flags = fcntl(socket, F_GETFL);
    return flags != -1 && sigaction(SIGIO, &handler, nullptr) == 0 &&
           pthread_sigmask(SIG_UNBLOCK, &signal, nullptr) == 0 && fcntl(socket, F_SETOWN_EX, &owner) == 0 &&
           fcntl(socket, F_SETFL, flags | O_ASYNC) == 0;
}

void stopSignals(int socket) {
    if (const int flags = fcntl(socket, F_GETFL); flags != -1)
        fcntl(socket, F_SETFL, flags & ~O_ASYNC);
}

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
    if (!SDL_GetWindowWMInfo(&window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    // The socket is set to signal last of all, so a failure leaves nothing to undo.
    if (!askForSignals(ConnectionNumber(info.info.x11.display)))
        return;
    _display = info.info.x11.display;
    _watcher = std::this_thread::get_id();
    // Whatever came before the signals were asked for is read by the next pump.
    s_hasNews = 1;
}

ServerWatch::ServerWatch(ServerWatch&& other) noexcept
    : _display(std::exchange(other._display, nullptr)), _watcher(other._watcher) {}

ServerWatch& ServerWatch::operator=(ServerWatch&& other) noexcept {
    if (this != &other) {
        if (_display)
            stopSignals(ConnectionNumber(_display));
        _display = std::exchange(other._display, nullptr);
        _watcher = other._watcher;
    }
    return *this;
}

ServerWatch::~ServerWatch() {
    if (_display)
        stopSignals(ConnectionNumber(_display));
}

bool ServerWatch::sleepUntil(std::chrono::steady_clock::time_point deadline) {
    // A signal, the watch's own among them, wakes the sleep early; nothing is done sooner for it, so the sleep goes on
    // to its deadline.
    const bool isUninterrupted = sleptThrough(deadline);
    if (!_display || std::this_thread::get_id() != _watcher)
        return false;
    // Cleared before the connection is read, so that whatever comes after this look raises it again for the next.
    const bool hasNews = s_hasNews != 0;
    s_hasNews = 0;
    if (!isUninterrupted || QLength(_display) != 0)
        return false;
    // The signal tells of the answers that the game's own calls waited for and read, too: only where the connection
    // still holds something unread is it news.
    pollfd connection{ConnectionNumber(_display), POLLIN, 0};
    return !hasNews || poll(&connection, 1, 0) == 0;
}
