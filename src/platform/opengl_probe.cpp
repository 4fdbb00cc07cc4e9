#include "platform/opengl_probe.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL_opengl.h>

#include <fmt/core.h>

#include "platform/sdl.h"

namespace {

constexpr const char* RECORD = "display";
constexpr unsigned PROBE_SECONDS = 30; ///< A driver that hangs is given up after this.

/// The variables that choose the video driver, the OpenGL library or the OpenGL driver.
constexpr std::array CHOOSERS{"SDL_VIDEODRIVER",
                              "SDL_VIDEO_GL_DRIVER",
                              "SDL_VIDEO_X11_FORCE_EGL",
                              "DISPLAY",
                              "WAYLAND_DISPLAY",
                              "LIBGL_ALWAYS_SOFTWARE",
                              "LIBGL_ALWAYS_INDIRECT",
                              "GALLIUM_DRIVER",
                              "MESA_LOADER_DRIVER_OVERRIDE",
                              "__GLX_VENDOR_LIBRARY_NAME",
                              "__EGL_VENDOR_LIBRARY_FILENAMES",
                              "DRI_PRIME",
                              "LD_LIBRARY_PATH"};

/// The content of a regular file, or nothing: opened without waiting, so that a FIFO in its place can't hold the
/// launch.
std::string contentOf(const std::filesystem::path& file) {
    std::string content;
    const int descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return content;
    struct stat status {};
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        std::array<char, 4096> buffer{};
        for (ssize_t size = 0; (size = read(descriptor, buffer.data(), buffer.size())) > 0;)
            content.append(buffer.data(), static_cast<std::size_t>(size));
    }
    close(descriptor);
    return content;
}

/// The inode and time of a server's socket, which a server that starts again makes anew. Empty where there is none.
std::string stampOf(const std::string& socket) {
    struct stat status {};
    if (socket.empty() || stat(socket.c_str(), &status) != 0)
        return "";
    return fmt::format("{}.{}.{}", status.st_ino, status.st_mtim.tv_sec, status.st_mtim.tv_nsec);
}

/// The local socket of an X display such as ":0.0" or "unix:1"; empty for one across the network.
std::string xSocketOf(std::string_view display) {
    const std::size_t colon = display.rfind(':');
    if (colon == std::string_view::npos || (colon != 0 && display.substr(0, colon) != "unix"))
        return "";
    const std::string_view rest = display.substr(colon + 1);
    return fmt::format("/tmp/.X11-unix/X{}", rest.substr(0, rest.find('.')));
}

std::string waylandSocketOf(const char* display) {
    if (!display || !*display)
        return "";
    if (*display == '/')
        return display;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime ? fmt::format("{}/{}", runtime, display) : "";
}

/// What tells this display from another one, and from itself under another server or driver: one line each.
std::string displayKey() {
    std::string key;
    for (const char* name : CHOOSERS) {
        std::string value = std::getenv(name) ? std::getenv(name) : "";
        std::ranges::replace(value, '\n', ' ');
        key += fmt::format("{}={}\n", name, value);
    }
    const char* x = std::getenv("DISPLAY");
    std::string boot = contentOf("/proc/sys/kernel/random/boot_id");
    std::erase(boot, '\n');
    return key + fmt::format("x={}\nwayland={}\nboot={}\n", stampOf(xSocketOf(x ? x : "")),
                             stampOf(waylandSocketOf(std::getenv("WAYLAND_DISPLAY"))), boot);
}

constexpr std::string_view wordFor(OpenGl answer) {
    return answer == OpenGl::InSoftware ? "software" : answer == OpenGl::Accelerated ? "accelerated" : "";
}

/// Keeps the answer for the key, replacing the file whole so that a reader never sees half of it. An unknown answer
/// forgets what was known of this display.
void keep(const std::filesystem::path& folder, const std::string& key, OpenGl answer) {
    const std::filesystem::path file = folder / RECORD;
    const std::string before = contentOf(file);
    const std::string after = answer == OpenGl::Unknown ? "" : fmt::format("{}{}\n", key, wordFor(answer));
    if (after == before || (after.empty() && !before.starts_with(key)))
        return;
    std::error_code ignored;
    if (after.empty()) {
        std::filesystem::remove(file, ignored);
        return;
    }
    const std::filesystem::path draft = folder / fmt::format("{}.{}", RECORD, getpid());
    if (std::ofstream(draft, std::ios::binary) << after)
        std::filesystem::rename(draft, file, ignored);
    std::filesystem::remove(draft, ignored);
}

/// Probes in a grandchild that belongs to nobody once its parent has gone, which is at once, so that it is nobody's
/// zombie and the game never waits for it. It begins once `hold` has been closed, in every process that has it.
void probeLater(const std::filesystem::path& folder, int hold[2]) {
    const std::string key = displayKey();
    const pid_t middle = fork();
    if (middle != 0) {
        if (middle > 0)
            waitpid(middle, nullptr, 0);
        return;
    }
    if (fork() != 0)
        _exit(0);
    // Nothing of the game's is held open, least of all its claim on the data folder, nor the terminal of whoever waits
    // for the game's output to end.
    dup2(hold[0], STDIN_FILENO);
    close_range(STDERR_FILENO + 1, ~0U, 0);
    const int nothing = open("/dev/null", O_RDWR);
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO})
        dup2(nothing, stream);
    // A display that goes away ends the probe through exit(), which must not run what the game had registered.
    std::atexit([] { _exit(0); });
    for (char ignored = 0; read(STDIN_FILENO, &ignored, 1) > 0;) {
    }
    const sched_param priority{};
    sched_setscheduler(0, SCHED_IDLE, &priority);
    alarm(PROBE_SECONDS);
    keep(folder, key, probeOpenGl());
    _exit(0);
}

} // namespace

bool isOpenGlInSoftware() {
    using GetString = const GLubyte* (*)(GLenum);
    const auto getString =
        SDL_GL_GetCurrentContext() ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
    const auto* name = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER)) : nullptr;
    return name && std::ranges::any_of(std::array{"llvmpipe", "softpipe", "Software Rasterizer"},
                                       [&](const char* kind) { return std::strstr(name, kind) != nullptr; });
}

OpenGl probeOpenGl() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return OpenGl::Unknown;
    OpenGl answer = OpenGl::Unknown;
    if (SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0)) {
            if (SDL_GL_GetCurrentContext())
                answer = isOpenGlInSoftware() ? OpenGl::InSoftware : OpenGl::Accelerated;
            SDL_DestroyRenderer(renderer);
        }
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return answer;
}

OpenGlProbe::OpenGlProbe(const std::optional<std::filesystem::path>& folder) {
    if (!folder)
        return;
    const std::string key = displayKey();
    const std::string kept = contentOf(*folder / RECORD);
    const std::string_view answer = std::string_view(kept).substr(std::min(key.size(), kept.size()));
    for (const OpenGl known : {OpenGl::InSoftware, OpenGl::Accelerated})
        if (kept.starts_with(key) && answer == fmt::format("{}\n", wordFor(known)))
            _recalled = known;
    // What is known holds for this server and boot, so it is not asked again. A driver that the user has chosen makes
    // the answer of no use, and the probe would find no OpenGL behind it.
    int hold[2];
    if (_recalled == OpenGl::Unknown && !SDL_WasInit(SDL_INIT_VIDEO) && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) &&
        pipe2(hold, O_CLOEXEC) == 0) {
        probeLater(*folder, hold);
        close(hold[0]);
        _hold = hold[1];
    }
}

void OpenGlProbe::letGo() {
    if (_hold >= 0)
        close(std::exchange(_hold, -1));
}
