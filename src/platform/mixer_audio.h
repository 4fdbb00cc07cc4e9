#pragma once

#include <chrono>
#include <filesystem>

#include "engine/devices.h"

/// Sound through SDL_mixer. A looping clip is streamed from an MP3 file; any other is a WAV on a channel of its own.
/// It is silent until `open`, and stays so where there is no audio device.
///
/// While the stream would play at volume 0 it is not decoded: it is held, and when it can be heard again it goes on at
/// the point that it would have reached, as if it had run on all along (the time that the game is paused does not
/// count, as it holds every clip). While all sound is off the device is closed, so that no audio thread wakes for
/// silence; the effects that were playing then stop, and the stream is held.
class MixerAudio : public Audio {
public:
    explicit MixerAudio(std::filesystem::path resources) : _resources(std::move(resources)) {}
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    /// Apart from construction, because a sound server can take longer to answer than the first frame should. The
    /// device opens now, or once the sound is first on. `log` must outlive this.
    void open(Log& log);
    /// Holds every clip where it is.
    void setPaused(bool paused);

    std::unique_ptr<AudioPlayer> makePlayer(std::string_view path, float volume, bool loop) override;
    void setGlobalVolume(float volume) override;

private:
    class Effect;
    class Music;

    using Clock = std::chrono::steady_clock;

    /// Opens the device where `open` has been called and no earlier try has found it missing.
    void _openDevice();
    void _applyVolume();
    /// Seconds that the held stream would have played by now.
    double _heldSeconds() const;

    /// Holds the stream that the player owns, or lets it go on, as the volume asks. A held stream waits for the game
    /// to go on.
    void _holdOrRelease();

    std::filesystem::path _resources;
    Log* _log = nullptr; ///< Set by `open`.
    bool _isOpen = false;
    bool _isMissing = false; ///< The device could not be opened: no further try is made.
    int _openings = 0;       ///< How often the device has been opened; a clip loaded for an earlier one is stale.
    int _channelsTaken = 0;
    float _globalVolume = 1;
    float _musicVolume = 1;
    bool _isPaused = false;

    Music* _stream = nullptr; ///< The player of the stream that plays, if any.
    bool _isHeld = false;
    double _heldAt = 0;           ///< Seconds into the stream.
    double _heldBefore = 0;       ///< Seconds held before the last pause.
    Clock::time_point _heldSince; ///< The hold's start, or the last pause's end.
};
