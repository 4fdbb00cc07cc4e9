#pragma once

#include <array>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

/// One tile that another tile keeps from being free.
struct BlockingCell {
    int index;
    float decrease; ///< The blocker's share: 1 when it lies on the tile, 1/n when it is one of n along a side.

    bool operator==(const BlockingCell&) const = default;
};

/// The current mahjong layout: where its 144 tiles lie and which of them hold which in place. It outlives the scenes;
/// `build` overwrites it when a game starts, and play only reads it.
///
/// Tiles are numbered layer by layer from the bottom, and a higher index is drawn in front of a lower one. A tile is
/// free when its up list is empty and so is at least one of its side lists. Lengths are in design pixels, x to the
/// right and y downward.
class CLayoutSettings {
public:
    static constexpr int TILE_COUNT = 144;

    template <typename T>
    using PerTile = std::array<T, TILE_COUNT>;

    CLayoutSettings() = delete;

    /// Makes the layout `key` the current one, for a screen whose width over height is `screenRatio`. For an unknown
    /// key it changes nothing and returns false.
    static bool build(std::string_view key, float screenRatio);
    static bool knows(std::string_view key);

    static inline float s_iStartScale = 1.0f;       ///< The board's scale before it is fitted to the screen.
    static inline int s_iScoreMultByDifficulty = 0; ///< Set by the level menu; no build touches it.
    static inline int s_iCoinsBonusForWin = 0;      ///< Set by the level menu; no build touches it.
    static inline glm::vec2 s_pBoardPos{};          ///< Added to the position of every tile.

    static inline PerTile<glm::vec2> s_aTilesPosition{};
    static inline PerTile<std::vector<int>> s_aUpBlocks; ///< The tiles that lie on each tile.
    /// The neighbours on each side. A tile that is open on either side has both lists empty.
    static inline PerTile<std::vector<int>> s_aLeftBlocks, s_aRightBlocks;
    static inline PerTile<std::vector<BlockingCell>> s_aBlockingList; ///< The inverse of the three lists above.
    static inline PerTile<int> s_aHeightTile{};                       ///< Each tile's layer, 0 at the bottom.

    // The Base 1 page
    static void initLayoutClassic();
    static void initLayoutMonument();
    static void initLayoutPyramids();
    static void initLayoutArena();
    static void initLayoutFour();
    static void initLayoutTheWall();

    // The Base 2 page
    static void initLayoutFortress();
    static void initLayoutSpider();
    static void initLayoutCircle();
    static void initLayoutShip();
    static void initLayoutHeart();
    static void initLayoutRuins();

    // The Pack 1 page
    static void initLayoutArrow();
    static void initLayoutTemple();
    static void initLayoutWest();
    static void initLayoutHourglass();
    static void initLayoutLetters();
    static void initLayoutFighter();

    // The Seven Wonders page
    static void initLayoutArtemisTemple();
    static void initLayoutZeus();
    static void initLayoutHangingGardens();
    static void initLayoutLighthouse();
    static void initLayoutColossus();
    static void initLayoutMausoleum();
    static void initLayoutGreatPyramid();

    // The Winter page
    static void initLayoutSnowflake();
    static void initLayoutSnowman();
    static void initLayoutUmbrella();
    static void initLayoutIceSkate();
    static void initLayoutHotChocolate();
    static void initLayoutFirTree();

    // The Animals page
    static void initLayoutScorpion();
    static void initLayoutTiger();
    static void initLayoutDog();
    static void initLayoutTurtle();
    static void initLayoutOctopus();
    static void initLayoutBird();

    // The New page
    static void initLayoutAries();
    static void initLayoutTaurus();
    static void initLayoutGemini();
    static void initLayoutCancer();
    static void initLayoutLeo();
    static void initLayoutVirgo();

    // On no page of the level menu
    static void initLayoutMac();

private:
    static inline float s_fScreenRatio = 16.0f / 9.0f; ///< As last given to `build`.
};
