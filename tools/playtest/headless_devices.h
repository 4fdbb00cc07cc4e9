#pragma once

#include <map>

#include "platform/system_host.h"

// Devices for a game with no window, no sound and no network. They note what was asked of them.

class HeadlessHost : public SystemHost {
public:
    HeadlessHost(const Screen& screen, std::optional<std::string> language, Log& log)
        : SystemHost(screen, log), _language(std::move(language)) {}

    std::vector<std::string> openedLinks;
    std::string clipboard;
    /// Once set, each reading of the clock is 2 ms after the last, so that a run repeats exactly.
    mutable std::optional<WallTime> countedTime;

    std::string language() const override { return _language.value_or(SystemHost::language()); }
    WallTime now() const override {
        return countedTime ? *countedTime += std::chrono::milliseconds(2) : SystemHost::now();
    }
    void keepScreenAwake() override {}
    void openLink(const std::string& url) override { openedLinks.push_back(url); }
    void copyToClipboard(const std::string& text) override { clipboard = text; }

private:
    std::optional<std::string> _language;
};

class SilentAudio : public Audio {
public:
    std::map<std::string, int> plays; ///< By resource path.
    float globalVolume = 1;

    std::unique_ptr<AudioPlayer> makePlayer(std::string_view path, float /*volume*/, bool /*loop*/) override {
        return std::make_unique<Counter>(plays[std::string(path)]);
    }
    void setGlobalVolume(float volume) override { globalVolume = volume; }

private:
    struct Counter : AudioPlayer {
        explicit Counter(int& plays) : count(plays) {}
        void play() override { ++count; }
        int& count;
    };
};

class OfflineWeb : public Web {
public:
    std::vector<WebForm> posts;

    std::shared_ptr<const WebRequest> post(const std::string& /*url*/, const WebForm& form) override {
        posts.push_back(form);
        return std::make_shared<WebRequest>(WebRequest{true, "there is no network", ""});
    }
    void poll() override {}
};
