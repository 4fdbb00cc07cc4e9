/*
 * Holds the level tables and rules of the memory game, and the types that carry a level to it.
 * getLevelData() picks a card count and a grid by level number and returns a CLevelInfo with one
 * position for each card. The game then reads the count, the positions and the zoom to deal the
 * cards.
 */
#pragma once

#include <array>
#include <vector>

#include "engine/geometry.h"

namespace Memory {

/// The grid of one level. Every row but the highest is full.
class CLevelDisposition {
public:
    // Being constexpr, it lets the whole table of grids below be a compile-time constant.
    constexpr CLevelDisposition(int iRow, int iCol, float iScale) : _iRow(iRow), _iCol(iCol), _iScale(iScale) {}

    int getRow() const { return _iRow; }
    int getCol() const { return _iCol; }
    float getScale() const { return _iScale; }

private:
    int _iRow;
    int _iCol;
    float _iScale;
};

namespace settings {

// Each count must be even, because the game deals every type twice. Level 1 has 4 cards of 2
// types, and level 19 has 40 cards of 20.
inline constexpr std::array CARDS_PER_LEVEL{4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40};
// Each entry is rows, columns and scale, and belongs to the count at the same place above. The
// count must fill all rows but the last: level 15 puts 32 cards in 5 x 7, as four rows of 7 and
// one of 4. A missing or extra entry does not compile, since the size comes from the counts and a
// grid has no default constructor.
inline constexpr std::array<CLevelDisposition, CARDS_PER_LEVEL.size()> LEVEL_DISPOSITION{{{2, 2, 1},
                                                                                          {2, 3, 1},
                                                                                          {3, 3, 1},
                                                                                          {3, 4, 1},
                                                                                          {3, 4, 1},
                                                                                          {4, 4, 1},
                                                                                          {4, 4, 1},
                                                                                          {3, 6, 1},
                                                                                          {4, 5, 1},
                                                                                          {4, 6, 1},
                                                                                          {4, 6, 1},
                                                                                          {4, 7, 1},
                                                                                          {4, 7, 1},
                                                                                          {5, 6, 0.9f},
                                                                                          {5, 7, 0.9f},
                                                                                          {5, 7, 0.9f},
                                                                                          {5, 8, 0.9f},
                                                                                          {5, 8, 0.9f},
                                                                                          {5, 8, 0.9f}}};
// Levels count from 1, so this is both the number of levels and the number of the last one.
inline constexpr int LAST_LEVEL = CARDS_PER_LEVEL.size();

inline constexpr float TIME_START = 60; ///< Seconds.
// The clock gains the exact value, but the pop-up shows it cut to a whole number.
inline constexpr float TIME_TO_ADD = 5; ///< Seconds for each pair.
inline constexpr int POINTS_FOR_A_COIN = 150;
// It is tested only when a level is cleared. The levels up to the fourth add up to 28 cards, so
// the first interstitial comes after the fifth, at 40.
inline constexpr int ADS_COUNTER_TRIGGER = 30; ///< Matched cards after which a change of level shows an interstitial.

} // namespace settings

/// Where the cards of one level go, on the 8 x 6 canvas, from the left of the lowest row.
class CLevelInfo {
public:
    // Only the count is known at this point; the positions are added afterwards.
    explicit CLevelInfo(int iCardsNum) : _iCardsNum(iCardsNum) {}

    // The order of the calls is the slot order, so the first position added belongs to slot 0.
    void addCardPos(Vec2 oPos) { _aCardsPos.push_back(oPos); }
    void setZoomFactor(float iZoom) { _iCardZoomFactor = iZoom; }
    float getZoomFactor() const { return _iCardZoomFactor; }
    int getCardNum() const { return _iCardsNum; }
    // The index is not checked. It must lie from 0 to getCardNum() - 1, with the positions already
    // added.
    Vec2 getCardPos(int iIndex) const { return _aCardsPos[iIndex]; }

private:
    // The same factor scales the cards and the steps between them, so the gaps shrink along with
    // the cards.
    float _iCardZoomFactor = 1;
    int _iCardsNum;
    std::vector<Vec2> _aCardsPos;
};

// Keeps no state: each call builds a new level and returns it by value.
class levelsettings {
public:
    /// Levels count from 1; any beyond the last is the last.
    static CLevelInfo getLevelData(int iLevel);

private:
    // Expects a level without positions, since it appends to the list and does not clear it.
    static void _createNewLevel(CLevelInfo& oLevel, const CLevelDisposition& oGrid);
};

} // namespace Memory
