#pragma once

#include <span>

#include "engine/object.h"
#include "layouts/layout_settings.h"

/// What a tile is wedged by, and what it wedges in turn.
struct TileLinks {
    std::vector<int> left{};
    std::vector<int> right{};
    std::vector<int> up{};
    std::vector<BlockingCell> blocking{};
};

/// Whoever the tiles report to: the game, or the help panel where no game is live.
class TileOwner {
public:
    virtual ~TileOwner() = default;

    virtual void onTileSelected(int iIndex) = 0;
    virtual void onTileDeselected() = 0;
    virtual void onTileRemoved() = 0;
};

/// One mahjong tile. It knows whether it is free, marks itself when touched, blinks as part of a hint and shrinks away
/// when matched. It decides nothing about pairs. A removed tile is only hidden, so that a restart can bring it back.
class CTile : public Component {
public:
    static constexpr std::string_view PREFAB = "prefab/Tile";
    static void build(Object& tile);
    /// Makes the tile "tile_N" under a board.
    static CTile& create(Object& board, int iIndex);

    /// `pPos` is in layout units, before the board offset.
    void init(int iIndex, Vec2 pPos, const std::string& szLabel, TileLinks aLinks, int iHeight);
    /// Shows the tile's height: lower layers are a little darker, and upper ones cast a shadow. The shadow lies behind
    /// the first tile of the layer, so that it falls on the layers below and never on a neighbour.
    void setRelief(int iLayersAbove, int iFirstIndexOfLayer);
    /// Puts the tile back on the board. An empty `szNewValue` keeps its face.
    void activate(TileLinks aLinks, const std::string& szNewValue);

    /// Ends the selection, the hint and any animation.
    void deselect();
    /// Ends the selection only.
    void unmark();
    void showHint();
    /// Shrinks away, then disables itself.
    void remove();
    void disable();

    /// A neighbour has left the board.
    void removeBlock(int iIndexToRemove);
    /// Tells every tile that this one wedges that it is leaving.
    void releaseNeighbours(std::span<CTile* const> aTiles) const;

    /// Derives the match value from the face.
    void assignLabel();

    bool isSelectable() const { return _bFree && _bActive; }
    bool isSelected() const { return _bSelected; }
    const std::string& getValue() const { return _szValue; }
    int getIndex() const { return _iIndex; }
    Vec2 getPos() const { return _pPos; }
    Vec2 getGlobalPos() const { return object().worldPosition(); }
    const std::vector<BlockingCell>& getBlockList() const { return _aLinks.blocking; }
    int getHeight() const { return _iBoardHeight; }

private:
    void onPointerDown() override { _onTileSelected(); }
    void _onTileSelected();
    void _setSelected(bool bVal);
    void _showFace(const std::string& szLabel);
    void _initBlocksArray(TileLinks aLinks);
    void _checkIfTileIsFree();
    void _fadeIn();

    bool _bActive = false;
    bool _bFree = false;
    bool _bSelected = false;
    bool _bHint = false;
    int _iIndex = 0;
    int _iBoardHeight = 0;
    std::string _szLabel;
    std::string _szValue;
    Vec2 _pPos{};
    TileLinks _aLinks;
    Color _tone;
};
