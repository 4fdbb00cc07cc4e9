// The layout "mac", which no page lists. It lies off the grid, so its positions and neighbours are spelled out.

#include "layouts/expansion.h"
#include "layouts/layout_settings.h"

namespace {

// Each tile's "x,y" in design pixels, in tile-index order.
constexpr std::string_view LAYER_0 =
    "19.95,25.6 49.95,25.6 78.9,25.6 108.95,25.6 138.95,25.6 168.95,25.6 197.95,25.6 227.5,25.6 258.95,25.6 "
    "288.5,25.6 319.95,25.6 350.9,25.6 19.95,65.5 56.95,83 56.95,125.5 89.4,107.5 119.95,83 119.95,125.5 167.95,84 "
    "198.4,84 228.95,84 274.95,83 305.5,83 350.95,65.5 19.95,105 167.95,126.5 167.95,168.5 198.95,144.5 228.95,126.5 "
    "228.95,168.5 274.95,125.5 350.95,105 19.95,146.5 350.9,146.5 19.95,187.5 56.95,167.5 119.95,167.5 274.95,167.5 "
    "305.5,167.5 350.95,187.5 19.95,229.5 49.95,229.5 78.9,229.5 108.95,229.5 138.95,229.5 168.95,229.5 197.95,229.5 "
    "227.5,229.5 258.95,229.5 288.5,229.5 319.95,229.5 350.95,229.5 19.95,270.5 49.95,270.5 78.85,270.5 108.95,270.5 "
    "139.95,270.5 350.95,272.5 19.95,312.5 49.95,312.5 78.85,312.5 108.95,312.5 138.95,312.5 168.95,312.5 "
    "197.95,312.5 227.5,312.5 258.95,312.5 288.5,312.5 319.95,312.5 350.95,312.5 19.95,354.5 49.95,354.5 80.95,354.5 "
    "108.95,354.5 138.95,354.5 168.95,354.5 197.95,354.5 227.5,354.5 258.95,354.5 288.5,354.5 319.95,354.5 "
    "350.95,354.5";
constexpr std::string_view LAYER_1 =
    "17.05,22.5 46.5,22.5 77.05,22.5 107,22.5 137,22.5 167.05,22.5 196.95,22.5 225.95,22.5 255.9,22.5 285.95,22.5 "
    "316,22.5 347,22.5 17.05,63.5 346.95,63.5 17,105 346.95,105 17,145.5 346.95,145.5 17,184.5 346.95,184.5 17,226.5 "
    "46.5,226.5 77.05,226.5 106.95,226.5 136.95,226.5 166.95,226.5 196.95,226.5 225.95,226.5 255.9,226.5 285.95,226.5 "
    "315.95,226.5 346.95,226.5 17.05,267.5 46.5,267.5 76.95,267.5 106.95,267.5 136.95,267.5 347,267.5 17,308.5 "
    "46.5,308.5 77.05,308.5 106.95,308.5 136.95,308.5 166.95,308.5 196.95,308.5 225.95,308.5 255.95,308.5 286.1,308.5 "
    "315.95,308.5 347,308.5 17,351 46.5,351 77.05,351 106.95,351 136.95,351 166.95,351 196.95,351 225.95,351 "
    "255.9,351 286.1,351 315.95,351 346.95,351";

/// Consecutive tile indices, both ends included.
struct Run {
    int first;
    int last;
};

/// The tiles of layer 0 that carry one tile each. Layer 1 lies on them in the same order.
constexpr Run COVERED[] = {{0, 12}, {23, 24}, {31, 34}, {39, 81}};

/// Tiles that stand side by side, from left to right.
constexpr Run ROWS[] = {{0, 11},  {18, 20},   {40, 51},   {52, 56},   {58, 69},  {70, 81},
                        {82, 93}, {102, 113}, {114, 118}, {120, 131}, {132, 143}};

/// Tiles held between the two tiles before them, on the left, and the two after them, on the right.
constexpr int WEDGED[] = {15, 27};

void stack(std::vector<layouts::Place>& places, int firstUpperTile) {
    int upper = firstUpperTile;
    for (const Run& run : COVERED)
        for (int tile = run.first; tile <= run.last; ++tile)
            places[tile].up = {upper++};
}

void flank(std::vector<layouts::Place>& places) {
    for (const Run& row : ROWS) {
        for (int tile = row.first + 1; tile < row.last; ++tile) {
            places[tile].left = {tile - 1};
            places[tile].right = {tile + 1};
        }
    }
    for (int tile : WEDGED) {
        places[tile].left = {tile - 2, tile - 1};
        places[tile].right = {tile + 1, tile + 2};
    }
}

} // namespace

void CLayoutSettings::initLayoutMac() {
    std::vector<layouts::Place> places;
    for (glm::vec2 position : layouts::parsePairs(LAYER_0))
        places.push_back({.position = position, .layer = 0});
    const int firstUpperTile = static_cast<int>(places.size());
    for (glm::vec2 position : layouts::parsePairs(LAYER_1))
        places.push_back({.position = position, .layer = 1});

    stack(places, firstUpperTile);
    flank(places);
    layouts::install({120, 0}, places);
}
