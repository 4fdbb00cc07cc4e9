/*
 * Turns a layout written as text into the tables of `CLayoutSettings`: where each tile lies and
 * which tiles hold it. `expandGrid` reads all layers into one list, works out each tile's
 * neighbours from the grid, and passes the result to `install`, which also accepts places made
 * elsewhere. A tile's index in that list is its identity in every table, so the order of layers
 * and of pairs matters.
 */
#include "layouts/expansion.h"

#include "layouts/layout_settings.h"

#include <cassert>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace layouts {
namespace {

struct GridTile {
    glm::vec2 cell; ///< Column and row: whole or half numbers, so they compare exactly.
    int layer;
};

Place placeAmong(const GridTile& tile, std::span<const GridTile> tiles) {
    Place place{.position = tile.cell * FACE_SIZE - static_cast<float>(tile.layer) * THICKNESS, .layer = tile.layer};
    for (int index = 0; index < std::ssize(tiles); ++index) {
        // The tile also meets itself here, with no distance and no layer between, and matches none
        // of the cases.
        const glm::vec2 apart = tiles[index].cell - tile.cell;
        const int layersUp = tiles[index].layer - tile.layer;
        // Tiles a full row apart do not touch, but half a row still does.
        if (std::abs(apart.y) >= 1)
            continue;
        // Any overlap from the next layer counts: a tile at (2.5, 3.5) lies on one at (2, 3).
        // Sideways, only an exact distance of 1 means touching.
        if (layersUp == 1 && std::abs(apart.x) < 1)
            place.up.push_back(index);
        else if (layersUp == 0 && apart.x == -1)
            place.left.push_back(index);
        else if (layersUp == 0 && apart.x == 1)
            place.right.push_back(index);
    }
    // A tile with one open side can slide out that way, so the other side does not hold it either.
    if (place.left.empty() || place.right.empty()) {
        place.left.clear();
        place.right.clear();
    }
    return place;
}

/// Enters `tile` in the blocking list of every tile that holds it.
void enterInBlockingLists(int tile, const Place& place) {
    auto& blockingLists = CLayoutSettings::s_aBlockingList;
    // A tile above weighs 1 by itself, while those on one side share 1: two neighbours, each half
    // a row off, enter 0.5 each.
    for (int above : place.up)
        blockingLists[above].push_back({tile, 1.0f});
    for (const std::vector<int>* side : {&place.left, &place.right})
        for (int neighbour : *side)
            blockingLists[neighbour].push_back({tile, 1.0f / static_cast<float>(side->size())});
}

} // namespace

void expandGrid(glm::vec2 boardOffset, std::initializer_list<Cells> layers) {
    std::vector<GridTile> tiles;
    int layer = 0;
    for (Cells cells : layers) {
        for (glm::vec2 cell : parsePairs(cells))
            tiles.push_back({cell, layer});
        ++layer;
    }

    std::vector<Place> places;
    // Needs the full list first, since a tile can be held by ones that come later in it.
    for (const GridTile& tile : tiles)
        places.push_back(placeAmong(tile, tiles));
    install(boardOffset, places);
}

void install(glm::vec2 boardOffset, std::span<const Place> places) {
    assert(places.size() == CLayoutSettings::TILE_COUNT);
    CLayoutSettings::s_pBoardPos = boardOffset;
    // Cleared before the loop, because each tile writes into the lists of others; clearing them
    // one by one inside it would lose entries already made.
    CLayoutSettings::s_aBlockingList.fill({});
    for (int tile = 0; tile < CLayoutSettings::TILE_COUNT; ++tile) {
        const Place& place = places[tile];
        CLayoutSettings::s_aTilesPosition[tile] = place.position;
        CLayoutSettings::s_aHeightTile[tile] = place.layer;
        CLayoutSettings::s_aUpBlocks[tile] = place.up;
        CLayoutSettings::s_aLeftBlocks[tile] = place.left;
        CLayoutSettings::s_aRightBlocks[tile] = place.right;
        enterInBlockingLists(tile, place);
    }
}

std::vector<glm::vec2> parsePairs(std::string_view text) {
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic()); // Elsewhere a comma may be part of a number.
    std::vector<glm::vec2> pairs;
    glm::vec2 pair{};
    // "1,2 3.5,4" gives (1, 2) and (3.5, 4). Reading stops at the first pair that is incomplete or
    // not a number, and that pair is left out.
    for (char comma = 0; in >> pair.x >> comma >> pair.y;)
        pairs.push_back(pair);
    return pairs;
}

} // namespace layouts
