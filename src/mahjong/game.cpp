/*
 * Runs one mahjong board from the deal to the end panel. `onStart` reads the layout tables, makes
 * the tiles and deals until a pair is free; from then on the tiles' callbacks drive play, and a
 * first tile is remembered until a second is compared with it. A matched or hinted pair leaves in
 * two steps: `_beginRemoval` expects two tiles, and `onTileRemoved` acts once both have gone.
 * Hints, re-deals and the test for a lost board share the list of free couples, so it must be
 * rebuilt whenever the board changes.
 */
#include "mahjong/game.h"

#include "core/kvn_utils.h"
#include "core/main.h"
#include "core/screen_manager.h"
#include "ingame/faces.h"
#include "mahjong/difficulty.h"
#include "mahjong/interface.h"
#include "mahjong/panels.h"
#include "services/wallet.h"

namespace {

constexpr int TILE_COUNT = CLayoutSettings::TILE_COUNT;
constexpr int TILES_PER_COIN = 4;
constexpr float LONGEST_TIME = 3599; ///< 59:59.

/// Four of every face, but one of each flower and each season.
std::vector<std::string> makeFaceBag() {
    std::vector<std::string> bag;
    for (const std::string& face : faces::all())
        bag.insert(bag.end(), faces::matchValue(face) == face ? 4 : 1, face);
    return bag;
}

TileLinks linksOf(int i) {
    // The first three lists have the same type, so swapping two of them would still compile.
    return {CLayoutSettings::s_aLeftBlocks[i], CLayoutSettings::s_aRightBlocks[i], CLayoutSettings::s_aUpBlocks[i],
            CLayoutSettings::s_aBlockingList[i]};
}

} // namespace

void CGame::buildScene(Object& scene) {
    Object& game = scene.addChild("Game");
    buildTable(game).add<CBoardController>();
    CInterface::build(game.addChild("Interface"));
    game.add<CGame>();
}

void CGame::play(std::string_view szLayout, int iDifficulty) {
    // An unknown difficulty keeps the last multiplier and bonus, and the scene still changes.
    if (const Difficulty* difficulty = findDifficulty(iDifficulty)) {
        CLayoutSettings::s_iScoreMultByDifficulty = difficulty->scoreMultiplier;
        CLayoutSettings::s_iCoinsBonusForWin = difficulty->coinsForWin;
    }
    CMain::s_oMain->gotoGame(szLayout, iDifficulty);
}

void CGame::onStart() {
    BoardGame::onStart();
    s_oGame = this;
    _setLayout();
    _initTilesOnBoard();
    _reset();
    _dealUntilPlayable();
}

void CGame::update() {
    if (!_bStartGame)
        return;
    _runBonusClock();
    _iTimeElaps = std::min(LONGEST_TIME, _iTimeElaps + world().deltaTime());
    _hud().refreshTime(_iTimeElaps);
}

// The deal

void CGame::_setLayout() {
    CLayoutSettings::build(CMain::s_szLayoutSelected, screen_manager::s_iDeviceScreenRatio);
}

void CGame::_initTilesOnBoard() {
    const auto& layers = CLayoutSettings::s_aHeightTile;
    std::vector<std::string> bag = makeFaceBag();
    for (int i = 0; i < TILE_COUNT; ++i) {
        CTile& tile = CTile::create(_board(), i);
        tile.init(i, CLayoutSettings::s_aTilesPosition[i], world().random.draw(bag), linksOf(i), layers[i]);
        // Tiles are numbered from the bottom layer up, so the last one gives the top layer, and
        // the first match is where this tile's layer begins. In the layout "mac", tile 100 gets 0
        // and 82, and tile 10 gets 1 and 0.
        tile.setRelief(layers.back() - layers[i],
                       static_cast<int>(std::ranges::find(layers, layers[i]) - layers.begin()));
        _aTilesMc[i] = &tile;
    }
    fitBoard();
    const Box bounds = kvn_utils::_getMaxBounds(*_board().parent());
    debugLog("Center: ({}, {}), Size: ({}, {})", bounds.centre().x, bounds.centre().y, bounds.size().x,
             bounds.size().y);
}

void CGame::fitBoard() {
    const float lostHeight = 2 * screen_manager::s_iOffsetY + screen_manager::bannerHeight();
    // The lost share is subtracted, not multiplied: with a tenth of the canvas height gone, a
    // start scale of 1 becomes 0.9.
    _placeBoard(CLayoutSettings::s_iStartScale - lostHeight / settings::CANVAS_HEIGHT);
}

void CGame::onRestartBoard() {
    // No playability test is needed: these faces passed it when they were dealt.
    _returnTiles(false);
}

void CGame::onShuffleBoard() {
    _returnTiles(true);
    _dealUntilPlayable();
}

void CGame::_returnTiles(bool bNewFaces) {
    std::vector<std::string> bag = makeFaceBag();
    for (CTile* tile : _aTilesMc) {
        tile->object().setActive(true);
        tile->activate(linksOf(tile->getIndex()), bNewFaces ? world().random.draw(bag) : "");
    }
    // Waits for the end of the loop, because which tiles are free is known only once all of them
    // are back.
    _reset();
}

void CGame::_dealUntilPlayable() {
    // Each pass refreshes the list through `_reset`. The loop asks for one free pair to start
    // with, not for a board that can be cleared.
    while (_aHintCouples.empty())
        _returnTiles(true);
}

