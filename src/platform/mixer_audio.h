#pragma once

#include <filesystem>

#include "engine/devices.h"

/// Sound through SDL_mixer. A looping clip is streamed from an Ogg file; any other is a WAV on a channel of its own.
/// It is silent until `open`, and stays so where there is no audio device.
class MixerAudio : public Audio {
public:
    explicit MixerAudio(std::filesystem::path resources) : _resources(std::move(resources)) {}
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    /// Apart from construction, because a sound server can take longer to answer than the first frame should.
    void open(Log& log);
    /// Holds every clip where it is.
    void setPaused(bool paused) const;

    std::unique_ptr<AudioPlayer> makePlayer(std::string_view path, float volume, bool loop) override;
    void setGlobalVolume(float volume) override;

private:
    class Effect;
    class Music;

    void _applyVolume() const;

    std::filesystem::path _resources;
    bool _isOpen = false;
    int _channelsTaken = 0;
    float _globalVolume = 1;
    float _musicVolume = 1;
};
