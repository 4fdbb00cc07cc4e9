/*
 * Stops the memory game before the options panel is created and restarts it as that panel unloads;
 * at the end of a game it shows coins and score, then sends the same score to the leaderboard.
 */
#include "memory/panels.h"

#include "core/lang.h"
#include "memory/game.h"
#include "services/leaderboard_manager.h"

namespace Memory {

void CConfigPanel::build(Object& panel) {
    buildSwitches(panel, 0);
    panel.add<CConfigPanel>();
}

void CConfigPanel::onCreate() {
    CGame::s_oGame->stopUpdate();
    OptionsPanel::onCreate();
}

void CConfigPanel::unload() {
    CGame::s_oGame->startUpdate();
    OptionsPanel::unload();
}

void CEndPanel::build(Object& panel) {
    buildResult(panel, false);
    panel.add<CEndPanel>();
}

void CEndPanel::init(int iCoins, int iScore) {
    _setResult(CLang::TEXT_CONGRATULATIONS, iCoins, iScore);
    CLeaderboardManager::s_oLeaderboardManager->sendMemoryScore(iScore);
}

} // namespace Memory