void CGame::_reset() {
    _closePanels();
    _resetScore();
    _iTimeElaps = 0;
    _iTilesOnBoard = TILE_COUNT;
    _iContTileDisappearing = 0;
    _oFirstTileSelected = nullptr;
    _oHintShowing.reset();
    _storeSelectableTiles();
    // A restart in the middle of a removal would otherwise leave up the block that `_beginRemoval`
    // showed.
    _interface().hideBlock();
    startUpdate();
}

void CGame::_storeSelectableTiles() {
    std::vector<CTile*> selectable;
    std::ranges::copy_if(_aTilesMc, std::back_inserter(selectable), &CTile::isSelectable);

    _aHintCouples.clear();
    // Each pairing counts, so four free tiles of one value make six couples.
    for (auto first = selectable.begin(); first != selectable.end(); ++first)
        for (auto second = first + 1; second != selectable.end(); ++second)
            if ((*first)->getValue() == (*second)->getValue())
                _aHintCouples.push_back({*first, *second});
    _iCurHintIndex = 0;
    _interface().setHintNum(static_cast<int>(_aHintCouples.size()));
}

// Matching

void CGame::onTileSelected(int iIndex) {
    _interface().hideBlock();
    // Comes before the selection is read, because ending a hint may drop it.
    _endHint();
    if (CTile* first = std::exchange(_oFirstTileSelected, nullptr))
        _checkTileMatching(*first, *_aTilesMc[iIndex]);
    else
        _oFirstTileSelected = _aTilesMc[iIndex];
}

void CGame::removeSelection() {
    if (CTile* first = std::exchange(_oFirstTileSelected, nullptr))
        first->unmark();
    _hud().showPanBut(true);
}

void CGame::_checkTileMatching(CTile& oFirst, CTile& oSecond) {
    if (oFirst.getValue() != oSecond.getValue()) {
        oFirst.deselect();
        oSecond.deselect();
        return;
    }
    // The count must stand at two before either tile can report that it has left.
    _beginRemoval();
    for (CTile* tile : {&oFirst, &oSecond}) {
        _checkForSimilarBlock(*tile);
        tile->remove();
    }
    _calculateScore(oSecond.getGlobalPos(), CLayoutSettings::s_iScoreMultByDifficulty);
}

void CGame::_beginRemoval() {
    _iContTileDisappearing = 2;
    _interface().showBlock();
}

void CGame::onTileRemoved() {
    --_iTilesOnBoard;
    if (--_iContTileDisappearing > 0)
        return;
    _storeSelectableTiles();
    _interface().hideBlock();

    // Whole coins only: three pairs give 6 / 4 = 1, a cleared board 144 / 4 = 36 before the bonus.
    const int coins = (TILE_COUNT - _iTilesOnBoard) / TILES_PER_COIN;
    // An empty board has no couples either, so the win is tested first.
    if (_iTilesOnBoard == 0)
        _gameOver(coins + CLayoutSettings::s_iCoinsBonusForWin, _iScore, true);
    else if (_aHintCouples.empty())
        _gameOver(coins, _iScore, false);
}

void CGame::_gameOver(int iCoinsEarned, int iScore, bool bWin) {
    auto& panel = instantiate<CEndPanel>();
    panel.init(iCoinsEarned, iScore + getOnScreenScore(), bWin, _iTimeElaps);
    panel.show();
    wallet::earn(iCoinsEarned);
}

// Hints

bool CGame::onHintReleased() {
    // While a pair is leaving, the couples are still those of the board before it.
    if (_aHintCouples.empty() || _iContTileDisappearing > 0)
        return false;

    _endHint();
    _oHintShowing = _aHintCouples[_iCurHintIndex];
    _oHintShowing->first->showHint();
    _oHintShowing->second->showHint();
    // Goes round: with three couples the index runs 0, 1, 2, 0. The early return for an empty list
    // keeps the divisor above zero.
    _iCurHintIndex = (_iCurHintIndex + 1) % _aHintCouples.size();
    _iBonusTimeElaps = 0;
    // Capped at the score: with 4 points left and a penalty of 10, only 4 are taken.
    setScore(-std::min(_iScore, settings::HINT_PENALTY));
    return true;
}

void CGame::removeHint() {
    const std::optional<Couple> hint = std::exchange(_oHintShowing, std::nullopt);
    if (!hint)
        return;
    _beginRemoval();
    for (CTile* tile : {hint->first, hint->second}) {
        _checkForSimilarBlock(*tile);
        tile->disable();
    }
    // A hinted tile may also be the first one selected; it is leaving, so it must not wait for a
    // partner.
    _forgetLostSelection();
}

void CGame::_endHint() {
    if (const std::optional<Couple> hint = std::exchange(_oHintShowing, std::nullopt)) {
        hint->first->deselect();
        hint->second->deselect();
        _forgetLostSelection();
    }
}

/// A selected tile that was also hinted loses its mark with the hint. The next tile then starts a new pair.
void CGame::_forgetLostSelection() {
    if (_oFirstTileSelected && !_oFirstTileSelected->isSelected())
        _oFirstTileSelected = nullptr;
}

CInterface& CGame::_interface() const {
    return static_cast<CInterface&>(_hud());
}
