/*
 * Creates the clip players once and lets other code start them by name. The first manager fills
 * the static map; another made while it exists returns at once and leaves the map alone. The
 * players belong to a component on a child object, and the map only points at them.
 */
#include "core/sound_manager.h"

#include "core/main.h"
#include "engine/world.h"

void CSoundManager::onCreate() {
    if (s_oSoundManager)
        return;
    s_oSoundManager = this;
    _oSoundManager = &object().addChild("SoundManager").add<Players>();

    const audioType clips[] = {{"soundtrack", 1, true}, {"press_button"}, {"game_over"}, {"matching"},
                               {"rollover_tile"},       {"win"}};
    for (const audioType& clip : clips)
        s_aSounds[clip.szAudioName] = _addAudio("sounds/" + clip.szAudioName, clip.volume, clip.loop);
    muteAllSounds(!CMain::s_bAudioActive);
}

void CSoundManager::play(std::string_view szName) {
    // An unknown name, or a call while there is no manager, plays nothing.
    if (const auto sound = s_aSounds.find(szName); s_oSoundManager && sound != s_aSounds.end())
        sound->second->play();
}

void CSoundManager::muteAllSounds(bool bVal) {
    devices().audio.setGlobalVolume(bVal ? 0 : 1);
}

AudioPlayer* CSoundManager::_addAudio(const std::string& szAudioPath, float vol, bool loop) {
    // The vector may move its pointers as it grows, but the players stay where they are, so the
    // returned address remains valid.
    return _oSoundManager->all.emplace_back(devices().audio.makePlayer(szAudioPath, vol, loop)).get();
}
