/*
 * Runs the memory game on one clock and two lists of cards. A touched card passes through
 * cardClicked(), turns, and comes back through addFlippedCard(), where the two that have waited
 * longest are compared. A pair leaves _aCards, and when that list is empty the next level is dealt
 * or the game ends. _bUpdatesSuspended halts the clock, new turns and the comparing together.
 */
#include "memory/game.h"

#include "ingame/faces.h"
#include "memory/card.h"
#include "memory/interface.h"
#include "memory/levels.h"
#include "memory/panels.h"
#include "services/ads_manager.h"
#include "services/wallet.h"

namespace Memory {

void CGame::buildScene(Object& scene) {
    Object& game = scene.addChild("Game");
    buildTable(game).add<CBoardController>();
    CInterface::build(game.addChild("Interface"));
    game.add<CGame>();
}

void CGame::onStart() {
    BoardGame::onStart();
    // The handle and the list of faces must be ready before _newGame(), since each dealt card
    // looks up its face through them.
    s_oGame = this;
    _initTilesOnBoard();
    fitBoard();
    _newGame();
}

void CGame::update() {
    if (_bUpdatesSuspended)
        return;
    _runBonusClock();
    _iTimeElaps -= world().deltaTime();
    if (_iTimeElaps < 0) {
        _iTimeElaps = 0;
        _gameOver(_iScore);
    }
    _hud().refreshTime(_iTimeElaps);
}

void CGame::startUpdate() {
    // Once the game is over this keeps it suspended, and the check below then does nothing.
    // Otherwise that check picks up cards that finished turning during the pause.
    _bUpdatesSuspended = _bGameOver;
    _checkWaitingPairs();
}

void CGame::onRestartBoard() {
    CAdsManager::s_oAdsManager->showInterstitial();
    _newGame();
}

void CGame::_initTilesOnBoard() {
    _aCardValues = faces::all();
    // Of the flowers only "flower1" stays. The last level deals 20 types, so at least 20 faces
    // must remain.
    std::erase_if(_aCardValues,
                  [](const std::string& face) { return face.starts_with("flower") && face != "flower1"; });
}

void CGame::_newGame() {
    _closePanels();
    _bGameOver = false;
    // The level starts at 0 because nextLevel() raises it before use, which makes the first level
    // 1.
    _iCurrentLevel = _iAdsCounter = _iCoupleMatched = 0;
    _iTimeElaps = settings::TIME_START;
    _resetScore();
    _interface().setCoupleNum(0);
    nextLevel();
}

void CGame::nextLevel() {
    // After a restart, cards of the abandoned level may still be in play.
    unload();
    const CLevelInfo level = levelsettings::getLevelData(++_iCurrentLevel);
    std::vector<int> bag(level.getCardNum());
    // Six cards give 0, 1, 2, 0, 1, 2, so each type occurs twice. This needs an even number of
    // cards.
    for (int i = 0; i < level.getCardNum(); ++i)
        bag[i] = i % (level.getCardNum() / 2);

    for (int slot = 0; slot < level.getCardNum(); ++slot) {
        auto& card = instantiate<CCard>(&_board());
        card.object().name = fmt::format("card_{}", slot);
        card.init(level.getCardPos(slot).x, level.getCardPos(slot).y, world().random.draw(bag), level.getZoomFactor());
        _aCards.push_back(&card);
    }
    _bUpdatesSuspended = false;
}

void CGame::unload() {
    for (const CCard* card : _aCards)
        card->object().destroy();
    _aCards.clear();
    _aFlippedCards.clear();
}

void CGame::cardClicked(CCard& oCard) const {
    // Cards that are still turning are not counted, so a third can start before the first two are
    // up. It then waits in the deque for a partner.
    if (oCard.isFolded() && !_bUpdatesSuspended && _aFlippedCards.size() <= 1)
        oCard.flipCard();
}

void CGame::addFlippedCard(CCard& oCard) {
    _aFlippedCards.push_back(&oCard);
    _checkWaitingPairs();
}

/// Quick fingers can have several cards turning at once, and they can finish while the options are open.
void CGame::_checkWaitingPairs() {
    while (!_bUpdatesSuspended && _aFlippedCards.size() >= 2) {
        CCard& first = *_aFlippedCards[0];
        CCard& second = *_aFlippedCards[1];
        // The pair is taken out before the check, because the last pair of a level can make
        // checkMatching() deal the next one, which clears this deque.
        _aFlippedCards.erase(_aFlippedCards.begin(), _aFlippedCards.begin() + 2);
        checkMatching(first, second);
    }
}

void CGame::checkMatching(CCard& oFirst, CCard& oSecond) {
    if (oFirst.getType() != oSecond.getType()) {
        oFirst.flipCard();
        oSecond.flipCard();
        return;
    }
    _interface().setCoupleNum(++_iCoupleMatched);
    _iAdsCounter += 2;
    // The score appears at whichever card stands later in _aCards, so both must be looked up
    // before they are erased below.
    const CCard* laterSlot = *std::max(std::ranges::find(_aCards, &oFirst), std::ranges::find(_aCards, &oSecond));
    _calculateScore(laterSlot->getPos(), 1);
    _addTime();
    for (CCard* card : {&oFirst, &oSecond}) {
        card->eliminateCard();
        std::erase(_aCards, card);
    }
    if (_aCards.empty())
        checkVictory();
}

void CGame::_addTime() {
    _iTimeElaps += settings::TIME_TO_ADD;
    _interface().addTime(static_cast<int>(settings::TIME_TO_ADD));
}

void CGame::checkVictory() {
    if (_iCurrentLevel == settings::LAST_LEVEL)
        return _gameOver(_iScore);
    if (_iAdsCounter >= settings::ADS_COUNTER_TRIGGER) {
        // The count restarts at 0, and any surplus over the trigger is dropped.
        _iAdsCounter = 0;
        CAdsManager::s_oAdsManager->showInterstitial();
    }
    nextLevel();
}

void CGame::_gameOver(int iScore) {
    _bGameOver = true;
    const int points = iScore + getOnScreenScore();
    // Whole-number division drops the rest: 449 points earn 2 coins and 149 earn none.
    const int coins = points / settings::POINTS_FOR_A_COIN;
    auto& panel = instantiate<CEndPanel>();
    panel.init(coins, points);
    panel.show();
    wallet::earn(coins);
}

CInterface& CGame::_interface() const {
    // The cast relies on buildScene() having built the HUD as this namespace's CInterface.
    return static_cast<CInterface&>(_hud());
}

} // namespace Memory
