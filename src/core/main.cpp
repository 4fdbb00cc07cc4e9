/*
 * Holds the game's root object and takes it from scene to scene. Each goto method ends in _goto,
 * which sets the state, shows the cover and loads the scene once the cover is opaque;
 * OnLevelLoaded then lets the cover fade. The instance is shared through s_oMain.
 */
#include "core/main.h"

#include "core/kvn_utils.h"
#include "core/lang.h"
#include "core/screen_manager.h"
#include "core/sound_manager.h"
#include "engine/world.h"

CMain& CMain::build(Object& root) {
    // Comes before the component, whose onCreate looks this child up by name.
    CLoadingScreen::build(root.addChild("LoadingScreen"));
    return root.add<CMain>();
}

void CMain::onCreate() {
    // A root created while another is registered removes itself and leaves the shared state
    // untouched.
    if (s_oMain)
        return object().destroy();

    s_oMain = this;
    _resetGlobalState();
    object().keepAcrossScenes();
    screen_manager::sizeHandler();
    devices().host.setFrameRate(settings::FRAMERATE);
    devices().host.keepScreenAwake();
    _oLoadingScreen = object().at("LoadingScreen").get<CLoadingScreen>();
    world().sceneLoaded = {this, &CMain::OnLevelLoaded};
    // Language names are matched in lower case, so the host's spelling is lowered first.
    CLang::setLanguage(kvn_utils::toLower(devices().host.language()));
}

/// A run begins with its root object, also where one process launches the game many times.
void CMain::_resetGlobalState() {
    s_bAudioActive = s_bPanActive = s_bFirstTimePlay = true;
    s_iCoins = settings::START_COINS;
    s_aEnabledLayoutPack = settings::PAGES_OPEN_AT_LAUNCH;
    s_iDifficultyMode = settings::MODE_EASY;
    s_szLayoutSelected = "monument";
}

void CMain::gotoMenu() {
    _goto(settings::STATE_MENU, "menu");
}

void CMain::gotoModeMenu() {
    _goto(settings::STATE_MENUMODE, "mode_menu");
}

void CMain::gotoLevelMenu() {
    _goto(settings::STATE_MENULEVEL, "levelselection");
}

void CMain::gotoGame(std::string_view szLayout, int iDifficulty) {
    s_iDifficultyMode = iDifficulty;
    s_szLayoutSelected = szLayout;
    _goto(settings::STATE_GAME, "game");
}

void CMain::gotoMemoryGame() {
    _goto(settings::STATE_GAME, "game_memory");
}

void CMain::_goto(int iState, const std::string& szScene) {
    // Set before the fade, so getState already names the new screen while the old scene is still
    // there.
    _iState = iState;
    // Must precede playAnimation, as the cover rests inactive between changes.
    showLoadingScreen();
    _oLoadingScreen->playAnimation({this, [this, szScene] { changeScene(szScene); }});
}

void CMain::changeScene(const std::string& szScene) {
    world().loadScene(szScene);
}

bool CMain::isChangingScene() const {
    return _oLoadingScreen->object().isActive();
}

void CMain::showLoadingScreen() {
    _oLoadingScreen->object().setActive(true);
}

void CMain::OnLevelLoaded(const std::string& szScene) {
    screen_manager::sizeHandler();
    _oLoadingScreen->completeAnimation(onSceneChangeEnded);
    if (szScene == "menu" && !s_bFirstTimePlay)
        onReturnToMenu();
}

void CMain::stopUpdate() {
    world().timeScale = 0;
    CSoundManager::s_oSoundManager->muteAllSounds(true);
}

void CMain::startUpdate() {
    world().timeScale = 1;
    // Sound returns only if it is switched on, so resuming does not undo the player's mute.
    CSoundManager::s_oSoundManager->muteAllSounds(!s_bAudioActive);
}
