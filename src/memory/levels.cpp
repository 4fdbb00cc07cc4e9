/*
 * Turns a level number into card positions, reading the count and grid from the tables and
 * centring each row on the canvas.
 */
#include "memory/levels.h"

#include "core/ui.h"
#include "ingame/faces.h"

namespace Memory {

CLevelInfo levelsettings::getLevelData(int iLevel) {
    // Level 0 gives index 0, and level 25 gives index 18.
    const int index = std::clamp(iLevel, 1, settings::LAST_LEVEL) - 1;
    CLevelInfo level(settings::CARDS_PER_LEVEL[index]);
    _createNewLevel(level, settings::LEVEL_DISPOSITION[index]);
    return level;
}

void levelsettings::_createNewLevel(CLevelInfo& oLevel, const CLevelDisposition& oGrid) {
    constexpr float GAP = 6; // Design pixels.
    const Sprite* back = faces::sprite("back");
    const Vec2 step = ((back ? back->size : Vec2()) + GAP) * oGrid.getScale() / ::settings::PIXELS_TO_UNITS;

    oLevel.setZoomFactor(oGrid.getScale());
    for (int slot = 0; slot < oLevel.getCardNum(); ++slot) {
        const int row = slot / oGrid.getCol();
        const int cardsInRow = std::min(oGrid.getCol(), oLevel.getCardNum() - row * oGrid.getCol());
        // Eight cards in a 3 x 3 grid leave two for the highest row. Its middle is 0.5, so they
        // stand half a step either side of the centre.
        const Vec2 middle = Vec2(cardsInRow - 1, oGrid.getRow() - 1) / 2.0f;
        oLevel.addCardPos(ui::CANVAS_CENTRE + (Vec2(slot % oGrid.getCol(), row) - middle) * step);
    }
}

} // namespace Memory
