// Draws the level menu's picture of every listed layout, straight from the layout data.
//
//     previews OUT_DIR        writes OUT_DIR/sprites/level_preview/KEY.svg
//
// A tile is only a few pixels wide here, too small for its thickness to show the layers. So the faces grow brighter
// with height, from jade through ivory to gold, and each layer casts a shadow on those below.

#include "layouts/expansion.h"
#include "layouts/layout_settings.h"
#include "layouts/layoutname.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include <glm/common.hpp>

namespace {

using layouts::FACE_SIZE;
using layouts::THICKNESS;

constexpr glm::vec2 PICTURE_SIZE{132, 82};

// These lengths are in the layout's own units, of which about seven make one pixel of the picture.
constexpr float MARGIN = 16; ///< Around the layout, to hold its shadow.
constexpr float SEAM = 4;    ///< The width of the line between two faces.
constexpr float CORNER_RADIUS = 7;
constexpr float SHADOW_BLUR = 4;
constexpr glm::vec2 SHADOW_OFFSET{4, 5};

struct Tone {
    std::string_view face;
    std::string_view side;
};

constexpr Tone MOSS{"#6db394", "#0e6650"};
constexpr Tone SAGE{"#9fcdb0", "#12795c"};
constexpr Tone CELADON{"#cfe3c6", "#198767"};
constexpr Tone IVORY{"#f6efdb", "#22966f"};
constexpr Tone GOLD{"#ffe07d", "#b07d26"};

/// The tone of each layer, from the bottom up.
std::vector<Tone> tonesFor(int layerCount) {
    switch (layerCount) {
    case 2: // Gold is an accent, and here it would cover the whole figure.
        return {SAGE, IVORY};
    case 3:
        return {SAGE, IVORY, GOLD};
    case 4:
        return {SAGE, CELADON, IVORY, GOLD};
    default:
        return {MOSS, SAGE, CELADON, IVORY, GOLD};
    }
}

struct Box {
    glm::vec2 corner; ///< The upper left one.
    glm::vec2 size;
};

/// The smallest box of the picture's shape that has the current layout and its margin in the middle.
Box viewBox() {
    glm::vec2 low = CLayoutSettings::s_aTilesPosition.front();
    glm::vec2 high = low;
    for (glm::vec2 position : CLayoutSettings::s_aTilesPosition) {
        low = glm::min(low, position);
        high = glm::max(high, position + FACE_SIZE + THICKNESS);
    }
    const glm::vec2 unitsPerPixel = (high - low + 2 * MARGIN) / PICTURE_SIZE;
    const glm::vec2 size = PICTURE_SIZE * std::max(unitsPerPixel.x, unitsPerPixel.y);
    return {(low + high - size) / 2.0f, size};
}

/// In index order, which is the order of drawing.
std::vector<glm::vec2> positionsOn(int layer) {
    std::vector<glm::vec2> positions;
    for (int tile = 0; tile < CLayoutSettings::TILE_COUNT; ++tile)
        if (CLayoutSettings::s_aHeightTile[tile] == layer)
            positions.push_back(CLayoutSettings::s_aTilesPosition[tile]);
    return positions;
}

void drawRoundedBox(std::ostream& svg, const Box& box, std::string_view colour) {
    svg << "<rect x='" << box.corner.x << "' y='" << box.corner.y << "' width='" << box.size.x << "' height='"
        << box.size.y << "' rx='" << CORNER_RADIUS << "' fill='" << colour << "'/>\n";
}

void drawShadow(std::ostream& svg, std::span<const glm::vec2> positions) {
    svg << "<g filter='url(#soft)' opacity='0.42'>\n";
    for (glm::vec2 position : positions)
        drawRoundedBox(svg, {position + SHADOW_OFFSET, FACE_SIZE + THICKNESS}, "#02140f");
    svg << "</g>\n";
}

void drawTile(std::ostream& svg, glm::vec2 position, const Tone& tone) {
    drawRoundedBox(svg, {position, FACE_SIZE + THICKNESS}, tone.side);
    drawRoundedBox(svg, {position + SEAM / 2, FACE_SIZE - SEAM}, tone.face);
}

void drawCurrentLayout(std::ostream& svg) {
    const Box view = viewBox();
    svg << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << PICTURE_SIZE.x << R"(" height=")" << PICTURE_SIZE.y
        << R"(" viewBox=")" << view.corner.x << ' ' << view.corner.y << ' ' << view.size.x << ' ' << view.size.y
        << "\">\n";
    svg << "<filter id='soft' x='-50%' y='-50%' width='200%' height='200%'><feGaussianBlur stdDeviation='"
        << SHADOW_BLUR << "'/></filter>\n";

    const int layerCount = CLayoutSettings::s_aHeightTile.back() + 1;
    const std::vector<Tone> tones = tonesFor(layerCount);
    for (int layer = 0; layer < layerCount; ++layer) {
        const std::vector<glm::vec2> positions = positionsOn(layer);
        drawShadow(svg, positions);
        for (glm::vec2 position : positions)
            drawTile(svg, position, tones.at(layer));
    }
    svg << "</svg>\n";
}

bool writePreview(std::string_view key, const std::filesystem::path& file) {
    CLayoutSettings::build(key, PICTURE_SIZE.x / PICTURE_SIZE.y);
    std::ofstream svg(file);
    drawCurrentLayout(svg);
    svg.close();
    return svg.good();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: previews OUT_DIR\n";
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "sprites" / "level_preview";
    std::error_code ignored; // A missing folder is reported with the first file that cannot be written.
    std::filesystem::create_directories(folder, ignored);

    for (std::string_view key : layoutname::ALL) {
        const std::filesystem::path file = (folder / key).concat(".svg");
        if (!writePreview(key, file)) {
            std::cerr << "previews: cannot write " << file << '\n';
            return 1;
        }
    }
}
