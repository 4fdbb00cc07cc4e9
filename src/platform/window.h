#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/devices.h"
#include "engine/input.h"
#include "platform/opengl_probe.h"
#include "platform/sdl.h"
#include "platform/server_watch.h"

/// The game's window: a stand-in for a phone's screen, whose ratio is the display's and never changes.
/// The mouse is one finger, its wheel a pinch, and Escape the back key.
class Window {
public:
    /// What the system has asked for since the last call of `pump`.
    struct News {
        bool quit = false;
        bool redraw = false;
        bool texturesLost = false;
    };

    /// Throws `StartupError` when there is no display, or none that SDL can draw on. OpenGL is loaded only where it is
    /// known to be drawn by a graphics device or the user has chosen a renderer, unless nothing else can draw.
    explicit Window(const char* title, OpenGl openGl = OpenGl::Unknown);

    SDL_Renderer& output() const { return *_output; }
    const Screen& screen() const { return _screen; }
    /// Why OpenGL, where it was tried, could not be used and the window draws in software instead; empty where it was
    /// not tried or could.
    const std::string& openGlTrouble() const { return _openGlTrouble; }
    /// Minimised, or in the background of a mobile system.
    bool isHidden() const { return _isHidden; }

    void setIcon(SDL_Surface& icon) { SDL_SetWindowIcon(_window.get(), &icon); }
    /// Hands the waiting events to `input`. While the window is hidden it first sleeps until there is one.
    [[gnu::hot]] News pump(Input& input);
    /// Sleeps until `deadline`. Where nothing came from the display server meanwhile, the next `pump` hands on nothing:
    /// it neither asks the server nor looks in SDL's queue, which the last one left empty.
    [[gnu::hot]] void sleepUntil(std::chrono::steady_clock::time_point deadline);
    /// For a picture that has been presented: the present waits for the server, which may send events with its
    /// answer, so the next `pump` asks for them.
    void presented() { _hasPresented = true; }

    /// About four fifths of a display, at a ratio between 5:4 and 21:9.
    static glm::ivec2 sizeFor(glm::ivec2 display);

private:
    struct Video {
        Video();
        ~Video() { SDL_Quit(); }
        Video(const Video&) = delete;
        Video& operator=(const Video&) = delete;
    };

    /// The ways of drawing on a window.
    enum class Way {
        Library,  ///< What the library makes first: OpenGL, or the renderer that the user has chosen.
        HandLaid, ///< SDL's software renderer, on whose pixels the game lays its pictures itself.
        Software, ///< SDL's software renderer, which draws every picture itself.
    };

    /// The ways to try in turn, until one can draw, for what is known of OpenGL and the renderer that the user has
    /// chosen (SDL_RENDER_DRIVER; may be null).
    static std::vector<Way> waysToDraw(OpenGl known, const char* chosen);
    /// An output made the given way, or null where it can't draw on the window. Keeps why OpenGL can't be used.
    SDL_Renderer* _outputBy(Way way, bool isChosen);
    void _onPointerEvent(const SDL_Event& event, Input& input);
    void _onWindowEvent(Uint8 kind, Input& input, News& news);
    Vec2 _windowSize() const;
    Vec2 _toScreen(Vec2 windowPoint) const;

    Video _video;
    Screen _screen;
    Owned<SDL_Window, SDL_DestroyWindow> _window;
    Owned<SDL_Renderer, SDL_DestroyRenderer> _output;
    std::string _openGlTrouble;
    ServerWatch _watch;
    bool _isQuiet = false; ///< Nothing has come from the server since the last pump.
    bool _hasPresented = false;
    std::chrono::steady_clock::time_point _busyUntil; ///< Until then every pump asks the server.
    int _quietSleeps = 0;
    bool _isHidden = false;
    bool _isMouseDown = false;
};
