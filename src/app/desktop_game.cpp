/*
 * Runs the game in a window: each frame takes in events, steps the application by the time that
 * has passed, and draws only when needed. _shown holds the picture last listed and _next the one
 * being compared with it. The constructor draws the first picture without a step, finishStarting
 * sets the clocks, and then frame and waitForFrame take turns.
 */
#include "app/desktop_game.h"

#include <fmt/core.h>

#include "platform/leak_check.h"

// Members are built in the order of the header, not of this list: the lock comes first, so a
// second copy stops before anything else is opened, and the application comes last, so it is
// destroyed before the services it uses.
DesktopGame::DesktopGame(const std::optional<std::filesystem::path>& dataFolder)
    : _lock(dataFolder), _probe(dataFolder), _window("Tovaly Mahjong", _probe.recalled()), _data(dataFolder, _lock),
      _renderer(_window.output(), resourceFolder(), _data.log), _host(_window.screen(), _data.log),
      _audio(resourceFolder()), _services(_data.account),
      _application({_host, _data.log, _renderer, _audio, _data.preferences, _web}, _services.all()) {

    if (!_probe.news().empty())
        _data.log.debug(_probe.news());
    if (const std::string& trouble = _window.openGlTrouble(); !trouble.empty()) {
        _data.log.debug(fmt::format("OpenGL can't be used, so the game draws in software: {}", trouble));
        _probe.keepUnusable(trouble);
    }
    _application.collect(_shown);
    draw();
    _probe.letGo();
}

void DesktopGame::finishStarting() {
    keepGraphicsDriversForTheLeakCheck();
    if (const Surface icon = _renderer.paint("sprites/icon", {128, 128}))
        _window.setIcon(*icon);
    _audio.open(_data.log);
    _web.loadSoon();
    // Set last, so that the first step does not count the work above; an unset _lastStep would
    // make that step as long as the clock's whole reading.
    _lastStep = _nextFrame = Clock::now();
}

void DesktopGame::waitForFrame() {
    // Frames are timed from when the last was due, not when it ended, so small delays do not add
    // up. After a long delay the next is due at once, and missed frames are not made up.
    _nextFrame = std::max(Clock::now(), _nextFrame + Clock::duration(std::chrono::seconds(1)) / _host.frameRate());
    _window.sleepUntil(_nextFrame);
}

bool DesktopGame::frame() {
    const bool wasHidden = _window.isHidden();
    const Window::News news = _window.pump(world().input);
    if (news.texturesLost)
        _renderer.forgetTextures();
    if (news.redraw)
        _renderer.forgetPicture();
    if (wasHidden != _window.isHidden()) {
        _audio.setPaused(_window.isHidden());
        // The game is not stepped while hidden, and restarting the clock keeps that time out of
        // the next step.
        _lastStep = Clock::now();
    }

    if (!_window.isHidden()) {
        const Clock::time_point now = Clock::now();
        _application.step(std::chrono::duration<float>(now - std::exchange(_lastStep, now)).count());
        // A frame in which nothing that can be seen has changed is neither listed nor compared again.
        bool hasChanged = false;
        if (_application.pictureHasChanged()) {
            _application.collect(_next);
            hasChanged = _next != _shown;
            std::swap(_shown, _next);
        }
        if (hasChanged || news.redraw || !_renderer.isSharp())
            _drawChanges();
    }
    return !news.quit && !_host.hasQuit();
}

void DesktopGame::draw() {
    _renderer.forgetPicture();
    _drawChanges();
}

void DesktopGame::_drawChanges() {
    _renderer.draw(_shown);
    _renderer.present();
    _window.presented();
}
