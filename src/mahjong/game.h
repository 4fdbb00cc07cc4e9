#pragma once

#include "ingame/board_game.h"
#include "mahjong/tile.h"

class CInterface;

/// Two free tiles that match, the one with the lower index first.
struct Couple {
    CTile* first;
    CTile* second;
};

/// The mahjong game. It deals 144 tiles onto the selected layout, takes away the pairs that the player picks, gives
/// hints, and ends the board when it is empty or has no free pair left. The tiles are made once and reused by every
/// restart and re-deal.
class CGame : public BoardGame, public TileOwner {
public:
    static inline Handle<CGame> s_oGame;

    static void buildScene(Object& scene);
    /// Sets the multiplier and the win bonus of a difficulty, and changes to this scene.
    static void play(std::string_view szLayout, int iDifficulty);

    void fitBoard() override;
    void stopUpdate() override { _bStartGame = false; }
    void startUpdate() override { _bStartGame = true; }

    void onTileSelected(int iIndex) override;
    void onTileDeselected() override { _oFirstTileSelected = nullptr; }
    void onTileRemoved() override;
    /// The player is moving the board, not picking a tile.
    void removeSelection();

    /// Shows the next couple, at the price of ten points and the bonus clock. False when it did nothing.
    bool onHintReleased();
    /// Takes the hinted couple off the board, for no points.
    void removeHint();

    /// The same deal again.
    void onRestartBoard() override;
    /// A new deal.
    void onShuffleBoard();

private:
    void onStart() override;
    [[gnu::hot]] void update() override;

    static void _setLayout();
    void _initTilesOnBoard();
    /// Puts every tile back, with new faces or with the ones that they have.
    void _returnTiles(bool bNewFaces);
    void _dealUntilPlayable();
    void _reset();
    void _storeSelectableTiles();

    void _checkTileMatching(CTile& oFirst, CTile& oSecond);
    void _checkForSimilarBlock(const CTile& oTileRemoved) const { oTileRemoved.releaseNeighbours(_aTilesMc); }
    void _beginRemoval();
    void _endHint();
    void _forgetLostSelection();
    void _gameOver(int iCoinsEarned, int iScore, bool bWin);
    CInterface& _interface() const;

    bool _bStartGame = false; ///< The clocks run.
    float _iTimeElaps = 0;    ///< Seconds played on this board.
    std::size_t _iCurHintIndex = 0;
    int _iTilesOnBoard = 0;
    int _iContTileDisappearing = 0; ///< Tiles of the matched pair that have not left yet.
    CTile* _oFirstTileSelected = nullptr;
    std::optional<Couple> _oHintShowing;
    CLayoutSettings::PerTile<CTile*> _aTilesMc{};
    std::vector<Couple> _aHintCouples;
};
