#pragma once

#include <map>

#include "engine/object.h"

struct audioType {
    std::string szAudioName;
    float volume = 1;
    bool loop = false;
};

/// Owns a player for each of the game's six clips, and the one switch for all sound.
class CSoundManager : public Component {
public:
    static inline std::map<std::string, AudioPlayer*, std::less<>> s_aSounds;
    static inline Handle<CSoundManager> s_oSoundManager;

    /// Plays a clip by its name, from its beginning.
    static void play(std::string_view szName);

    /// Clips keep running while they are muted.
    void muteAllSounds(bool bVal);

private:
    struct Players : Component {
        std::vector<std::unique_ptr<AudioPlayer>> all;
    };

    void onCreate() override;
    AudioPlayer* _addAudio(const std::string& szAudioPath, float vol, bool loop);

    Handle<Players> _oSoundManager;
};
