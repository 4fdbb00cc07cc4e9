#include "platform/mixer_audio.h"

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

    void play() override {
        if (!_clip && _audio._isOpen)
            _clip.reset(Mix_LoadMUS(_file.c_str()));
        if (_clip) {
            _audio._musicVolume = _volume;
            _audio._applyVolume();
            Mix_PlayMusic(_clip.get(), -1);
        }
    }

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

void MixerAudio::setPaused(bool paused) const {
    if (!_isOpen)
        return;
    (paused ? Mix_Pause : Mix_Resume)(-1);
    (paused ? Mix_PauseMusic : Mix_ResumeMusic)();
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

void MixerAudio::_applyVolume() const {
    if (!_isOpen)
        return;
    Mix_Volume(-1, mixerVolume(_globalVolume));
    Mix_VolumeMusic(mixerVolume(_globalVolume * _musicVolume));
}
