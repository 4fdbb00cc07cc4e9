#pragma once

#include "ingame/hud.h"
#include "ingame/score_pop_up.h"
#include "ingame/zoom_and_pan.h"

namespace Memory {

/// The memory HUD. It counts the pairs found, and shows the seconds that each one adds.
class CInterface : public Hud {
public:
    static inline Handle<CInterface> s_oInterface;
    static void build(Object& hud);

    CInterface();

    void setCoupleNum(int iValue) { _text("Couples").setWords(std::to_string(iValue)); }
    void addTime(int iBonus);

private:
    void onStart() override;
};

/// The memory pop-up, which can also show added seconds.
class CBonusScore : public ScorePopUp {
public:
    static constexpr std::string_view PREFAB = "prefab/memory/bonus_score";
    static void build(Object& popUp);

    using ScorePopUp::add;
    void add(int iAddedScore, Vec2 pStartPos);
};

class CBoardController : public ZoomAndPan {
    void _onGesture() override { CInterface::s_oInterface->showPanBut(true); }
};

} // namespace Memory
