#pragma once

#include <array>

#include "mahjong/tile.h"

/// Teaches the rule on twelve real tiles in three rows, of which only the ends are free. It must be opened where no
/// game is live, or its tiles would report to that game.
class CHelpPanel : public Component, public TileOwner {
public:
    static constexpr std::string_view PREFAB = "prefab/HelpPanel";
    static inline Handle<CHelpPanel> s_oHelp;
    static void build(Object& panel);

    void onTileSelected(int iIndex) override;
    void onTileDeselected() override { _oFirstTileSelected = nullptr; }
    void onTileRemoved() override {}

private:
    void onStart() override;
    void _initHelpExample1();
    void _onExit() const { object().destroy(); }

    std::array<CTile*, 12> _aTiles{};
    CTile* _oFirstTileSelected = nullptr;
};
