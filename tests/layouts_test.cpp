/*
 * Builds each layout into the static members of CLayoutSettings and checks them from three sides:
 * totals per layout, a few tiles pinned in full, and a complete game without faces. A build writes
 * shared state that the helpers then read, so they tell about whichever layout was built last.
 * Board copies the blocking lists from that state and plays on its copies. The later tests cover
 * the start scale, the list of keys and keys that are not known.
 */
#include "layouts/layout_settings.h"
#include "layouts/layoutname.h"

#include <algorithm>
#include <set>
#include <span>

#include <gtest/gtest.h>

namespace {

using Model = CLayoutSettings;
using Tiles = std::vector<int>;
using Blocking = std::vector<BlockingCell>;

constexpr float WIDE = 16.0f / 9.0f;
constexpr float NARROW = 4.0f / 3.0f;

/// What a layout must add up to: a checksum of its cells and of the rules that expand them.
struct Totals {
    std::string_view key;
    glm::vec2 offset;
    // Indexed by layer from the bottom up: classic's 87 + 36 + 16 + 4 + 1 make its 144 tiles.
    std::vector<int> tilesPerLayer;
    // The lengths of the blocking lists of all tiles, added together.
    int blockingEntries;
    int halfEntries; ///< Those of the blocking entries whose decrease is 0.5.
    int freeAtStart;
};

// The rows follow the order of layoutname::ALL, and mac has to stay last:
// AllButMacAreListedInPageOrder drops the last row before it compares the two.
const Totals LAYOUTS[] = {
    {"classic", {120, 100}, {87, 36, 16, 4, 1}, 271, 2, 35},
    {"monument", {120, 100}, {72, 43, 21, 7, 1}, 180, 0, 72},
    {"pyramids", {125, 90}, {40, 32, 32, 32, 8}, 128, 0, 16},
    {"arena", {110, 140}, {63, 41, 24, 12, 4}, 167, 0, 63},
    {"four", {200, 80}, {67, 27, 27, 23}, 183, 0, 36},
    {"the_wall", {250, 150}, {44, 36, 36, 28}, 268, 0, 28},
    {"fortress", {60, 60}, {68, 68, 8}, 228, 0, 38},
    {"spider", {30, 60}, {66, 66, 12}, 266, 0, 30},
    {"circle", {100, 100}, {66, 36, 36, 6}, 342, 0, 26},
    {"ship", {30, 60}, {75, 59, 8, 2}, 225, 0, 42},
    {"heart", {80, 80}, {66, 60, 18}, 426, 272, 35},
    {"ruins", {60, 40}, {65, 48, 31}, 304, 0, 38},
    {"arrow", {80, 100}, {75, 52, 17}, 233, 4, 35},
    {"temple", {90, 80}, {96, 38, 10}, 190, 0, 66},
    {"west", {90, 70}, {38, 38, 38, 30}, 237, 12, 25},
    {"hourglass", {100, 80}, {59, 59, 25, 1}, 221, 0, 31},
    {"letters", {70, 70}, {45, 45, 45, 9}, 119, 0, 40},
    {"fighter", {60, 120}, {58, 58, 28}, 182, 0, 36},
    {"artemis_temple", {60, 70}, {76, 56, 12}, 224, 0, 50},
    {"zeus", {120, 140}, {52, 52, 40}, 166, 0, 36},
    {"hanging_gardens", {140, 70}, {46, 46, 46, 6}, 173, 0, 33},
    {"lighthouse", {80, 40}, {39, 39, 39, 23, 4}, 269, 14, 22},
    {"colossus", {110, 140}, {38, 38, 38, 30}, 224, 0, 22},
    {"mausoleum", {90, 30}, {54, 54, 36}, 226, 0, 36},
    {"great_pyramid", {220, 90}, {72, 52, 12, 6, 2}, 354, 0, 34},
    {"snowflake", {90, 100}, {42, 42, 42, 18}, 290, 72, 28},
    {"snowman", {40, 30}, {42, 42, 42, 18}, 244, 0, 31},
    {"umbrella", {100, 70}, {35, 35, 35, 35, 4}, 181, 0, 29},
    {"ice_skate", {120, 100}, {60, 60, 24}, 262, 0, 34},
    {"hot_chocolate", {60, 80}, {59, 59, 26}, 255, 8, 38},
    {"fir_tree", {100, 50}, {52, 52, 40}, 224, 0, 38},
    {"scorpion", {70, 60}, {69, 69, 6}, 249, 12, 27},
    {"tiger", {50, 30}, {59, 59, 26}, 249, 64, 37},
    {"dog", {30, 80}, {69, 69, 6}, 275, 0, 22},
    {"turtle", {30, 90}, {72, 72}, 256, 0, 26},
    {"octopus", {30, 80}, {57, 57, 30}, 179, 0, 44},
    {"bird", {30, 80}, {80, 51, 13}, 295, 86, 29},
    {"aries", {60, 100}, {75, 51, 18}, 230, 28, 39},
    {"taurus", {60, 100}, {57, 52, 29, 6}, 229, 52, 30},
    {"gemini", {60, 100}, {66, 54, 24}, 286, 64, 36},
    {"cancer", {60, 100}, {65, 49, 28, 2}, 175, 16, 49},
    {"leo", {60, 100}, {57, 55, 31, 1}, 171, 12, 45},
    {"virgo", {60, 100}, {69, 47, 28}, 247, 64, 42},
    {"mac", {120, 0}, {82, 62}, 244, 8, 36},
};

/// The current layout played without faces. As in the game, a tile is released only through a blocking list.
class Board {
public:
    /// Highest index first.
    Tiles freeTiles() const {
        // A tile is free with nothing above it and at least one side open. Taken tiles need their
        // own check, since their lists may be empty and would offer them again.
        Tiles tiles;
        for (int tile = Model::TILE_COUNT - 1; tile >= 0; --tile)
            if (!m_taken.contains(tile) && m_up[tile].empty() && (m_left[tile].empty() || m_right[tile].empty()))
                tiles.push_back(tile);
        return tiles;
    }

