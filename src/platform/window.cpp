#include "platform/window.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include <fmt/core.h>

#include "platform/blend.h"
#include "platform/hush.h"
#include "platform/renderer.h"
#include "platform/visual.h"

namespace {

constexpr FingerId MOUSE = 0;
constexpr float WHEEL_SPREAD = 25; ///< Pixels of pinch for one notch.
constexpr float FALLBACK_DPI = 96;
/// SDL does some of its work only as it pumps: it tells of a change of focus 200 ms after the server does, and of a
/// signal that came while the game was not asleep when it next pumps. So it pumps every frame for a while after the
/// server last spoke, and once a second whatever happens.
constexpr std::chrono::milliseconds BUSY_TIME{500};
constexpr int QUIET_PUMPS_EVERY = 60; ///< Sleeps, at 60 a second.

/// SDL's own software renderer, drawing straight on the window's pixels, where the library would otherwise make them
/// with OpenGL; null where it can't draw on this window. It is asked for by its number, since the library makes the
/// renderer that the user has chosen whatever else it is asked for.
SDL_Renderer* softwareOutput(SDL_Window& window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    for (int driver = 0; driver < SDL_GetNumRenderDrivers(); ++driver)
        if (SDL_RendererInfo info{};
            SDL_GetRenderDriverInfo(driver, &info) == 0 && info.name == std::string_view("software"))
            return SDL_CreateRenderer(&window, driver, 0);
    return nullptr;
}

/// SDL's own software renderer, where it can be made and pictures can be laid on the window by hand; otherwise null.
SDL_Renderer* handLaidOutput(SDL_Window& window) {
    SDL_Renderer* output = softwareOutput(window);
    const SDL_Surface* pixels = output ? SDL_GetWindowSurface(&window) : nullptr;
    if (output && (!pixels || blendFormatFor(*pixels) == SDL_PIXELFORMAT_UNKNOWN)) {
        SDL_DestroyRenderer(output);
        return nullptr;
    }
    return output;
}

/// The same, on a window made again where need be, with a visual of 8 bits a colour: SDL knows no pixels of 30 bits,
/// and the game lays none of 16.
SDL_Renderer* handLaidOutput(Owned<SDL_Window, SDL_DestroyWindow>& window) {
    if (SDL_Renderer* output = handLaidOutput(*window))
        return output;
    const std::string visual = eightBitVisual(*window);
    if (visual.empty())
        return nullptr;
    glm::ivec2 size{};
    SDL_GetWindowSize(window.get(), &size.x, &size.y);
    const Uint32 kind =
        SDL_GetWindowFlags(window.get()) & (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, visual.c_str());
    Owned<SDL_Window, SDL_DestroyWindow> remade(SDL_CreateWindow(
        SDL_GetWindowTitle(window.get()), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, kind));
    // A window that OpenGL makes again picks a visual of its own.
    SDL_ResetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID);
    SDL_Renderer* output = remade ? handLaidOutput(*remade) : nullptr;
    if (output)
        window = std::move(remade);
    return output;
}

FingerId fingerOf(const SDL_TouchFingerEvent& event) {
    return event.fingerId + 1;
}

} // namespace

Window::Video::Video() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    const Hush hush;
    // Without a display SDL falls back on a driver that shows nothing, where nobody could play or quit.
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const std::string_view driver = started ? SDL_GetCurrentVideoDriver() : "";
    if (!started || ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
        SDL_Quit();
        throw StartupError("cannot open a window: there is no display");
    }
    // Nothing is ever dropped on the game; a window that took drops would be sent a name with each.
    for (const Uint32 drop : {SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPBEGIN, SDL_DROPCOMPLETE})
        SDL_EventState(drop, SDL_DISABLE);
}

