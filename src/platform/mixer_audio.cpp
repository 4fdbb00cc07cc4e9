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

int mixerVolume(float volume) {
    return static_cast<int>(volume * MIX_MAX_VOLUME);
}

} // namespace

class MixerAudio::Effect : public AudioPlayer {
public:
    Effect(MixerAudio& audio, std::filesystem::path file, float volume)
        : _audio(audio), _file(std::move(file)), _volume(volume), _channel(audio._channelsTaken++ % CHANNELS) {}

    void play() override {
        if (!_clip && _audio._isOpen)
            _clip.reset(Mix_LoadWAV(_file.c_str()));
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
    Owned<Mix_Chunk, Mix_FreeChunk> _clip;
};

class MixerAudio::Music : public AudioPlayer {
public:
    Music(MixerAudio& audio, std::filesystem::path file, float volume)
        : _audio(audio), _file(std::move(file)), _volume(volume) {}
    ~Music() override {
        if (_audio._stream == this) {
            _audio._stream = nullptr;
            _audio._isHeld = false;
        }
    }
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    void play() override {
        if (!_clip && _audio._isOpen)
            _clip.reset(Mix_LoadMUS(_file.c_str()));
        if (_clip) {
            _audio._musicVolume = _volume;
            _audio._stream = this;
            _audio._isHeld = false;
            Mix_PlayMusic(_clip.get(), -1);
            _audio._applyVolume();
        }
    }

    Mix_Music* clip() const { return _clip.get(); }

private:
    MixerAudio& _audio;
    std::filesystem::path _file;
    float _volume;
    Owned<Mix_Music, Mix_FreeMusic> _clip;
};

MixerAudio::~MixerAudio() {
    if (_isOpen)
        Mix_CloseAudio();
    Mix_Quit();
}

void MixerAudio::open(Log& log) {
    const Hush hush;
    _isOpen = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, BUFFER_FRAMES) == 0;
    if (!_isOpen)
        return log.debug(fmt::format("no sound: {}", Mix_GetError()));
    Mix_AllocateChannels(CHANNELS);
    _applyVolume();
}

void MixerAudio::setPaused(bool paused) {
    if (!_isOpen || std::exchange(_isPaused, paused) == paused)
        return;
    (paused ? Mix_Pause : Mix_Resume)(-1);
    if (!_isHeld)
        (paused ? Mix_PauseMusic : Mix_ResumeMusic)();
    else if (paused)
        _heldBefore += std::chrono::duration<double>(Clock::now() - _heldSince).count();
    else
        _heldSince = Clock::now();
}

std::unique_ptr<AudioPlayer> MixerAudio::makePlayer(std::string_view path, float volume, bool loop) {
    if (loop)
        return std::make_unique<Music>(*this, _resources / fmt::format("{}.ogg", path), volume);
    return std::make_unique<Effect>(*this, _resources / fmt::format("{}.wav", path), volume);
}

void MixerAudio::setGlobalVolume(float volume) {
    _globalVolume = volume;
    _applyVolume();
}

void MixerAudio::_applyVolume() {
    if (!_isOpen)
        return;
    Mix_Volume(-1, mixerVolume(_globalVolume));
    Mix_VolumeMusic(mixerVolume(_globalVolume * _musicVolume));
    _holdOrRelease();
}

double MixerAudio::_heldSeconds() const {
    return _heldBefore + (_isPaused ? 0 : std::chrono::duration<double>(Clock::now() - _heldSince).count());
}

void MixerAudio::_holdOrRelease() {
    const bool isSilent = mixerVolume(_globalVolume * _musicVolume) == 0;
    if (!_stream || isSilent == _isHeld)
        return;
    Mix_Music* clip = _stream->clip();
    if (isSilent) {
        _heldAt = Mix_GetMusicPosition(clip);
        _heldBefore = 0;
        _heldSince = Clock::now();
        Mix_PauseMusic();
    } else {
        // A stream whose length can't be told starts again from its beginning rather than fail to seek.
        const double length = Mix_MusicDuration(clip);
        Mix_SetMusicPosition(length > 0 ? std::fmod(std::max(_heldAt, 0.0) + _heldSeconds(), length) : 0);
        if (!_isPaused)
            Mix_ResumeMusic();
    }
    _isHeld = isSilent;
}
