#include "platform/opengl_probe.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL_opengl.h>

#include <fmt/core.h>

#include "platform/aside.h"
#include "platform/sdl.h"

// Last, for its X11 names (Bool, None, Window...) would shadow others'.
#include <SDL_syswm.h>

namespace {

constexpr const char* RECORD = "display";
constexpr std::size_t RECORD_BYTES = 64 << 10; ///< A larger file is no record: what the game writes is under 2 kB.
constexpr unsigned PROBE_SECONDS = 30;         ///< A driver that hangs is given up after this.
constexpr std::string_view UNUSABLE = "unusable: ";

/// The variables that choose the display, the video driver, the OpenGL library or the OpenGL driver.
constexpr std::array CHOOSERS{"SDL_VIDEODRIVER",
                              "SDL_VIDEO_GL_DRIVER",
                              "SDL_VIDEO_X11_FORCE_EGL",
                              "DISPLAY",
                              "WAYLAND_DISPLAY",
                              "LIBGL_ALWAYS_SOFTWARE",
                              "LIBGL_ALWAYS_INDIRECT",
                              "LIBGL_DRIVERS_PATH",
                              "GALLIUM_DRIVER",
                              "MESA_LOADER_DRIVER_OVERRIDE",
                              "__GLX_VENDOR_LIBRARY_NAME",
                              "__EGL_VENDOR_LIBRARY_FILENAMES",
                              "__EGL_VENDOR_LIBRARY_DIRS",
                              "DRI_PRIME",
                              "LD_LIBRARY_PATH"};

/// The OpenGL libraries that SDL loads, and those that they load in turn for each vendor's driver.
constexpr std::array LIBRARIES{"libGL.so.1",       "libGLX.so.0",        "libGLdispatch.so.0", "libOpenGL.so.0",
                               "libEGL.so.1",      "libGLESv2.so.2",     "libglapi.so.0",      "libGLX_mesa.so.0",
                               "libEGL_mesa.so.0", "libGLX_nvidia.so.0", "libEGL_nvidia.so.0", "libGLX_indirect.so.0"};

/// Where the vendors of EGL are listed, each by a file of its own.
constexpr std::array VENDOR_FOLDERS{"/usr/share/glvnd/egl_vendor.d", "/etc/glvnd/egl_vendor.d"};

/// What stands in the record's place, read without waiting, so that a FIFO there can't hold the launch, and at most
/// RECORD_BYTES of it. Null where it is anything but a regular file of at most that size, or a dangling link; an empty
/// text where there is nothing, or nothing that may be read.
std::optional<std::string> contentOf(const std::filesystem::path& file) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return isStranger(file) ? std::nullopt : std::optional<std::string>("");
    struct stat status {};
    std::optional<std::string> content;
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::uintmax_t>(status.st_size) <= RECORD_BYTES) {
        // Read on past what it said it held: some files say that they hold nothing, and never end.
        content.emplace();
        std::array<char, 4096> buffer{};
        for (ssize_t size = 0;
             content->size() <= RECORD_BYTES && (size = read(descriptor, buffer.data(), buffer.size())) > 0;)
            content->append(buffer.data(), static_cast<std::size_t>(size));
        if (content->size() > RECORD_BYTES)
            content.reset();
    }
    close(descriptor);
    return content;
}

/// A 64-bit FNV-1a digest.
std::uint64_t digestOf(std::string_view text) {
    std::uint64_t digest = 14695981039346656037ULL;
    for (const char c : text)
        digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return digest;
}

/// A line for the file that a change of it changes: its name, and the inode, size and change times of what it leads to.
std::string stampOf(const std::filesystem::path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0)
        return "";
    return fmt::format("{} {} {} {}.{} {}.{}\n", file.string(), status.st_ino, status.st_size, status.st_mtim.tv_sec,
                       status.st_mtim.tv_nsec, status.st_ctim.tv_sec, status.st_ctim.tv_nsec);
}

/// The names in a folder, sorted; none where there is no folder.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        names.push_back(entry->path().filename().string());
    std::ranges::sort(names);
    return names;
}

std::vector<std::string> foldersIn(const char* variable) {
    std::vector<std::string> folders;
    const char* value = std::getenv(variable);
    for (std::string_view rest = value ? value : ""; !rest.empty();) {
        const std::size_t colon = std::min(rest.find(':'), rest.size());
        if (colon > 0)
            folders.emplace_back(rest.substr(0, colon));
        rest.remove_prefix(std::min(colon + 1, rest.size()));
    }
    return folders;
}

/// Where this system keeps its libraries: the folder that SDL itself was loaded from.
std::filesystem::path libraryFolder() {
    Dl_info info{};
    void* const function = dlsym(RTLD_DEFAULT, "SDL_Init");
    if (!function || dladdr(function, &info) == 0 || !info.dli_fname)
        return "/usr/lib";
    return std::filesystem::path(info.dli_fname).parent_path();
}