    // Visits only the tiles named in this tile's blocking list. In classic, 82 releases 77 and 81
    // and no others, so a neighbour that the list leaves out stays blocked and the board cannot be
    // cleared.
    void take(int tile) {
        m_taken.insert(tile);
        for (const BlockingCell& blocked : Model::s_aBlockingList[tile])
            for (auto* lists : {&m_up, &m_left, &m_right})
                std::erase((*lists)[blocked.index], tile);
    }

    int tilesLeft() const { return Model::TILE_COUNT - static_cast<int>(m_taken.size()); }

private:
    // Copies, because take() erases from them while the model must stay as built. A Board
    // therefore belongs to the layout that was current when it was made.
    Model::PerTile<Tiles> m_up = Model::s_aUpBlocks, m_left = Model::s_aLeftBlocks, m_right = Model::s_aRightBlocks;
    std::set<int> m_taken;
};

std::vector<int> tilesPerLayer() {
    // One counter per layer, the layers being numbered from 0: a highest layer of 4 gives five
    // counters.
    std::vector<int> counts(std::ranges::max(Model::s_aHeightTile) + 1);
    for (int layer : Model::s_aHeightTile)
        ++counts[layer];
    return counts;
}

Blocking allBlockingEntries() {
    Blocking entries;
    for (const Blocking& list : Model::s_aBlockingList)
        entries.insert(entries.end(), list.begin(), list.end());
    return entries;
}

// Uses EXPECT because the ASSERT macros return without a value, which a function returning float
// does not allow.
float startScaleOf(std::string_view key, float screenRatio) {
    EXPECT_TRUE(Model::build(key, screenRatio));
    return Model::s_iStartScale;
}

// Each layout is built over the one before it, so anything left behind shows in the totals too.
TEST(Layouts, EachAddsUpToItsTotals) {
    for (const Totals& layout : LAYOUTS) {
        SCOPED_TRACE(layout.key);
        // Stops the whole test on failure, as the checks below would otherwise read the layout
        // built before.
        ASSERT_TRUE(Model::build(layout.key, WIDE));
        const Blocking entries = allBlockingEntries();
        EXPECT_EQ(Model::s_pBoardPos, layout.offset);
        // Sorted heights mean that indices run layer by layer, which tilesPerLayer() alone would
        // not show.
        EXPECT_TRUE(std::ranges::is_sorted(Model::s_aHeightTile));
        EXPECT_EQ(tilesPerLayer(), layout.tilesPerLayer);
        EXPECT_EQ(std::ssize(entries), layout.blockingEntries);
        EXPECT_EQ(std::ranges::count(entries, 0.5f, &BlockingCell::decrease), layout.halfEntries);
        EXPECT_EQ(std::ssize(Board().freeTiles()), layout.freeAtStart);
    }
}

// Totals stay the same when two tiles swap places or blockers, so these samples pin single tiles.
// Classic's 143 shows the link between index and layer: 87 + 36 + 16 + 4 = 143 tiles lie below it,
// and its blocking list names 139 to 142, the whole layer of four.
TEST(Layouts, TilesKeepTheirIndicesPositionsAndLists) {
    struct Pinned {
        std::string_view key;
        int tile;
        glm::vec2 position;
        Tiles up, left, right;
        Blocking blocking;
    };
    const Pinned pinned[] = {
        {"classic", 2, {0, 199.5f}, {}, {}, {}, {{4, 1}, {8, 1}}},
        {"classic", 82, {559, 199.5f}, {}, {77, 81}, {84}, {{77, 1}, {81, 1}}},
        {"classic", 143, {255.5f, 167.5f}, {}, {}, {}, {{139, 1}, {140, 1}, {141, 1}, {142, 1}}},
        {"fortress", 91, {252, 106}, {136, 137}, {87}, {95}, {{23, 1}, {87, 1}, {95, 1}}},
        {"circle", 12, {258, 57}, {69, 72, 73, 75}, {7}, {18}, {{7, 1}, {18, 1}}},
        {"heart", 6, {172, 142.5f}, {69}, {2, 5}, {10, 14}, {{2, 0.5f}, {5, 0.5f}, {10, 0.5f}, {14, 0.5f}}},
        {"tiger", 66, {209, 191.5f}, {122}, {65}, {68, 73}, {{7, 1}, {65, 1}, {68, 1}, {73, 0.5f}}},
        {"taurus", 138, {25, -24}, {}, {}, {}, {{109, 1}}},
        {"mac", 14, {56.95f, 125.5f}, {}, {}, {}, {{15, 0.5f}}},
        {"mac", 27, {198.95f, 144.5f}, {}, {25, 26}, {28, 29}, {}},
        {"mac", 57, {350.95f, 272.5f}, {119}, {}, {}, {}},
        {"mac", 84, {77.05f, 22.5f}, {}, {83}, {85}, {{2, 1}, {83, 1}, {85, 1}}},
    };
    for (const auto& [key, tile, position, up, left, right, blocking] : pinned) {
        SCOPED_TRACE(testing::Message() << key << ", tile " << tile);
        ASSERT_TRUE(Model::build(key, WIDE));
        EXPECT_EQ(Model::s_aTilesPosition[tile], position);
        EXPECT_EQ(Model::s_aUpBlocks[tile], up);
        EXPECT_EQ(Model::s_aLeftBlocks[tile], left);
        EXPECT_EQ(Model::s_aRightBlocks[tile], right);
        EXPECT_EQ(Model::s_aBlockingList[tile], blocking);
    }
}

// Both tiles come from one list, which holds because taking the first can open tiles but never
// block the second. The list is made anew after each pair. With fewer than two free tiles the loop
// ends, and whatever is left fails the check.
TEST(Layouts, TakingTheTwoHighestFreeTilesClearsEveryBoard) {
    for (const Totals& layout : LAYOUTS) {
        ASSERT_TRUE(Model::build(layout.key, WIDE));
        Board board;
        for (Tiles tiles = board.freeTiles(); tiles.size() >= 2; tiles = board.freeTiles()) {
            board.take(tiles[0]);
            board.take(tiles[1]);
        }
        EXPECT_EQ(board.tilesLeft(), 0) << layout.key;
    }
}

TEST(Layouts, AllButMacAreListedInPageOrder) {
    const auto listed = std::span(LAYOUTS).first(std::size(LAYOUTS) - 1);
    // Compares lengths as well as keys, so an extra or a missing layout fails too.
    EXPECT_TRUE(std::ranges::equal(layoutname::ALL, listed, {}, {}, &Totals::key));
    EXPECT_TRUE(Model::knows("mac"));
}

// The order matters: fortress and west each leave 0.95 behind, and the layout built after them has
// to bring back 1.
TEST(Layouts, AStartScaleLastsOnlyForItsOwnLayout) {
    EXPECT_EQ(startScaleOf("fortress", WIDE), 0.95f);
    EXPECT_EQ(startScaleOf("classic", NARROW), 1.0f);
    EXPECT_EQ(startScaleOf("west", NARROW), 0.95f);
    EXPECT_EQ(startScaleOf("mac", NARROW), 1.0f);
}

// The limit itself counts as wide: 1920 / 1080 is 16 / 9 exactly and keeps 1, while one pixel
// less, 1919 / 1080, gives 0.85.
TEST(Layouts, LettersStartsSmallerOnScreensNarrowerThanSixteenToNine) {
    EXPECT_EQ(startScaleOf("letters", 1024.0f / 768.0f), 0.85f);
    EXPECT_EQ(startScaleOf("letters", 1920.0f / 1080.0f), 1.0f);
    EXPECT_EQ(startScaleOf("letters", 1919.0f / 1080.0f), 0.85f);
    EXPECT_EQ(startScaleOf("letters", 2340.0f / 1080.0f), 1.0f);
}

TEST(Layouts, AnUnknownKeyChangesNothing) {
    // Fortress starts at 0.95, so a refused build that had already reset the scale to 1 would be
    // noticed.
    ASSERT_TRUE(Model::build("fortress", WIDE));
    const auto positions = Model::s_aTilesPosition;
    for (std::string_view key : {"MONUMENT", "", "classic "}) {
        EXPECT_FALSE(Model::knows(key));
        EXPECT_FALSE(Model::build(key, NARROW));
    }
    EXPECT_EQ(Model::s_iStartScale, 0.95f);
    EXPECT_EQ(Model::s_aTilesPosition, positions);
}

} // namespace
