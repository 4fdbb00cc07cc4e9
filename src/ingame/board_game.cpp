/*
 * Keeps the running score and the bonus clock of a board, and places that board on the screen.
 * Time left on the bonus clock becomes a pop-up on the HUD, and the score grows when that pop-up
 * lands and calls back through `s_oCurrent`. `onStart` has to come first, because it finds the HUD
 * and records the resting position that later placements start from.
 */
#include "ingame/board_game.h"

#include "core/main.h"
#include "core/screen_manager.h"
#include "core/sliding_panel.h"
#include "core/ui.h"
#include "ingame/hud.h"
#include "ingame/score_pop_up.h"
#include "ingame/zoom_and_pan.h"
#include "services/ads_manager.h"

namespace {
constexpr std::size_t BACKGROUNDS = 6;
}

Object& BoardGame::buildTable(Object& game) {
    ui::background(game, fmt::format("bg_game_{}", world().random.index(BACKGROUNDS)));
    Object& container = ui::group(game, "BoardContainer", ui::CANVAS_CENTRE);
    // The opposite offsets cancel at scale 1, so the board keeps the canvas's coordinates while
    // the container scales it about the canvas centre.
    ui::group(container, "Board", -ui::CANVAS_CENTRE);
    return container;
}

void BoardGame::onStart() {
    s_oCurrent = this;
    _oInterface = object().at("Interface").get<Hud>();
    _pBoardPos = _container().position();
    enablePinchAndPan(CMain::s_bPanActive);
}

void BoardGame::enablePinchAndPan(bool bVal) const {
    _container().get<ZoomAndPan>()->enabled = bVal;
}

void BoardGame::setScore(int iScore) {
    _iScore += iScore;
    _hud().setScore(_iScore);
}

int BoardGame::getOnScreenScore() const {
    int points = 0;
    for (const ScorePopUp* popUp : _hud().object().getInChildren<ScorePopUp>())
        points += popUp->getScore();
    return points;
}

void BoardGame::onExit() {
    CAdsManager::s_oAdsManager->showInterstitial();
    CMain::s_oMain->gotoMenu();
}

Hud& BoardGame::_hud() const {
    return *_oInterface;
}

Object& BoardGame::_container() const {
    return object().at("BoardContainer");
}

Object& BoardGame::_board() const {
    return _container().at("Board");
}

void BoardGame::_placeBoard(float iScale) {
    _iStartBoardScale = iScale;
    _container().setScale(Vec3(iScale));
    // Starts from the recorded position, so repeated calls do not add up and an earlier pan is
    // dropped. A banner 0.8 high lifts the board by 0.4.
    _container().setPosition(_pBoardPos + Vec3(0, screen_manager::bannerHeight() * 0.5f, 0));
}

void BoardGame::_calculateScore(Vec2 pBonusScorePos, int iMultiplier) {
    // Part tenths are cut off: 2.37 s left with a multiplier of 5 sends 115 points. Below one
    // tenth nothing flies, but the clock still starts again.
    if (const int tenths = static_cast<int>(_iBonusTimeElaps * 10); tenths > 0)
        _hud().showBonusScore(tenths * iMultiplier, pBonusScorePos);
    _iBonusTimeElaps = settings::BONUS_TIME;
}

void BoardGame::_runBonusClock() {
    _iBonusTimeElaps = std::max(0.0f, _iBonusTimeElaps - world().deltaTime());
    _hud().refreshBonusTime(_iBonusTimeElaps);
}

void BoardGame::_closePanels() {
    for (SlidingPanel* panel : world().root().getInChildren<SlidingPanel>())
        panel->exitScene();
}

void BoardGame::_resetScore() {
    // A pop-up left in flight would land later and add its points to the new score.
    for (const ScorePopUp* popUp : _hud().object().getInChildren<ScorePopUp>())
        popUp->object().destroy();
    _iScore = 0;
    _iBonusTimeElaps = settings::BONUS_TIME;
    _hud().setScore(_iScore);
}
