#pragma once

#include <chrono>

#include "app/application.h"
#include "platform/curl_web.h"
#include "platform/folders.h"
#include "platform/mixer_audio.h"
#include "platform/renderer.h"
#include "platform/system_host.h"
#include "platform/window.h"

/// The game in a real window, with sound, the user's data and the clock on the wall.
class DesktopGame {
public:
    /// Shows the first frame. Throws `StartupError` where the game cannot run, and `AlreadyRunning`, having touched
    /// nothing, where another copy owns the data folder. Without a data folder nothing is saved.
    explicit DesktopGame(const std::optional<std::filesystem::path>& dataFolder);

    /// Does what the first frame did not need to wait for. Call it once, before any further frame.
    void finishStarting();

    /// Sleeps until the next frame is due.
    [[gnu::hot]] void waitForFrame();
    /// Takes in the events, steps the game, and draws if anything that can be seen has changed. False once it has quit.
    [[gnu::hot]] bool frame();
    /// Draws the whole of the latest picture whether or not it has changed.
    void draw();

private:
    using Clock = std::chrono::steady_clock;

    void _drawChanges();

    FolderLock _lock;
    OpenGlProbe _probe;
    Window _window;
    DataFolder _data;
    Renderer _renderer;
    SystemHost _host;
    MixerAudio _audio;
    CurlWeb _web;
    OnDeviceServices _services;
    Application _application;

    DrawList _shown;
    DrawList _next;
    Clock::time_point _lastStep;
    Clock::time_point _nextFrame;
};
