#pragma once

#include <string>

#include "core/loading_screen.h"
#include "core/settings.h"

/// The root object, which lives for the whole run. It holds the state that outlives every scene, and every move
/// between screens goes through it, behind the loading screen. A later copy of it destroys itself.
class CMain : public Component {
public:
    static inline bool s_bAudioActive = true;
    static inline bool s_bPanActive = true;
    static inline bool s_bFirstTimePlay = true; ///< Until the first sign-in of the run has answered.
    static inline int s_iCoins = settings::START_COINS;
    static constexpr settings::PageFlags& s_aEnabledLayoutPack = settings::START_LAYOUT_PACK_ENABLED;
    static inline int s_iDifficultyMode = settings::MODE_EASY;
    static inline std::string s_szLayoutSelected = "monument";
    static inline std::string s_szLang = "english";
    static inline Handle<CMain> s_oMain;

    /// Runs when the title menu has loaded again after the first visit.
    Action onReturnToMenu;
    /// Runs when the loading screen has faded out.
    Action onSceneChangeEnded;

    static CMain& build(Object& root);

    void gotoMenu();
    void gotoModeMenu();
    void gotoLevelMenu();
    void gotoGame(std::string_view szLayout, int iDifficulty);
    void gotoMemoryGame();
    void changeScene(const std::string& szScene);
    bool isChangingScene() const;
    void showLoadingScreen();

    int getState() const { return _iState; }
    void setState(int iState) { _iState = iState; }

    /// Stops time and sound. One `startUpdate` ends any number of these.
    void stopUpdate();
    void startUpdate();

private:
    void onCreate() override;
    void OnLevelLoaded(const std::string& szScene);
    void _goto(int iState, const std::string& szScene);
    static void _resetGlobalState();

    int _iState = settings::STATE_LOADING;
    Handle<CLoadingScreen> _oLoadingScreen;
};