Window::Window(const char* title, OpenGl openGl) {
    SDL_Rect display{0, 0, 1280, 720};
    SDL_GetDisplayBounds(0, &display);
    const glm::ivec2 size = sizeFor({display.w, display.h});
    _screen = {size.x, size.y};
    if (SDL_GetDisplayDPI(0, &_screen.dpi, nullptr, nullptr) != 0 || _screen.dpi <= 0)
        _screen.dpi = FALLBACK_DPI;

    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool isChosenSoftware = chosen && std::string_view(chosen) == "software";
    std::vector<Way> ways = waysToDraw(openGl, chosen);
    // A window that is not made for OpenGL from the start has to be made a second time by the renderer.
    const auto make = [&](Uint32 kind) {
        return SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                kind | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    };
    if (ways.front() == Way::Library && !isChosenSoftware) {
        const Hush hush;
        const XErrorKeeper keeper;
        _window.reset(make(SDL_WINDOW_OPENGL));
        _openGlTrouble = keeper.firstError(_window.get());
        if (!_openGlTrouble.empty())
            _window.reset();
    }
    if (!_window)
        _window.reset(make(0));
    // Where it can, the library makes the pixels of a window with OpenGL, even those of its software renderer.
    if (isChosenSoftware)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    for (std::size_t next = 0; _window && !_output && next < ways.size();) {
        const Way way = ways[next++];
        _output.reset(_outputBy(way, chosen != nullptr));
        // A graphics device that a probe found may have gone since: the ways are then those where OpenGL is known to
        // be drawn in software.
        if (_output && way == Way::Library && !chosen && openGl == OpenGl::Accelerated && isOpenGlInSoftware()) {
            _output.reset(); // A window has one renderer at a time.
            openGl = OpenGl::InSoftware;
            ways = waysToDraw(openGl, chosen);
            next = 0;
        }
    }
    if (!_output)
        throw StartupError(fmt::format("cannot open a window: {}", SDL_GetError()));
    // Asked for through the renderer, a vertical sync that the display lacks is imitated by sleeping in every present.
    if (SDL_GL_GetCurrentContext())
        SDL_GL_SetSwapInterval(1);
    SDL_SetWindowMinimumSize(_window.get(), size.x / 4, size.y / 4);
    SDL_ShowWindow(_window.get());
    SDL_StopTextInput();
    _watch = ServerWatch(*_window);
}

/// OpenGL or SDL's software renderer: the ways a window tries in turn, until one can draw. OpenGL comes first only
/// where the user has chosen a renderer or a probe found OpenGL drawn by a graphics device. Anywhere else it would load
/// 50 MB and 30 threads into the game only to draw in software, or end the launch on a broken driver. It is then
/// tried only where the game can't lay its pictures by hand, on a display that offers no visual of 8 bits a colour:
/// there OpenGL known to be drawn in software still does better than SDL's software renderer, and where that can't
/// draw either, nothing else can. A user who chose software gets the game's own software path.
std::vector<Window::Way> Window::waysToDraw(OpenGl known, const char* chosen) {
    if (chosen && std::string_view(chosen) == "software")
        return {Way::HandLaid, Way::Software};
    if (chosen)
        return {Way::Library, Way::Software};
    switch (known) {
    case OpenGl::Accelerated:
        return {Way::Library, Way::HandLaid, Way::Software};
    case OpenGl::InSoftware:
        return {Way::HandLaid, Way::Library, Way::Software};
    default:
        return {Way::HandLaid, Way::Software, Way::Library};
    }
}

SDL_Renderer* Window::_outputBy(Way way, bool isChosen) {
    switch (way) {
    case Way::HandLaid:
        return handLaidOutput(_window);
    case Way::Software:
        return softwareOutput(*_window);
    case Way::Library:
        break;
    }
    if (!_openGlTrouble.empty())
        return nullptr;
    // The drivers tell the terminal of what they lack; the game's log says what came of it.
    const Hush hush;
    const XErrorKeeper keeper;
    SDL_Renderer* output = SDL_CreateRenderer(_window.get(), -1, 0);
    _openGlTrouble = keeper.firstError(_window.get());
    // Where OpenGL fails, the library goes on to other renderers, down to its software one, with no word of it.
    SDL_RendererInfo info{};
    if (_openGlTrouble.empty() && !isChosen &&
        (!output || SDL_GetRendererInfo(output, &info) != 0 || std::string_view(info.name) == "software"))
        _openGlTrouble = fmt::format("no OpenGL context: {}", SDL_GetError());
    if (_openGlTrouble.empty() || !output)
        return output;
    SDL_DestroyRenderer(output);
    return nullptr;
}

