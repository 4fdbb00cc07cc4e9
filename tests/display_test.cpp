// Windows on X servers of each depth of colour, which the tests start themselves where Xvfb is installed.

#include <bit>
#include <csignal>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "platform/image.h"
#include "platform/opengl_probe.h"
#include "platform/window.h"
#include "playtest/driver.h"

namespace {

using namespace std::chrono_literals;

/// An X server of its own, with one screen of `depth` bits a pixel; without a name where Xvfb can't be run.
class XServer {
public:
    explicit XServer(int depth) {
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
            execlp("Xvfb", "Xvfb", "-displayfd", answer.c_str(), "-screen", "0", screen.c_str(), "-dpi", "96",
                   "-nolisten", "tcp", nullptr);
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

/// Whether a process has mapped an OpenGL driver: what makes a software OpenGL cost 50 MB and 30 threads.
bool hasOpenGlDriver(pid_t process) {
    return contentOf(fmt::format("/proc/{}/maps", process)).find("/dri/") != std::string::npos;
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
    Launch(const std::string& display, const std::filesystem::path& folder) {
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

TEST(Display, GameStartsOnEveryDepthThatSdlCanDrawOnAndLoadsNoOpenGlThatItDoesNotDrawWith) {
    // On 16 and 30 bits the game lays its pictures on a window of a visual of 8 bits a colour, which the server
    // shows at its own depth. Nothing of SDL's draws on 8, where the game says so and leaves.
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
        for (const char* launch : {"first", "second"}) {
            SCOPED_TRACE(fmt::format("{} bits, {} launch", depth, launch));
            const std::filesystem::path log = folder.path() / "tovaly-mahjong" / "debug.log";
            std::filesystem::remove(log);
            Launch game(server.name, folder.path());
            EXPECT_EQ(game.hasStarted(log), runs) << contentOf(folder.path() / "said");
            if (!runs)
                continue;
            EXPECT_TRUE(awaitsPicture(server.name, title.draw()));
            // The first launch can't know what OpenGL is like until it has loaded it, as before.
            EXPECT_EQ(hasOpenGlDriver(game.id), launch == std::string_view("first"));
            EXPECT_TRUE(awaitWords(folder.path() / "tovaly-mahjong" / "display", "software"))
                << "a probe of its own found OpenGL in software, for the next launch";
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
        // Where the probe found a GPU or knows nothing, OpenGL comes first as it always has. Here it is drawn in
        // software, which the window then sees for itself; on a GPU it stays.
        {24, OpenGl::Accelerated, nullptr, "software", true},
        {24, OpenGl::Unknown, nullptr, "software", true},
        {24, OpenGl::InSoftware, nullptr, "software", false},
        // The user's choice comes before the probe's answer.
        {24, OpenGl::InSoftware, "opengl", "opengl", true},
        {24, OpenGl::Accelerated, "software", "software", false},
        // Where the game can't lay its pictures on the window's pixels, it makes the window again with pixels that it
        // can; SDL itself can't draw on 30 bits at all.
        {16, OpenGl::InSoftware, nullptr, "software", false},
        {30, OpenGl::InSoftware, nullptr, "software", false},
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

TEST(Display, ProbeFindsOpenGlInSoftwareAndOnlyTheSameDisplayRecallsIt) {
    const XServer server(24);
    NEED_X_SERVER(server);
    const XServer other(24);
    const TemporaryFolder folder;
    const auto recalled = [&](const std::string& display) {
        return inAChild([&] {
            setenv("DISPLAY", display.c_str(), 1);
            unsetenv("SDL_RENDER_DRIVER");
            const OpenGl answer = OpenGlProbe(folder.path()).recalled();
            return fmt::format("{} {}", static_cast<int>(answer), hasOpenGlDriver(getpid()));
        });
    };
    const std::string unknown = fmt::format("{} false", static_cast<int>(OpenGl::Unknown));
    const std::string inSoftware = fmt::format("{} false", static_cast<int>(OpenGl::InSoftware));

    // What a stranger left in the record's place is no record, and never holds the launch.
    ASSERT_EQ(mkfifo((folder.path() / "display").c_str(), 0600), 0);
    EXPECT_EQ(recalled(server.name), unknown);
    ASSERT_TRUE(awaitWords(folder.path() / "display", "software")) << "the probe goes on after whoever started it";
    EXPECT_EQ(recalled(server.name), inSoftware);
    EXPECT_EQ(recalled(server.name), inSoftware);
    EXPECT_EQ(recalled(other.name), unknown) << "another server";

    const auto probed = [&](const char* driver) {
        return inAChild([&] {
            setenv("DISPLAY", server.name.c_str(), 1);
            driver ? setenv("SDL_VIDEODRIVER", driver, 1) : unsetenv("SDL_VIDEODRIVER");
            return fmt::format("{}", static_cast<int>(probeOpenGl()));
        });
    };
    EXPECT_EQ(probed(nullptr), fmt::format("{}", static_cast<int>(OpenGl::InSoftware)));
    EXPECT_EQ(probed("dummy"), fmt::format("{}", static_cast<int>(OpenGl::Unknown))) << "there is no OpenGL";
}

} // namespace
