#pragma once

#include "ingame/end_panel.h"
#include "ingame/options_panel.h"

/// The mahjong options, which add restart and re-deal. The clocks keep running under it.
class CConfigPanel : public OptionsPanel {
public:
    static constexpr std::string_view PREFAB = "prefab/ConfigPanel";
    static void build(Object& panel);

    void enableRestart(bool bVal) const { _showOption("but_restart", bVal); }
    void enableShuffle(bool bVal) const { _showOption("but_shuffle", bVal); }

private:
    void onCreate() override;
    void _onRestart();
    void _onShuffle();
    void _showOption(const std::string& name, bool bVal) const;
};

/// The end of a mahjong board, won or lost. It adds re-deal, and reports to the achievements and the leaderboards.
class CEndPanel : public EndPanel {
public:
    static constexpr std::string_view PREFAB = "prefab/EndPanel";
    static void build(Object& panel);

    /// `iTime` is the seconds that the board took.
    void init(int iCoins, int iScore, bool bWin, float iTime);

private:
    void _onShuffle();
};
