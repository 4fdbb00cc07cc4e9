#pragma once

// What the engine needs from the machine. platform/ implements these for real; tools and tests swap some of them.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/geometry.h"

/// A picture among the resources. It lives as long as the `Graphics` that listed it.
struct Sprite {
    std::string path;
    Vec2 size; ///< Design pixels.
    bool isOpaque = false;
};

class Graphics {
public:
    virtual ~Graphics() = default;

    /// Null when there is no such resource.
    virtual const Sprite* findSprite(std::string_view path) const = 0;
    /// The width of one line, as a multiple of the font size.
    virtual float textWidth(std::string_view font, std::string_view line) = 0;
    virtual std::size_t textureCount() const = 0;
};

/// Plays one clip, one instance at a time: playing it again starts it again.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    virtual void play() = 0;
};

class Audio {
public:
    virtual ~Audio() = default;

    /// A missing clip gives a player that stays silent. A player must not outlive its `Audio`.
    virtual std::unique_ptr<AudioPlayer> makePlayer(std::string_view path, float volume, bool loop) = 0;
    /// From 0 to 1. While it is 0 the looping clip runs on unheard, and is heard again where it would have been.
    virtual void setGlobalVolume(float volume) = 0;
};

using WallTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

/// Integers and strings by key. Writes can be read back at once, and become durable together at `commit`.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    /// What a key holds. A file may hold values that no program of ours wrote, which are of neither kind.
    enum class Kind { Missing, Int, String, Other };

    virtual Kind kindOf(std::string_view key) const = 0;
    /// True where `getInt` gives what the key holds: a number, or 0 for nothing.
    bool holdsIntOrNothing(std::string_view key) const {
        const Kind kind = kindOf(key);
        return kind == Kind::Int || kind == Kind::Missing;
    }
    /// A key that is missing, or holds another kind, reads as 0 or as the empty string.
    virtual std::int64_t getInt(std::string_view key) const = 0;
    virtual std::string getString(std::string_view key) const = 0;
    virtual void setInt(std::string_view key, std::int64_t value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;

    /// When the key was last set, like the time of a file.
    virtual std::optional<std::chrono::sys_seconds> writtenAt(std::string_view key) const = 0;

    /// False when the writes could not be stored; they are kept for the next commit.
    virtual bool commit() = 0;
    /// False when the store lives in memory only.
    virtual bool isPersistent() const = 0;
};

/// A request that runs by itself, whether or not anybody keeps it.
struct WebRequest {
    bool isDone = false;
    std::optional<std::string> error;
    std::string text;
};

using WebForm = std::vector<std::pair<std::string, std::string>>;

class Web {
public:
    virtual ~Web() = default;

    virtual std::shared_ptr<const WebRequest> post(const std::string& url, const WebForm& form) = 0;
    /// Moves the requests on without ever waiting. Called once a frame.
    virtual void poll() = 0;
};

class Log {
public:
    virtual ~Log() = default;

    virtual void debug(std::string_view line) = 0;
    /// Something is wrong: the line also reaches the terminal.
    virtual void error(std::string_view line) = 0;

    /// Progress cannot be kept on this device: an error that the game also tells the player of.
    void saveFailed(std::string_view line) {
        error(line);
        _hasSaveFailed = true;
    }
    /// What the player has earned could be lost: no copy has taken it. What failed has been told where it failed, so
    /// this is for the debug log, and the game tells the player.
    void progressAtRisk(std::string_view line) {
        debug(line);
        _hasSaveFailed = true;
    }
    /// A save has landed again, so nothing need be told.
    void saveLanded() { _hasSaveFailed = false; }
    /// Whether progress cannot be kept at this moment of the run.
    bool hasSaveFailed() const { return _hasSaveFailed; }

private:
    bool _hasSaveFailed = false;
};

/// The screen as it was at launch. Resizing the window scales the picture and changes none of this.
struct Screen {
    int width = 0;
    int height = 0;
    float dpi = 0; ///< 0 when unknown.

    Vec2 size() const { return {width, height}; }
    float ratio() const { return static_cast<float>(width) / static_cast<float>(height); }
    bool isLandscape() const { return width >= height; }
};

/// The application services of the operating system.
class Host {
public:
    virtual ~Host() = default;

    virtual Screen screen() const = 0;
    /// The user's language by its English name, such as "German".
    virtual std::string language() const = 0;
    virtual std::string operatingSystem() const = 0;
    virtual std::size_t usedHeapBytes() const = 0;

    virtual WallTime now() const = 0;
    /// How far the local clock is ahead of UTC at that moment.
    virtual std::chrono::seconds utcOffset(WallTime time) const = 0;

    virtual void setFrameRate(int framesPerSecond) = 0;
    virtual void keepScreenAwake() = 0;
    virtual void openLink(const std::string& url) = 0;
    virtual void copyToClipboard(const std::string& text) = 0;
    virtual void quit() = 0;
};

struct Devices {
    Host& host;
    Log& log;
    Graphics& graphics;
    Audio& audio;
    KeyValueStore& preferences;
    Web& web;
};
