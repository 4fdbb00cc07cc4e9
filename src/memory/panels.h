#pragma once

#include "ingame/end_panel.h"
#include "ingame/options_panel.h"

namespace Memory {

/// The memory options. The game is suspended from the panel's creation until it has slid away.
class CConfigPanel : public OptionsPanel {
public:
    static constexpr std::string_view PREFAB = "prefab/memory/ConfigPanel";
    static void build(Object& panel);

    void unload() override;

private:
    void onCreate() override;
};

/// The end of a memory game, which is never a loss.
class CEndPanel : public EndPanel {
public:
    static constexpr std::string_view PREFAB = "prefab/memory/EndPanel";
    static void build(Object& panel);

    void init(int iCoins, int iScore);
};

} // namespace Memory