/// What changes with the OpenGL that the display would load: its libraries, its drivers and the vendors' lists.
std::string openGlStamps() {
    const std::filesystem::path libraries = libraryFolder();
    std::vector<std::string> libraryFolders = foldersIn("LD_LIBRARY_PATH");
    libraryFolders.push_back(libraries.string());
    std::vector<std::string> driverFolders = foldersIn("LIBGL_DRIVERS_PATH");
    if (driverFolders.empty())
        driverFolders.push_back((libraries / "dri").string());
    std::ranges::copy(VENDOR_FOLDERS, std::back_inserter(driverFolders));
    std::ranges::copy(foldersIn("__EGL_VENDOR_LIBRARY_DIRS"), std::back_inserter(driverFolders));

    std::string stamps;
    for (const std::filesystem::path folder : libraryFolders)
        for (const char* name : LIBRARIES)
            stamps += stampOf(folder / name);
    for (const std::filesystem::path folder : driverFolders) {
        stamps += fmt::format("{}:\n", folder.string());
        for (const std::string& name : namesIn(folder))
            stamps += stampOf(folder / name);
    }
    return stamps;
}

/// The graphics devices, and the kernel's driver of each. Their files are made anew at each boot, so their times say
/// nothing.
std::string devices() {
    std::string list;
    for (const std::string& name : namesIn("/dev/dri"))
        if (name.starts_with("card") || name.starts_with("renderD")) {
            std::error_code error;
            const auto driver = std::filesystem::read_symlink(
                std::filesystem::path("/sys/class/drm") / name / "device" / "driver", error);
            list += fmt::format(" {}:{}", name, driver.filename().string());
        }
    for (const std::string& name : namesIn("/dev"))
        if (name.starts_with("nvidia"))
            list += " " + name;
    return list;
}

/// What tells this display from another one, and from itself under another driver: one line each.
std::string displayKey() {
    std::string key;
    for (const char* name : CHOOSERS) {
        std::string value = std::getenv(name) ? std::getenv(name) : "";
        std::ranges::replace(value, '\n', ' ');
        key += fmt::format("{}={}\n", name, value);
    }
    return key + fmt::format("opengl={:016x}\ndevices={}\n", digestOf(openGlStamps()), devices());
}

constexpr std::string_view wordFor(OpenGl answer) {
    return answer == OpenGl::InSoftware ? "software" : answer == OpenGl::Accelerated ? "accelerated" : "";
}

/// The answer that a record holds for the key, and where it is Unusable, why.
std::pair<OpenGl, std::string> answerIn(std::string_view record, std::string_view key) {
    if (!record.starts_with(key) || !record.ends_with('\n'))
        return {OpenGl::Unknown, ""};
    const std::string_view line = record.substr(key.size(), record.size() - key.size() - 1);
    if (line.find('\n') != std::string_view::npos)
        return {OpenGl::Unknown, ""};
    for (const OpenGl known : {OpenGl::InSoftware, OpenGl::Accelerated})
        if (line == wordFor(known))
            return {known, ""};
    if (line.starts_with(UNUSABLE))
        return {OpenGl::Unusable, std::string(line.substr(UNUSABLE.size()))};
    return {OpenGl::Unknown, ""};
}

/// Puts `content` in the record's place whole, so that a reader never sees half of it; nothing removes the record,
/// but never what stands in its place that is not one.
void replaceRecord(const std::filesystem::path& folder, const std::string& content) {
    const std::filesystem::path file = folder / RECORD;
    const std::optional<std::string> before = contentOf(file);
    if (before == content)
        return;
    std::error_code ignored;
    if (content.empty()) {
        if (before)
            std::filesystem::remove(file, ignored);
        return;
    }
    const std::filesystem::path draft = folder / fmt::format("{}.{}", RECORD, getpid());
    if (std::ofstream(draft, std::ios::binary) << content)
        std::filesystem::rename(draft, file, ignored);
    std::filesystem::remove(draft, ignored);
}

std::string recordOf(const std::string& key, OpenGl answer, std::string_view why) {
    std::string line = answer == OpenGl::Unusable ? fmt::format("{}{}", UNUSABLE, why) : std::string(wordFor(answer));
    std::ranges::replace(line, '\n', ' ');
    return fmt::format("{}{}\n", key, line);
}

/// What the record held before the probe, put back where the probe ends by exit() without an answer, as where the
/// display goes away: the probe could tell nothing, and that says nothing against the driver.
struct Before {
    std::filesystem::path folder;
    std::string content;
};
std::optional<Before> s_before;

