// Windows on X servers of each depth of colour, which the tests start themselves where Xvfb is installed.

#include <algorithm>
#include <bit>
#include <csignal>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "platform/image.h"
#include "platform/opengl_probe.h"
#include "platform/server_watch.h"
#include "platform/window.h"
#include "playtest/driver.h"

namespace {

using namespace std::chrono_literals;

/// An X server of its own, with one screen of `depth` bits a pixel; without a name where Xvfb can't be run.
class XServer {
public:
    /// On the first free display, or on `display`.
    explicit XServer(int depth, std::optional<int> display = std::nullopt) {
        int ends[2];
        if (pipe(ends) != 0)
            return;
        _id = fork();
        if (_id == 0) {
            const int nothing = open("/dev/null", O_WRONLY);
            dup2(nothing, STDOUT_FILENO);
            dup2(nothing, STDERR_FILENO);
            const std::string answer = std::to_string(ends[1]);
            const std::string screen = "640x480x" + std::to_string(depth);
            const std::string chosen = display ? fmt::format(":{}", *display) : "";
            std::vector<const char*> words{"Xvfb",         "-displayfd", answer.c_str(), "-screen",   "0",
                                           screen.c_str(), "-dpi",       "96",           "-nolisten", "tcp"};
            if (display)
                words.push_back(chosen.c_str());
            words.push_back(nullptr);
            execvp("Xvfb", const_cast<char* const*>(words.data()));
            _exit(127);
        }
        close(ends[1]);
        std::string number;
        for (char c = 0; read(ends[0], &c, 1) == 1 && c != '\n';)
            number += c;
        close(ends[0]);
        if (!number.empty())
            name = ":" + number;
    }
    ~XServer() {
        if (_id > 0) {
            kill(_id, SIGTERM);
            waitpid(_id, nullptr, 0);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    std::string name;

private:
    pid_t _id = -1;
};

#define NEED_X_SERVER(server)                                                                                          \
    if ((server).name.empty())                                                                                         \
    GTEST_SKIP() << "Xvfb can't be run here"

std::string contentOf(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

/// Whether a process has mapped OpenGL or a driver of it: what makes a software OpenGL cost 50 MB and 30 threads.
bool hasOpenGlDriver(pid_t process) {
    const std::string maps = contentOf(fmt::format("/proc/{}/maps", process));
    return std::ranges::any_of(std::array{"/dri/", "/libLLVM", "/libGL", "/libEGL"},
                               [&](const char* name) { return maps.find(name) != std::string::npos; });
}

int threadsOf(pid_t process) {
    const std::string status = contentOf(fmt::format("/proc/{}/status", process));
    const std::size_t line = status.find("Threads:");
    return line == std::string::npos ? 0 : std::atoi(status.c_str() + line + 8);
}

/// Runs `work` in a process of its own, which loads what it likes, and returns what it wrote.
template <class Work>
std::string inAChild(Work&& work) {
    int ends[2];
    if (pipe(ends) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        alarm(60); // A child that hangs answers nothing.
        const std::string answer = work();
        if (write(ends[1], answer.data(), answer.size()) < 0)
            _exit(1);
        _exit(0);
    }
    close(ends[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t size = 0; (size = read(ends[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(size));
    close(ends[0]);
    waitpid(child, nullptr, 0);
    return answer;
}

/// What a screen shows, 8 bits a colour, at one depth or another.
struct Shot {
    int width = 0;
    int height = 0;
    std::vector<glm::ivec3> pixels; ///< Row by row.

    glm::ivec3 at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

/// The whole screen of an X server, through `xwd`; empty where it can't be had.
Shot shotOf(const std::string& display) {
    const std::string command = fmt::format("xwd -root -silent -display {} 2>/dev/null", display);
    std::string dump;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[65536];
        for (std::size_t size = 0; (size = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            dump.append(buffer, size);
        pclose(pipe);
    }
    // A header of big-endian words, a name, a colour map of 12 bytes an entry, then the pixels.
    const auto word = [&](std::size_t index) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(dump.data()) + 4 * index;
        return Uint32{bytes[0]} << 24 | Uint32{bytes[1]} << 16 | Uint32{bytes[2]} << 8 | bytes[3];
    };
    if (dump.size() < 100)
        return {};
    const Uint32 width = word(4), height = word(5), isBigEndian = word(7), bytes = word(11) / 8, pitch = word(12);
    const Uint32 masks[]{word(14), word(15), word(16)};
    const std::size_t start = word(0) + 12 * std::size_t{word(19)};
    if (bytes < 2 || bytes > 4 || dump.size() < start + std::size_t{pitch} * height)
        return {};
    Shot shot{static_cast<int>(width), static_cast<int>(height), {}};
    for (Uint32 y = 0; y < height; ++y)
        for (Uint32 x = 0; x < width; ++x) {
            Uint32 pixel = 0;
            for (Uint32 byte = 0; byte < bytes; ++byte) {
                const auto value = static_cast<unsigned char>(dump[start + y * pitch + x * bytes + byte]);
                pixel |= Uint32{value} << 8 * (isBigEndian ? bytes - 1 - byte : byte);
            }
            glm::ivec3 colour{};
            for (int channel = 0; channel < 3; ++channel) {
                const Uint32 mask = masks[channel];
                const int shift = std::countr_zero(mask);
                colour[channel] = static_cast<int>(((pixel & mask) >> shift) * 255 / (mask >> shift));
            }
            shot.pixels.push_back(colour);
        }
    return shot;
}

/// Until the window in the middle of the screen shows what `expected` does, or for 30 seconds at most: the title's
/// logo and its button, leaving out its corners and tips, which move or change.
testing::AssertionResult awaitsPicture(const std::string& display, const SDL_Surface& expected) {
    double difference = 0;
    for (int tries = 0; tries < 60; ++tries, std::this_thread::sleep_for(500ms)) {
        const Shot shot = shotOf(display);
        if (shot.pixels.empty())
            return testing::AssertionFailure() << "no picture of the screen";
        const glm::ivec2 corner = (glm::ivec2(shot.width, shot.height) - glm::ivec2(expected.w, expected.h)) / 2;
        long sum = 0;
        int count = 0;
        for (int v = 0; v < 16; ++v)
            for (int u = 0; u < 16; ++u) {
                const int x = expected.w * (20 + 60 * u / 15) / 100;
                const int y = expected.h * (15 + 50 * v / 15) / 100;
                const Uint32 pixel = rowOf<Uint32>(expected, y)[x];
                const glm::ivec3 drawn{pixel >> 16 & 0xff, pixel >> 8 & 0xff, pixel & 0xff};
                const glm::ivec3 seen = shot.at(corner.x + x, corner.y + y);
                sum += std::abs(seen.r - drawn.r) + std::abs(seen.g - drawn.g) + std::abs(seen.b - drawn.b);
                count += 3;
            }
        difference = static_cast<double>(sum) / count;
        if (difference < 8)
            return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "the window differs from the title by " << difference << " a channel";
}

/// Until the file holds the words, or for 30 seconds at most.
bool awaitWords(const std::filesystem::path& file, std::string_view words) {
    for (int tries = 0; tries < 1500; ++tries, std::this_thread::sleep_for(20ms))
        if (std::filesystem::is_regular_file(file) && contentOf(file).find(words) != std::string::npos)
            return true;
    return false;
}

/// The real program on a display, with a data folder of its own; `folder` holds its terminal's output.
struct Launch {
    /// `settings` are variables of the environment, set after the others.
    Launch(const std::string& display, const std::filesystem::path& folder,
           const std::vector<std::pair<const char*, const char*>>& settings = {}) {
        id = fork();
        if (id == 0) {
            const int said = open((folder / "said").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(said, STDERR_FILENO);
            setenv("DISPLAY", display.c_str(), 1);
            setenv("XDG_DATA_HOME", folder.c_str(), 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("LANGUAGE", "en", 1);
            for (const char* variable : {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER"})
                unsetenv(variable);
            for (const auto& [name, value] : settings)
                setenv(name, value, 1);
            execl(GAME_PROGRAM, GAME_PROGRAM, nullptr);
            _exit(127);
        }
    }
    ~Launch() {
        if (!ended) {
            kill(id, SIGKILL);
            waitpid(id, nullptr, 0);
        }
    }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    /// Whether it has started and plays on, having waited until it did or ended.
    bool hasStarted(const std::filesystem::path& log) {
        for (int tries = 0; tries < 1500 && !ended; ++tries, std::this_thread::sleep_for(20ms)) {
            ended = waitpid(id, nullptr, WNOHANG) == id;
            if (!ended && contentOf(log).find("GOININIT") != std::string::npos)
                return true;
        }
        return false;
    }

    pid_t id;
    bool ended = false;
};

/// What a launch in a process of its own recalls of the display, with `settings` in its environment, and how many
/// probes it started: the child takes in the probes that it leaves behind, and waits for them to end.
std::string recalled(const std::filesystem::path& folder, const std::string& display,
                     const std::vector<std::pair<const char*, const char*>>& settings = {}) {
    return inAChild([&] {
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        setenv("DISPLAY", display.c_str(), 1);
        for (const char* variable : {"SDL_RENDER_DRIVER", "SDL_VIDEODRIVER", "LIBGL_DRIVERS_PATH"})
            unsetenv(variable);
        for (const auto& [name, value] : settings)
            setenv(name, value, 1);
        const OpenGl answer = OpenGlProbe(folder).recalled();
        const bool hasLoaded = hasOpenGlDriver(getpid());
        int probes = 0;
        while (wait(nullptr) > 0)
            ++probes;
        return fmt::format("{} {} probes={}", static_cast<int>(answer), hasLoaded, probes);
    });
}

std::string probed(OpenGl answer, int probes) {
    return fmt::format("{} false probes={}", static_cast<int>(answer), probes);
}

std::string answerIn(const std::filesystem::path& record) {
    const std::string content = contentOf(record);
    const std::size_t last = content.rfind('\n', content.size() - 2);
    return last == std::string::npos ? "" : content.substr(last + 1);
}

TEST(Display, GameStartsOnEveryDepthThatSdlCanDrawOnAndLoadsNoOpenGlThatItDoesNotDrawWith) {
    // On 16 and 30 bits the game lays its pictures on a window of a visual of 8 bits a colour, which the server
    // shows at its own depth, and a launch that knows nothing of the display's OpenGL draws in software without it.
    // Nothing of SDL's draws on 8, where the game says so and leaves.
    const struct {
        int depth;
        bool runs;
    } cases[]{{8, false}, {16, true}, {24, true}, {30, true}};
    Driver title({.screen = {512, 384, 96}, .language = "english"});
    title.wait(6);
    for (const auto& [depth, runs] : cases) {
        const XServer server(depth);
        NEED_X_SERVER(server);
        const TemporaryFolder folder;
        for (const bool isFirst : {true, false}) {
            SCOPED_TRACE(fmt::format("{} bits, {} launch", depth, isFirst ? "first" : "second"));
            const std::filesystem::path log = folder.path() / "tovaly-mahjong" / "debug.log";
            std::filesystem::remove(log);
            Launch game(server.name, folder.path());
            EXPECT_EQ(game.hasStarted(log), runs) << contentOf(folder.path() / "said");
            if (!runs)
                continue;
            EXPECT_TRUE(awaitsPicture(server.name, title.draw()));
            EXPECT_FALSE(hasOpenGlDriver(game.id));
            EXPECT_LE(threadsOf(game.id), 6);
            EXPECT_TRUE(awaitWords(folder.path() / "tovaly-mahjong" / "display", "software"))
                << "a probe of its own found OpenGL in software, for the next launch";
        }
    }
}

TEST(Display, BrokenOpenGlNeverStopsALaunch) {
    const XServer server(24);
    NEED_X_SERVER(server);
    const struct {
        const char* drivers; ///< LIBGL_DRIVERS_PATH
        const char* chosen;  ///< SDL_RENDER_DRIVER, set by the user.
        const char* found;   ///< What the record says once the first launch and its probe are done.
    } cases[]{
        // The game itself never tries OpenGL that it knows nothing of; its probe finds an X error.
        {"/nonexistent", nullptr, "unusable: X error BadValue"},
        // The user's choice is tried, and the X error that it raises ends nothing.
        {"/nonexistent", "opengl", "unusable: X error BadValue"},
        // A driver that aborts the probe leaves the record saying so.
        {ABORTING_DRIVERS, nullptr, "unusable: the probe ended"},
    };
    for (const auto& [drivers, chosen, found] : cases) {
        SCOPED_TRACE(fmt::format("{}, chosen {}", drivers, chosen ? chosen : "-"));
        const TemporaryFolder folder;
        const std::filesystem::path data = folder.path() / "tovaly-mahjong";
        std::vector<std::pair<const char*, const char*>> settings{{"LIBGL_DRIVERS_PATH", drivers}};
        if (chosen)
            settings.emplace_back("SDL_RENDER_DRIVER", chosen);
        for (const bool isFirst : {true, false}) {
            SCOPED_TRACE(isFirst ? "first launch" : "second launch");
            std::filesystem::remove(data / "debug.log");
            Launch game(server.name, folder.path(), settings);
            EXPECT_TRUE(game.hasStarted(data / "debug.log")) << contentOf(folder.path() / "said");
            EXPECT_EQ(contentOf(folder.path() / "said"), "") << "the drivers' complaints are kept off the terminal";
            ASSERT_TRUE(awaitWords(data / "display", found)) << contentOf(data / "display");
            if (chosen || !isFirst) {
                EXPECT_TRUE(awaitWords(data / "debug.log", "OpenGL can't be used")) << contentOf(data / "debug.log");
            }
        }
    }
}

TEST(Display, WindowLoadsOpenGlWhereTheProbeOrTheUserAsksForItOrNothingElseCanDraw) {
    const struct {
        int depth;
        OpenGl probed;
        const char* chosen; ///< SDL_RENDER_DRIVER, set by the user.
        const char* drawsWith;
        bool isMadeForOpenGl;
    } cases[]{
        // Where the probe found a GPU, OpenGL comes first as it always has. Here it is drawn in software, which the
        // window then sees for itself; on a GPU it stays.
        {24, OpenGl::Accelerated, nullptr, "software", true},
        // Anywhere else, OpenGL is never loaded where SDL's software renderer draws.
        {24, OpenGl::Unknown, nullptr, "software", false},
        {24, OpenGl::InSoftware, nullptr, "software", false},
        {24, OpenGl::Unusable, nullptr, "software", false},
        {16, OpenGl::Unknown, nullptr, "software", false},
        // The user's choice comes before the probe's answer.
        {24, OpenGl::InSoftware, "opengl", "opengl", true},
        {24, OpenGl::Accelerated, "software", "software", false},
        // Where the game can't lay its pictures on the window's pixels, it makes the window again with pixels that it
        // can; SDL itself can't draw on 30 bits at all.
        {16, OpenGl::InSoftware, nullptr, "software", false},
        {30, OpenGl::InSoftware, nullptr, "software", false},
        {30, OpenGl::Unknown, nullptr, "software", false},
        {30, OpenGl::Accelerated, "software", "software", false},
    };
    for (const auto& [depth, probed, chosen, drawsWith, isMadeForOpenGl] : cases) {
        const XServer server(depth);
        NEED_X_SERVER(server);
        SCOPED_TRACE(
            fmt::format("{} bits, probe {}, chosen {}", depth, static_cast<int>(probed), chosen ? chosen : "-"));
        const std::string seen = inAChild([&, probed = probed, chosen = chosen] {
            setenv("DISPLAY", server.name.c_str(), 1);
            chosen ? setenv("SDL_RENDER_DRIVER", chosen, 1) : unsetenv("SDL_RENDER_DRIVER");
            try {
                const Window window("test", probed);
                SDL_RendererInfo info{};
                SDL_GetRendererInfo(&window.output(), &info);
                SDL_Window* made = SDL_RenderGetWindow(&window.output());
                const bool forOpenGl = SDL_GetWindowFlags(made) & SDL_WINDOW_OPENGL;
                // A window made again for its visual is the one asked for, and leaves no visual chosen for the next.
                const bool isAsAsked = (SDL_GetWindowFlags(made) & SDL_WINDOW_RESIZABLE) &&
                                       std::string_view(SDL_GetWindowTitle(made)) == "test" &&
                                       !SDL_GetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID);
                return fmt::format("{} {} {}{}", info.name, forOpenGl, hasOpenGlDriver(getpid()),
                                   isAsAsked ? "" : ", not as asked");
            } catch (const StartupError& error) {
                return std::string(error.what());
            }
        });
        EXPECT_EQ(seen, fmt::format("{} {} {}", drawsWith, isMadeForOpenGl, isMadeForOpenGl));
    }
}

TEST(Display, WindowDrawsInSoftwareWhereOpenGlRaisesAnXErrorAndKeepsTheTerminalQuiet) {
    const struct {
        int depth;
        OpenGl probed;
        const char* chosen; ///< SDL_RENDER_DRIVER, set by the user.
    } cases[]{
        // A graphics device that a probe found, whose driver has broken since.
        {24, OpenGl::Accelerated, nullptr},
        // OpenGL chosen by the user.
        {24, OpenGl::Unknown, "opengl"},
    };
    for (const auto& [depth, probed, chosen] : cases) {
        const XServer server(depth);
        NEED_X_SERVER(server);
        SCOPED_TRACE(
            fmt::format("{} bits, probe {}, chosen {}", depth, static_cast<int>(probed), chosen ? chosen : "-"));
        const TemporaryFolder folder;
        const std::string seen = inAChild([&, probed = probed, chosen = chosen] {
            setenv("DISPLAY", server.name.c_str(), 1);
            setenv("LIBGL_DRIVERS_PATH", "/nonexistent", 1);
            chosen ? setenv("SDL_RENDER_DRIVER", chosen, 1) : unsetenv("SDL_RENDER_DRIVER");
            const int said = open((folder.path() / "said").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(said, STDERR_FILENO);
            const Window window("test", probed);
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(&window.output(), &info);
            return fmt::format("{}: {}", info.name, window.openGlTrouble().substr(0, 16));
        });
        EXPECT_EQ(seen, "software: X error BadValue");
        EXPECT_EQ(contentOf(folder.path() / "said"), "") << "the drivers' complaints are kept off the terminal";
    }
}

/// What `play` says of a window of its own on the server, in a child. It is given the window's input and a frame: a
/// sleep until the next, 60 a second, and what the window then took in.
std::string inAPacedWindow(const XServer& server,
                           const std::function<std::string(Input&, const std::function<Window::News()>&)>& play) {
    return inAChild([&] {
        setenv("DISPLAY", server.name.c_str(), 1);
        for (const char* variable : {"SDL_VIDEODRIVER", "SDL_RENDER_DRIVER"})
            unsetenv(variable);
        Window window("test");
        Input input;
        auto next = std::chrono::steady_clock::now();
        return play(input, [&] {
            next = std::max(std::chrono::steady_clock::now(), next + 16667us);
            window.sleepUntil(next);
            return window.pump(input);
        });
    });
}

TEST(Display, WindowAtRestTakesWhatTheServerSendsInTheNextFrame) {
    // A window at rest stops asking the server for events in every frame; whatever the server then sends, it must
    // still take in the frame that follows.
    const XServer server(24);
    NEED_X_SERVER(server);
    const std::string seen = inAPacedWindow(server, [](Input& input, const std::function<Window::News()>& frame) {
        const auto xdotool = [](const std::string& command) {
            return std::system(
                fmt::format("xdotool search --sync --onlyvisible --pid {} --name test {}", getpid(), command).c_str());
        };
        std::string answer;
        for (const char* command : {"windowsize --sync %1 400 300", "mousemove --window %1 20 20 click 1"}) {
            for (int rest = 0; rest < 60; ++rest)
                frame();
            if (xdotool(command) != 0)
                return fmt::format("no xdotool {}", command);
            const Window::News news = frame();
            answer += news.redraw || !input.isIdle() ? "taken " : "missed ";
        }
        return answer;
    });
    EXPECT_EQ(seen, "taken taken ") << "a resize, then a click";
}

TEST(Display, ServerWatchTellsWhatTheServerSentFromTheAnswersTheGameWaitedFor) {
    // The kernel tells of everything that comes to the connection, the answers that the game's own calls read as well.
    const XServer server(24);
    NEED_X_SERVER(server);
    const std::string seen = inAChild([&] {
        setenv("DISPLAY", server.name.c_str(), 1);
        // As a launcher may leave it to the game.
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGIO);
        pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return std::string("no video");
        SDL_Window* window = SDL_CreateWindow("watched", 0, 0, 320, 200, SDL_WINDOW_SHOWN);
        for (int settle = 0; settle < 30; ++settle, std::this_thread::sleep_for(16ms))
            SDL_PumpEvents();
        const auto isQuiet = [](ServerWatch& watch) {
            return watch.sleepUntil(std::chrono::steady_clock::now() + 16667us) ? "quiet " : "news ";
        };
        const auto resize = [](int width) {
            return std::system(
                fmt::format("xdotool search --sync --name watched windowsize --sync %1 {} 300", width).c_str());
        };
        if (resize(400) != 0) // What comes before the watch begins is news to it as well.
            return std::string("no xdotool");
        ServerWatch watch(*window);
        std::string answer = isQuiet(watch);
        SDL_PumpEvents();
        answer += isQuiet(watch);
        SDL_GetGlobalMouseState(nullptr, nullptr); // A call that waits for the server's answer.
        answer += isQuiet(watch);
        resize(320);
        answer += isQuiet(watch);
        SDL_PumpEvents();
        answer += isQuiet(watch);

        // Where the process already handles the signal, nothing is watched and the handler stays its own.
        struct sigaction own {};
        own.sa_handler = [](int) {};
        sigaction(SIGIO, &own, nullptr);
        ServerWatch blind(*window);
        answer += isQuiet(blind);
        struct sigaction after {};
        sigaction(SIGIO, nullptr, &after);
        return answer + (after.sa_handler == own.sa_handler ? "kept" : "taken");
    });
    EXPECT_EQ(seen, "news quiet quiet news quiet news kept");
}

TEST(Display, WindowAtRestTakesASignalWithinASecondOfFrames) {
    // A signal to end the game comes as SDL next asks for events. One that comes while the window sleeps wakes it for
    // the next frame; one that comes between two sleeps waits for a window at rest to ask again, once a second.
    const XServer server(24);
    NEED_X_SERVER(server);
    const std::string seen = inAPacedWindow(server, [](Input&, const std::function<Window::News()>& frame) {
        std::string answer;
        for (const bool isAsleep : {true, false}) {
            for (int rest = 0; rest < 90; ++rest)
                frame();
            // To a sleeping window from another thread, once the window's thread is in its sleep.
            std::thread sender;
            if (isAsleep)
                sender = std::thread([sleeper = pthread_self(), tid = gettid()] {
                    const std::string sleep = fmt::format("{} ", SYS_clock_nanosleep);
                    const std::string state = fmt::format("/proc/self/task/{}/syscall", tid);
                    for (std::string call; !call.starts_with(sleep); std::this_thread::sleep_for(1ms))
                        std::getline(std::ifstream(state), call);
                    pthread_kill(sleeper, SIGTERM);
                });
            else
                raise(SIGTERM);
            int frames = 1;
            while (frames <= 120 && !frame().quit)
                ++frames;
            if (sender.joinable())
                sender.join();
            answer += fmt::format("{} ", frames <= (isAsleep ? 2 : 60) ? "taken" : fmt::format("{} frames", frames));
        }
        return answer;
    });
    EXPECT_EQ(seen, "taken taken ") << "a signal as the window sleeps, then as it is awake";
}

TEST(Display, ProbeAsksOnceAndItsAnswerHoldsUntilWhatDecidesItChanges) {
    // On a display far above those that servers find for themselves, so that none takes it while it starts again.
    std::optional<XServer> server;
    for (int tries = 0, number = 500 + getpid() % 400; tries < 10 && (!server || server->name.empty()); ++tries)
        server.emplace(24, number + tries);
    NEED_X_SERVER(*server);
    const std::string display = server->name;
    const TemporaryFolder folder;
    const std::filesystem::path record = folder.path() / "display";

    EXPECT_EQ(recalled(folder.path(), display), probed(OpenGl::Unknown, 1));
    EXPECT_EQ(answerIn(record), "software\n");
    EXPECT_EQ(recalled(folder.path(), display), probed(OpenGl::InSoftware, 0)) << "what is known is not asked again";
    server.reset();
    server.emplace(24, std::stoi(display.substr(1)));
    ASSERT_EQ(server->name, display);
    EXPECT_EQ(recalled(folder.path(), display), probed(OpenGl::InSoftware, 0)) << "the server started again";

    // The drivers of a folder of their own, the real one among them.
    const std::filesystem::path drivers = folder.path() / "drivers";
    std::filesystem::create_directory(drivers);
    const std::string driverPath = drivers.string();
    std::filesystem::create_symlink(SOFTWARE_DRIVER, drivers / "swrast_dri.so");
    const std::vector<std::pair<const char*, const char*>> own{{"LIBGL_DRIVERS_PATH", driverPath.c_str()}};
    EXPECT_EQ(recalled(folder.path(), display, own), probed(OpenGl::Unknown, 1)) << "another driver folder";
    EXPECT_EQ(recalled(folder.path(), display, own), probed(OpenGl::InSoftware, 0));
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[]{
        {"a driver added", [&] { std::ofstream(drivers / "zink_dri.so") << "driver"; }},
        {"a driver rewritten", [&] { std::ofstream(drivers / "zink_dri.so") << "another driver"; }},
        {"a driver's time",
         [&] {
             std::filesystem::last_write_time(drivers / "zink_dri.so",
                                              std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
         }},
        {"a driver removed", [&] { std::filesystem::remove(drivers / "zink_dri.so"); }},
    };
    for (const auto& [change, make] : changes) {
        SCOPED_TRACE(change);
        make();
        EXPECT_EQ(recalled(folder.path(), display, own), probed(OpenGl::Unknown, 1));
        EXPECT_EQ(recalled(folder.path(), display, own), probed(OpenGl::InSoftware, 0));
    }

    // One display is known at a time: the latest one's.
    const XServer other(24);
    EXPECT_EQ(recalled(folder.path(), other.name), probed(OpenGl::Unknown, 1)) << "another display";
    EXPECT_EQ(recalled(folder.path(), other.name, {{"LIBGL_ALWAYS_SOFTWARE", "1"}}), probed(OpenGl::Unknown, 1))
        << "a variable that chooses the driver";
    EXPECT_EQ(recalled(folder.path(), other.name, {{"LIBGL_ALWAYS_SOFTWARE", "1"}}), probed(OpenGl::InSoftware, 0));

    // A probe that finds no OpenGL at all tells nothing, and forgets nothing of what was known.
    const std::string before = contentOf(record);
    EXPECT_EQ(recalled(folder.path(), display, {{"SDL_VIDEODRIVER", "dummy"}}), probed(OpenGl::Unknown, 1));
    EXPECT_EQ(contentOf(record), before);
    // Nor does one chosen by the user start a probe, which would find no OpenGL behind it.
    EXPECT_EQ(recalled(folder.path(), display, {{"SDL_RENDER_DRIVER", "software"}}), probed(OpenGl::Unknown, 0));
}

TEST(Display, AGraphicsDeviceThatComesOrGoesMakesTheAnswerUnknown) {
    const XServer server(24);
    NEED_X_SERVER(server);
    const TemporaryFolder folder;
    // Devices of the test's own, in a /dev that only this child sees.
    const std::string seen = inAChild([&] {
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("devices", "/dev", "tmpfs", 0, "mode=755") != 0 ||
            mknod("/dev/null", S_IFCHR | 0666, makedev(1, 3)) != 0)
            return std::string("no devices of its own");
        std::string answers;
        const auto recall = [&] { answers += recalled(folder.path(), server.name) + "; "; };
        recall();
        recall();
        std::filesystem::create_directory("/dev/dri");
        std::ofstream("/dev/dri/card0");
        recall();
        recall();
        std::filesystem::remove("/dev/dri/card0");
        recall();
        return answers;
    });
    if (seen == "no devices of its own")
        GTEST_SKIP() << "a /dev of its own needs root";
    EXPECT_EQ(seen,
              fmt::format("{0}; {1}; {0}; {1}; {0}; ", probed(OpenGl::Unknown, 1), probed(OpenGl::InSoftware, 0)));
}

TEST(Display, ProbeTellsWhatOpenGlIsLike) {
    const XServer server(24);
    NEED_X_SERVER(server);
    const auto probe = [&](const std::vector<std::pair<const char*, const char*>>& settings) {
        return inAChild([&] {
            setenv("DISPLAY", server.name.c_str(), 1);
            unsetenv("SDL_VIDEODRIVER");
            for (const auto& [name, value] : settings)
                setenv(name, value, 1);
            std::string trouble;
            const OpenGl answer = probeOpenGl(trouble);
            return fmt::format("{} {}", static_cast<int>(answer), trouble.substr(0, trouble.find(" (")));
        });
    };
    EXPECT_EQ(probe({}), fmt::format("{} ", static_cast<int>(OpenGl::InSoftware)));
    EXPECT_EQ(probe({{"SDL_VIDEODRIVER", "dummy"}}), fmt::format("{} ", static_cast<int>(OpenGl::Unknown)))
        << "there is no OpenGL";
    EXPECT_EQ(probe({{"LIBGL_DRIVERS_PATH", "/nonexistent"}}),
              fmt::format("{} X error BadValue", static_cast<int>(OpenGl::Unusable)));
}

TEST(Display, WhatIsNoRecordIsSetAsideAndNeverHoldsTheLaunch) {
    const XServer server(24);
    NEED_X_SERVER(server);
    // What the game writes, made larger than any record by what follows it.
    std::string oversized;
    {
        const TemporaryFolder folder;
        ASSERT_EQ(recalled(folder.path(), server.name), probed(OpenGl::Unknown, 1));
        oversized = contentOf(folder.path() / "display") + std::string(64 << 10, '\n');
    }
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        std::function<bool(const std::filesystem::path&)> isIt;
    } strangers[]{
        {"a FIFO", [](auto& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
         [](auto& file) { return std::filesystem::is_fifo(file); }},
        {"a folder", [](auto& file) { std::filesystem::create_directories(file / "inside"); },
         [](auto& file) { return std::filesystem::is_directory(file / "inside"); }},
        {"a link to nowhere", [](auto& file) { std::filesystem::create_symlink("nowhere", file); },
         [](auto& file) { return std::filesystem::read_symlink(file) == "nowhere"; }},
        // Sparse: it takes no disk, and reading it whole would take 8 GB of memory.
        {"a file of 8 GB",
         [](auto& file) {
             std::ofstream{file};
             std::filesystem::resize_file(file, 8ULL << 30);
         },
         [](auto& file) { return std::filesystem::file_size(file) == 8ULL << 30; }},
        {"a record with more after it", [&](auto& file) { std::ofstream(file, std::ios::binary) << oversized; },
         [&](auto& file) { return contentOf(file) == oversized; }},
        // A file that says it is empty, and never ends.
        {"a link to the pages of a process",
         [](auto& file) { std::filesystem::create_symlink("/proc/self/pagemap", file); },
         [](auto& file) { return std::filesystem::read_symlink(file) == "/proc/self/pagemap"; }},
    };
    for (const auto& [what, make, isIt] : strangers) {
        SCOPED_TRACE(what);
        const TemporaryFolder folder;
        make(folder.path() / "display");
        EXPECT_EQ(recalled(folder.path(), server.name), probed(OpenGl::Unknown, 1));
        EXPECT_TRUE(isIt(folder.path() / "display.damaged"));
        EXPECT_EQ(answerIn(folder.path() / "display"), "software\n");
        EXPECT_EQ(recalled(folder.path(), server.name), probed(OpenGl::InSoftware, 0)) << "probed only once";
    }
}

} // namespace
