#pragma once

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

/// Turns a layout's data into the tables of `CLayoutSettings`. Every listed layout lies on one grid, whose cells are
/// the size of a tile's face and may be taken at half steps, so its cells alone say which tiles hold which in place.
namespace layouts {

inline constexpr glm::vec2 FACE_SIZE{43, 57}; ///< In design pixels; also the step of the grid.
inline constexpr glm::vec2 THICKNESS{6, 8};   ///< How far left and up a layer is drawn from the one below.

/// The cells of one layer, each "col,row", separated by blanks. Their order gives the tiles their indices, and with
/// them the order of drawing: it must never be sorted.
using Cells = std::string_view;

/// Where one tile lies, and the indices of the tiles that hold it there.
struct Place {
    glm::vec2 position{};
    int layer = 0;
    std::vector<int> up{}, left{}, right{};
};

/// Makes a grid layout the current one. `layers` run from the bottom up and hold 144 cells in all.
void expandGrid(glm::vec2 boardOffset, std::initializer_list<Cells> layers);

/// Makes these 144 places the current layout, and derives its blocking lists.
void install(glm::vec2 boardOffset, std::span<const Place> places);

/// Reads pairs of numbers, each "x,y", separated by blanks.
std::vector<glm::vec2> parsePairs(std::string_view text);

} // namespace layouts
