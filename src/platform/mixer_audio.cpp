/*
 * Keeps the device open only while the global volume is audible, and each clip loaded for the
 * device as last opened: `_openings` grows with every opening, and a player whose number differs
 * loads its file again when next needed. Volume changes and the start of a stream go through
 * `_applyVolume`, which opens, sets volumes, holds or releases the stream, and closes, in that
 * order. `_holdOrRelease` alone starts and halts the stream, so starting, unmuting and resuming
 * share one path.
 */
#include "platform/mixer_audio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <SDL_mixer.h>
#include <fmt/core.h>

#include "platform/hush.h"
#include "platform/sdl.h"

namespace {

constexpr int CHANNELS = 16;
constexpr int BUFFER_FRAMES = 1024; ///< 23 ms from a tap to its click.

// Cuts the fraction off, so 0.5 gives 64 of 128, and anything under 1/128 gives 0, which counts as
// silence throughout.
int mixerVolume(float volume) {
    return static_cast<int>(volume * MIX_MAX_VOLUME);
}

} // namespace

class MixerAudio::Effect : public AudioPlayer {
public:
    // Channels go round in turn: the 17th effect made gets channel 0 again, and it and the first
    // one cut each other off.
    Effect(MixerAudio& audio, std::filesystem::path file, float volume)
        : _audio(audio), _file(std::move(file)), _volume(volume), _channel(audio._channelsTaken++ % CHANNELS) {}

    void play() override {
        if (!_audio._isOpen)
            return;
        // Starts at 0 while an open device counts from 1, so the first play loads the file. A
        // failed load is noted as well and not tried again until the next opening.
        if (_loadedFor != _audio._openings) {
            _clip.reset(Mix_LoadWAV(_file.c_str()));
            _loadedFor = _audio._openings;
        }
        if (_clip) {
            Mix_VolumeChunk(_clip.get(), mixerVolume(_volume));
            Mix_PlayChannel(_channel, _clip.get(), 0);
        }
    }

private:
    MixerAudio& _audio;
    std::filesystem::path _file;
    float _volume;
    int _channel;
    int _loadedFor = 0; ///< The opening of the device that `_clip` was converted for.
    Owned<Mix_Chunk, Mix_FreeChunk> _clip;
};

class MixerAudio::Music : public AudioPlayer {
public:
    Music(MixerAudio& audio, std::filesystem::path file, float volume)
        : _audio(audio), _file(std::move(file)), _volume(volume) {}
    ~Music() override {
        // A later player may have taken the stream over, and its state must stay.
        if (_audio._stream == this) {
            _audio._stream = nullptr;
            _audio._isHeld = false;
        }
    }
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    /// Starts it held at its beginning: it is decoded only where it can be heard.
    void play() override {
        _audio._musicVolume = _volume;
        _audio._stream = this;
        _audio._isHeld = true;
        _audio._heldAt = _audio._heldBefore = 0;
        _audio._heldSince = Clock::now();
        _audio._applyVolume();
    }

    /// The clip for the device as it is now open; null where it is missing.
    Mix_Music* clip() {
        if (_loadedFor != _audio._openings) {
            _clip.reset(Mix_LoadMUS(_file.c_str()));
            _loadedFor = _audio._openings;
        }
        return _clip.get();
    }

private:
    MixerAudio& _audio;
    std::filesystem::path _file;
    float _volume;
    int _loadedFor = 0;
    Owned<Mix_Music, Mix_FreeMusic> _clip;
};

MixerAudio::~MixerAudio() {
    if (_isOpen)
        Mix_CloseAudio();
    Mix_Quit();
}

void MixerAudio::open(Log& log) {
    _log = &log;
    _applyVolume();
}

void MixerAudio::_openDevice() {
    if (!_log || _isMissing)
        return;
    const Hush hush;
    _isOpen = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, BUFFER_FRAMES) == 0;
    if (!_isOpen) {
        _isMissing = true;
        return _log->debug(fmt::format("no sound: {}", Mix_GetError()));
    }
    ++_openings;
    Mix_AllocateChannels(CHANNELS);
}

void MixerAudio::setPaused(bool paused) {
    if (std::exchange(_isPaused, paused) == paused)
        return;
    if (_isOpen) {
        (paused ? Mix_Pause : Mix_Resume)(-1);
        if (!_isHeld)
            (paused ? Mix_PauseMusic : Mix_ResumeMusic)();
    }
    // Banks the time held up to the pause; going on starts a new count. Held for 10 s, paused for
    // 60 and held for 5 more, the stream moves on by 15.
    if (_isHeld && paused)
        _heldBefore += std::chrono::duration<double>(Clock::now() - _heldSince).count();
    else if (_isHeld)
        _heldSince = Clock::now();
    // The volume may have come back during the pause, when a held stream is not released.
    _holdOrRelease();
}

std::unique_ptr<AudioPlayer> MixerAudio::makePlayer(std::string_view path, float volume, bool loop) {
    if (loop)
        return std::make_unique<Music>(*this, _resources / fmt::format("{}.mp3", path), volume);
    return std::make_unique<Effect>(*this, _resources / fmt::format("{}.wav", path), volume);
}

void MixerAudio::setGlobalVolume(float volume) {
    _globalVolume = volume;
    _applyVolume();
}

void MixerAudio::_applyVolume() {
    const bool isOff = mixerVolume(_globalVolume) == 0;
    if (!isOff && !_isOpen)
        _openDevice();
    if (!_isOpen)
        return;
    Mix_Volume(-1, mixerVolume(_globalVolume));
    Mix_VolumeMusic(mixerVolume(_globalVolume * _musicVolume));
    // Must come before the device closes: holding reads the position of the music, and does
    // nothing once `_isOpen` is false.
    _holdOrRelease();
    if (isOff) {
        Mix_CloseAudio();
        _isOpen = false;
    }
}

double MixerAudio::_heldSeconds() const {
    return _heldBefore + (_isPaused ? 0 : std::chrono::duration<double>(Clock::now() - _heldSince).count());
}

void MixerAudio::_holdOrRelease() {
    const bool isSilent = mixerVolume(_globalVolume * _musicVolume) == 0;
    // Nothing to do where the stream is already as the volume asks. A playing stream may be held
    // during a pause, but a held one is not released in it, or it would sound while the game
    // stands still.
    if (!_stream || !_isOpen || isSilent == _isHeld || (_isHeld && _isPaused))
        return;
    if (isSilent) {
        // This is negative where the position can't be told; the release then counts from 0.
        _heldAt = Mix_GetMusicPosition(_stream->clip());
        _heldBefore = 0;
        _heldSince = Clock::now();
        Mix_HaltMusic();
    } else if (Mix_Music* clip = _stream->clip()) {
        // A stream whose length can't be told starts again from its beginning rather than fail to seek.
        const double length = Mix_MusicDuration(clip);
        // Loops without end and without a fade. Held at 170 s for 50 s, a clip of 200 s goes on at
        // 220 mod 200 = 20 s.
        Mix_FadeInMusicPos(clip, -1, 0, length > 0 ? std::fmod(std::max(_heldAt, 0.0) + _heldSeconds(), length) : 0);
    }
    _isHeld = isSilent;
}
