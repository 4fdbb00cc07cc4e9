#pragma once

#include "engine/devices.h"

/// The user's language by its English name, from the locale's environment variables; "Unknown" for any other.
std::string systemLanguage();

/// The text where the system's own box can show it, else `english`. Where the locale cannot be set, as when it is
/// not installed, that box shows nothing from the first letter outside ASCII on.
const std::string& textTheSystemCanShow(const std::string& text, const std::string& english);

/// Shows a message in the system's own box where there is a display, and returns when the user has closed it.
void showMessageBox(const std::string& title, const std::string& text);

/// The application services of a desktop system.
class SystemHost : public Host {
public:
    SystemHost(const Screen& screen, Log& log) : _screen(screen), _log(log) {}

    Screen screen() const override { return _screen; }
    std::string language() const override { return systemLanguage(); }
    std::string operatingSystem() const override;
    std::size_t usedHeapBytes() const override;

    WallTime now() const override;
    std::chrono::seconds utcOffset(WallTime time) const override;

    void setFrameRate(int framesPerSecond) override { _frameRate = framesPerSecond; }
    void keepScreenAwake() override;
    void openLink(const std::string& url) override;
    void copyToClipboard(const std::string& text) override;
    void quit() override { _hasQuit = true; }

    int frameRate() const { return _frameRate; }
    bool hasQuit() const { return _hasQuit; }

private:
    Screen _screen;
    Log& _log;
    int _frameRate = 30;
    bool _hasQuit = false;
};
