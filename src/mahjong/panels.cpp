/*
 * Builds the mahjong options and end panels and sends their buttons to the live game. Restart and
 * re-deal from the options pass through an interstitial, which is handed the game method to call,
 * while the end panel hands its re-deal to _playAgain(). The end panel also reports the result to
 * the online services.
 */
#include "mahjong/panels.h"

#include "core/lang.h"
#include "core/widget.h"
#include "mahjong/game.h"
#include "services/achievements_manager.h"
#include "services/ads_manager.h"
#include "services/leaderboard_manager.h"

void CConfigPanel::build(Object& panel) {
    Object& sheet = buildSwitches(panel, -1.12f);
    buildOption(sheet, "but_restart", "ui/but_restart", 0.56f, CLang::TEXT_RESTART);
    buildOption(sheet, "but_shuffle", "ui/but_shuffle", 1.68f, CLang::TEXT_SHUFFLE);
    panel.add<CConfigPanel>();
}

void CConfigPanel::onCreate() {
    OptionsPanel::onCreate();
    onRelease(_sheet().at("but_restart"), {this, &CConfigPanel::_onRestart});
    onRelease(_sheet().at("but_shuffle"), {this, &CConfigPanel::_onShuffle});
}

void CConfigPanel::_onRestart() {
    // The callback is bound to the game and not to this panel, because the panel leaves on the
    // next line.
    CAdsManager::s_oAdsManager->showInterstitial({CGame::s_oGame.get(), &CGame::onRestartBoard});
    exitScene();
}

void CConfigPanel::_onShuffle() {
    CAdsManager::s_oAdsManager->showInterstitial({CGame::s_oGame.get(), &CGame::onShuffleBoard});
    exitScene();
}

void CConfigPanel::_showOption(const std::string& name, bool bVal) const {
    // A button and its caption are separate children, so "but_restart" and "but_restart_text" must
    // be switched together.
    _sheet().at(name).setActive(bVal);
    _sheet().at(name + "_text").setActive(bVal);
}

void CEndPanel::build(Object& panel) {
    buildResult(panel, true);
    panel.add<CEndPanel>();
}

void CEndPanel::init(int iCoins, int iScore, bool bWin, float iTime) {
    _setResult(bWin ? CLang::TEXT_CONGRATULATIONS : CLang::TEXT_OOPS, iCoins, iScore);
    onRelease(_sheet().at("but_shuffle"), {this, &CEndPanel::_onShuffle});

    using namespace settings;
    // Only a win is checked against the achievements, each with the same board time, but the score
    // is sent after a loss too.
    if (bWin)
        for (const std::string_view id : {ACHIEVEMENTS_ID_BEGINNER, ACHIEVEMENTS_ID_INTERMEDIATE,
                                          ACHIEVEMENTS_ID_ADVANCED, ACHIEVEMENTS_ID_MASTER, ACHIEVEMENTS_ID_FAST})
            CAchievementsManager::s_oAchievementsManager->checkAchievements(id, iTime);
    CLeaderboardManager::s_oLeaderboardManager->sendScore(iScore);
}

void CEndPanel::_onShuffle() {
    _playAgain({CGame::s_oGame.get(), &CGame::onShuffleBoard});
}