glm::ivec2 Window::sizeFor(glm::ivec2 display) {
    const glm::ivec2 size = display * 4 / 5;
    return {std::min(size.x, size.y * 21 / 9), std::min(size.y, size.x * 4 / 5)};
}

Window::News Window::pump(Input& input) {
    News news;
    const bool isQuiet = std::exchange(_isQuiet, false);
    if (_isHidden)
        SDL_WaitEvent(nullptr);
    else if (isQuiet)
        return news; // The last pump emptied SDL's queue, and nothing has come since.
    else
        SDL_PumpEvents();

    for (SDL_Event event; SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;) {
        switch (event.type) {
        case SDL_QUIT:
            news.quit = true;
            break;
        case SDL_KEYDOWN:
            if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
                input.pressBack();
            break;
        case SDL_WINDOWEVENT:
            _onWindowEvent(event.window.event, input, news);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            _onWindowEvent(SDL_WINDOWEVENT_MINIMIZED, input, news);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            _onWindowEvent(SDL_WINDOWEVENT_RESTORED, input, news);
            break;
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET:
            news.texturesLost = news.redraw = true;
            break;
        case SDL_DROPFILE:
        case SDL_DROPTEXT:
            SDL_free(event.drop.file);
            break;
        default:
            _onPointerEvent(event, input);
        }
    }
    return news;
}

void Window::sleepUntil(std::chrono::steady_clock::time_point deadline) {
    const bool hasPresented = std::exchange(_hasPresented, false);
    if (!_watch.sleepUntil(deadline))
        _busyUntil = deadline + BUSY_TIME;
    _isQuiet = !hasPresented && deadline >= _busyUntil && ++_quietSleeps % QUIET_PUMPS_EVERY != 0;
}

void Window::_onPointerEvent(const SDL_Event& event, Input& input) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT || _isMouseDown == (event.type == SDL_MOUSEBUTTONDOWN))
            break;
        _isMouseDown = !_isMouseDown;
        input.touch(MOUSE, _toScreen({event.button.x, event.button.y}));
        if (!_isMouseDown)
            input.lift(MOUSE);
        break;
    case SDL_MOUSEMOTION:
        if (_isMouseDown)
            input.touch(MOUSE, _toScreen({event.motion.x, event.motion.y}));
        break;
    case SDL_MOUSEWHEEL:
        input.wheel(_toScreen({event.wheel.mouseX, event.wheel.mouseY}), event.wheel.preciseY * WHEEL_SPREAD);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
        input.touch(fingerOf(event.tfinger), _toScreen(Vec2(event.tfinger.x, event.tfinger.y) * _windowSize()));
        break;
    case SDL_FINGERUP:
        input.lift(fingerOf(event.tfinger));
        break;
    default:
        break;
    }
}

void Window::_onWindowEvent(Uint8 kind, Input& input, News& news) {
    switch (kind) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        _isHidden = true;
        if (std::exchange(_isMouseDown, false))
            input.cancel(MOUSE);
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        _isHidden = false;
        [[fallthrough]];
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        news.redraw = true;
        break;
    default:
        break;
    }
}

Vec2 Window::_windowSize() const {
    glm::ivec2 size{};
    SDL_GetWindowSize(_window.get(), &size.x, &size.y);
    return size;
}

Vec2 Window::_toScreen(Vec2 windowPoint) const {
    const Box view = Renderer::viewport(_screen.size(), _windowSize());
    return (windowPoint - view.min) / view.size() * _screen.size();
}
