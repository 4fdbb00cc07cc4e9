#pragma once

#include "app/application.h"
#include "platform/canvas.h"
#include "platform/folders.h"
#include "playtest/headless_devices.h"
#include "playtest/probe.h"

/// A folder that is made now and removed, with all that it holds, at the end of the scope.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

/// Plays the real game with no window, on a clock that only moves when it is told to. The playtest tool and the tests
/// both drive the game through it.
class Driver {
public:
    static constexpr float FRAME_TIME = 1.0f / 60;

    struct Options {
        Screen screen{1280, 720, 96};
        std::optional<std::uint32_t> seed{};
        std::optional<std::string> language{};       ///< Otherwise the user's.
        std::optional<std::filesystem::path> data{}; ///< Otherwise a temporary folder.
        bool ads = true;
        std::optional<OnlineServices> services{}; ///< Otherwise the on-device ones.
        Web* web = nullptr;                       ///< Otherwise none.
    };

    /// Throws `AlreadyRunning` where another copy owns the data folder.
    explicit Driver(const Options& options);

    void step(int frames = 1);
    void wait(double seconds);

    /// Presses for one frame and releases in the next. False, with nothing touched, if no match can be reached or a
    /// finger is still down.
    bool tap(std::string_view path);
    void tapAt(Vec2 pixel);
    void back();

    const SDL_Surface& draw();
    /// Draws, and writes the picture as a PNG. False unless all of it has reached the file.
    bool shot(const std::filesystem::path& file);

    const FileLog& log() const { return _data.log; }
    HeadlessHost& host() { return _host; }
    SilentAudio& audio() { return _audio; }
    OfflineWeb& web() { return _web; }

private:
    std::unique_ptr<TemporaryFolder> _temporary;
    FolderLock _lock;
    DataFolder _data;
    Canvas _canvas;
    HeadlessHost _host;
    SilentAudio _audio;
    OfflineWeb _web;
    OnDeviceServices _services;
    Application _application;
};
