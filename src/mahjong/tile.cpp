/*
 * Keeps the state of one mahjong tile and reports touches and departures to its owner. The link
 * lists decide whether the tile is free, and that answer is cached in _bFree, so each change to
 * the lists is followed by _checkIfTileIsFree(). When a tile leaves, releaseNeighbours() has the
 * tiles it wedged strike it from their own lists.
 */
#include "mahjong/tile.h"

#include "core/sound_manager.h"
#include "core/ui.h"
#include "ingame/faces.h"
#include "mahjong/game.h"
#include "mahjong/help_panel.h"

namespace {

constexpr float DEPTH_PER_INDEX = 0.01f;
/// What each layer above a tile takes from its red, green and blue: a warm shade, not a grey one.
constexpr Vec3 SHADE_PER_LAYER{0.036f, 0.042f, 0.052f};

// The game comes first if both exist. One of the two must be alive whenever a tile reports.
TileOwner& owner() {
    if (CGame::s_oGame)
        return *CGame::s_oGame;
    return *CHelpPanel::s_oHelp;
}

} // namespace

void CTile::build(Object& tile) {
    tile.setRenderer(SpriteRenderer(faces::sprite("back")));
    tile.collider = {Box::around({}, tile.renderer()->size())};
    ui::picture(tile, "selection", "tile_selection").setActive(false);
    tile.add<CTile>();
}

CTile& CTile::create(Object& board, int iIndex) {
    auto& tile = instantiate<CTile>(&board);
    tile.object().name = fmt::format("tile_{}", iIndex);
    return tile;
}

void CTile::init(int iIndex, Vec2 pPos, const std::string& szLabel, TileLinks aLinks, int iHeight) {
    _iIndex = iIndex;
    _pPos = pPos;
    _iBoardHeight = iHeight;
    _bActive = true;
    const Vec2 place = (pPos + CLayoutSettings::s_pBoardPos) / settings::PIXELS_TO_UNITS;
    // The layout counts y downwards, hence the subtraction. A higher index lies nearer to the
    // viewer: tile 25 gets -0.25.
    object().setPosition({place.x, settings::CANVAS_HEIGHT - place.y, static_cast<float>(-iIndex) / 100});
    _showFace(szLabel);
    _initBlocksArray(std::move(aLinks));
}

void CTile::setRelief(int iLayersAbove, int iFirstIndexOfLayer) {
    // With two layers above, the tone is 0.928 red, 0.916 green and 0.896 blue.
    const Vec3 tone = 1.0f - SHADE_PER_LAYER * static_cast<float>(iLayersAbove);
    object().renderer()->setColor(_tone = {tone.r, tone.g, tone.b});
    // Tile 50 in a layer that starts at 40 puts its shadow 0.105 behind itself, at -0.395. That is
    // between tile 40 at -0.40 and tile 39 of the layer below at -0.39, so indices must rise from
    // layer to layer.
    if (_iBoardHeight > 0)
        ui::picture(object(), "shadow", "tile_shadow")
            .setDepth((static_cast<float>(_iIndex - iFirstIndexOfLayer) + 0.5f) * DEPTH_PER_INDEX);
}

void CTile::activate(TileLinks aLinks, const std::string& szNewValue) {
    _bActive = true;
    // This stops a shrink that is still running, which would otherwise work against the full scale
    // set below and then disable the tile.
    deselect();
    _initBlocksArray(std::move(aLinks));
    if (!szNewValue.empty())
        _showFace(szNewValue);
    object().setScale(Vec3(1));
}

void CTile::deselect() {
    unmark();
    _bHint = false;
    tween(object()).stop();
    _fadeIn();
}

void CTile::unmark() {
    _setSelected(false);
}

void CTile::showHint() {
    _bHint = true;
    tween(object()).fadeTo(0, 0.5f);
    // Both fades start together, so the second waits for the first. The chain then calls
    // showHint() again and blinks once a second until the tween is stopped.
    tween(object()).fadeTo(1, 0.5f).delay(0.5f).then(this, &CTile::showHint);
}

void CTile::remove() {
    if (std::exchange(_bHint, false)) {
        tween(object()).stop();
        _fadeIn();
    }
    // A tile on its way out is no longer there to be picked.
    _bActive = false;
    tween(object()).scaleTo({0.1f, 0.1f, 1}, 0.3f).then(this, &CTile::disable);
}

void CTile::disable() {
    unmark();
    _bHint = _bActive = false;
    object().setActive(false);
    // The report comes last, so the owner finds the tile already hidden and inactive.
    owner().onTileRemoved();
}

void CTile::removeBlock(int iIndexToRemove) {
    CSoundManager::play("matching");
    for (std::vector<int>* list : {&_aLinks.right, &_aLinks.left, &_aLinks.up}) {
        // Only the first entry found is struck out, and an index in none of the lists changes
        // nothing.
        if (const auto entry = std::ranges::find(*list, iIndexToRemove); entry != list->end()) {
            list->erase(entry);
            return _checkIfTileIsFree();
        }
    }
}

void CTile::releaseNeighbours(std::span<CTile* const> aTiles) const {
    // The cell index is used directly as a position, so aTiles must be ordered by tile index.
    for (const BlockingCell& cell : getBlockList())
        aTiles[static_cast<std::size_t>(cell.index)]->removeBlock(_iIndex);
}

void CTile::_onTileSelected() {
    // A touch on a blinking tile ends the hint and selects nothing; selecting it takes another
    // touch.
    if (_bHint) {
        if (CGame::s_oGame)
            CGame::s_oGame->removeHint();
        return;
    }
    if (!isSelectable())
        return;

    CSoundManager::play("rollover_tile");
    if (_bSelected) {
        deselect();
        owner().onTileDeselected();
    } else {
        // The mark is set before the report, so the owner already sees isSelected() as true.
        _setSelected(true);
        owner().onTileSelected(_iIndex);
    }
}

void CTile::_setSelected(bool bVal) {
    _bSelected = bVal;
    object().at("selection").setActive(bVal);
    // Selection lifts the layer shade, and _tone brings it back.
    object().renderer()->setColor(bVal ? Color() : _tone);
}

void CTile::assignLabel() {
    _szValue = faces::matchValue(_szLabel);
}

void CTile::_showFace(const std::string& szLabel) {
    _szLabel = szLabel;
    assignLabel();
    object().renderer()->setSprite(faces::sprite(szLabel));
}

void CTile::_initBlocksArray(TileLinks aLinks) {
    _aLinks = std::move(aLinks);
    _checkIfTileIsFree();
}

void CTile::_checkIfTileIsFree() {
    // With left {4}, right {9} and nothing above, the tile is stuck; once 9 leaves, its right side
    // is open and it is free.
    _bFree = _aLinks.up.empty() && (_aLinks.left.empty() || _aLinks.right.empty());
}

void CTile::_fadeIn() {
    tween(object()).fadeTo(1, 0.1f);
}