/// Probes in a grandchild that belongs to nobody once its parent has gone, which is at once, so that it is nobody's
/// zombie and the game never waits for it. It begins once `hold` has been closed, in every process that has it.
/// Returns the child that starts the grandchild and ends, for the caller to reap, or -1 where there is none.
pid_t probeLater(const std::filesystem::path& folder, const std::string& key, int hold[2]) {
    const pid_t middle = fork();
    if (middle != 0)
        return middle;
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
    std::atexit([] {
        if (s_before)
            replaceRecord(s_before->folder, s_before->content);
        _exit(0);
    });
    for (char ignored = 0; read(STDIN_FILENO, &ignored, 1) > 0;) {
    }
    const sched_param priority{};
    sched_setscheduler(0, SCHED_IDLE, &priority);
    alarm(PROBE_SECONDS);
    // Until it answers, the record says that OpenGL can't be used: what a crash, an abort or a hang leaves.
    s_before = Before{folder, contentOf(folder / RECORD).value_or("")};
    replaceRecord(folder, recordOf(key, OpenGl::Unusable, "the probe ended before it could answer"));
    std::string trouble;
    const OpenGl answer = probeOpenGl(trouble);
    replaceRecord(folder, answer == OpenGl::Unknown ? s_before->content : recordOf(key, answer, trouble));
    s_before.reset();
    _exit(0);
}

/// The first X error kept, while an XErrorKeeper lives.
std::optional<std::string> s_xError;
XErrorHandler s_xHandlerBefore = nullptr;

int keepXError(Display* display, XErrorEvent* event) {
    if (s_xError && s_xError->empty()) {
        std::array<char, 256> text{};
        XGetErrorText(display, event->error_code, text.data(), text.size());
        s_xError = fmt::format("X error {} on request {}.{}", text.data(), event->request_code, event->minor_code);
    }
    return 0;
}

} // namespace

XErrorKeeper::XErrorKeeper() {
    s_xError.emplace();
    s_xHandlerBefore = XSetErrorHandler(keepXError);
}

XErrorKeeper::~XErrorKeeper() {
    XSetErrorHandler(s_xHandlerBefore);
    s_xError.reset();
}

std::string XErrorKeeper::firstError(SDL_Window* window) const {
    SDL_SysWMinfo system{};
    SDL_VERSION(&system.version);
    if (window && SDL_GetWindowWMInfo(window, &system) && system.subsystem == SDL_SYSWM_X11)
        XSync(system.info.x11.display, False);
    return s_xError.value_or("");
}

bool isOpenGlInSoftware() {
    using GetString = const GLubyte* (*)(GLenum);
    const auto getString =
        SDL_GL_GetCurrentContext() ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
    const auto* name = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER)) : nullptr;
    return name && std::ranges::any_of(std::array{"llvmpipe", "softpipe", "Software Rasterizer"},
                                       [&](const char* kind) { return std::strstr(name, kind) != nullptr; });
}

OpenGl probeOpenGl(std::string& trouble) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return OpenGl::Unknown;
    OpenGl answer = OpenGl::Unknown;
    {
        const XErrorKeeper keeper;
        if (SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
            // Where OpenGL fails, the library goes on to other renderers, down to its software one.
            SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
            SDL_RendererInfo info{};
            const bool isOpenGl = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
                                  std::string_view(info.name) != "software" && SDL_GL_GetCurrentContext();
            trouble = keeper.firstError(window);
            if (trouble.empty() && !isOpenGl)
                trouble = fmt::format("no OpenGL context: {}", SDL_GetError());
            answer = !trouble.empty()       ? OpenGl::Unusable
                     : isOpenGlInSoftware() ? OpenGl::InSoftware
                                            : OpenGl::Accelerated;
            if (renderer)
                SDL_DestroyRenderer(renderer);
            SDL_DestroyWindow(window);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return answer;
}

OpenGlProbe::OpenGlProbe(const std::optional<std::filesystem::path>& folder) : _folder(folder) {
    if (!folder)
        return;
    _key = displayKey();
    const std::filesystem::path file = *folder / RECORD;
    const std::optional<std::string> kept = contentOf(file);
    if (!kept) {
        const std::string aside = setAside(file);
        if (!aside.empty())
            _news = fmt::format("{} was no record of the display and has been set aside as {}", file.string(), aside);
    }
    std::string why;
    std::tie(_recalled, why) = answerIn(kept.value_or(""), _key);
    if (_recalled == OpenGl::Unusable)
        _news = fmt::format("OpenGL can't be used on this display, so the game draws in software: {}", why);
    // What is known holds until what decides it changes, so it is not asked again. A renderer that the user has
    // chosen makes the answer of no use, and the probe would find no OpenGL behind it.
    int hold[2];
    if (_recalled == OpenGl::Unknown && !SDL_WasInit(SDL_INIT_VIDEO) && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) &&
        pipe2(hold, O_CLOEXEC) == 0) {
        _middle = probeLater(*folder, _key, hold);
        close(hold[0]);
        _hold = hold[1];
    }
}

void OpenGlProbe::letGo() {
    if (_hold >= 0)
        close(std::exchange(_hold, -1));
    // It ended long before: all it does is start the probe.
    if (_middle > 0)
        waitpid(std::exchange(_middle, -1), nullptr, 0);
}

void OpenGlProbe::keepUnusable(std::string_view why) const {
    if (_folder)
        replaceRecord(*_folder, recordOf(_key, OpenGl::Unusable, why));
}
