#pragma once

#include <deque>

#include "ingame/board_game.h"

namespace Memory {

class CCard;
class CInterface;

/// The memory game: 19 levels of cards against one clock. The player turns two cards at a time; an equal pair leaves,
/// scores and adds five seconds, and an unequal one turns back. It ends when the clock runs out or the levels do.
class CGame : public BoardGame {
public:
    static inline Handle<CGame> s_oGame;
    static void buildScene(Object& scene);

    void fitBoard() override { _placeBoard(1); }
    void stopUpdate() override { _bUpdatesSuspended = true; }
    /// Does not bring a finished game back; only a restart does.
    void startUpdate() override;
    void onRestartBoard() override;

    const std::string& getCardValue(int iIndex) const { return _aCardValues[iIndex]; }
    void cardClicked(CCard& oCard) const;
    /// A card has finished turning face up.
    void addFlippedCard(CCard& oCard);
    void nextLevel();

private:
    void onStart() override;
    [[gnu::hot]] void update() override;

    void _initTilesOnBoard();
    void _newGame();
    void unload();
    void _checkWaitingPairs();
    void checkMatching(CCard& oFirst, CCard& oSecond);
    void _addTime();
    void checkVictory();
    void _gameOver(int iScore);
    CInterface& _interface() const;

    bool _bUpdatesSuspended = true; ///< The clocks stand still and the cards refuse touches.
    bool _bGameOver = false;
    int _iCurrentLevel = 0;
    int _iAdsCounter = 0; ///< Cards matched since the last interstitial.
    int _iCoupleMatched = 0;
    float _iTimeElaps = 0;             ///< Seconds left.
    std::vector<CCard*> _aCards;       ///< Still in play.
    std::deque<CCard*> _aFlippedCards; ///< Face up and not checked yet, in the order in which they finished turning.
    std::vector<std::string> _aCardValues;
};

} // namespace Memory
