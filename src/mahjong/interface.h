#pragma once

#include "ingame/hud.h"
#include "ingame/score_pop_up.h"
#include "ingame/zoom_and_pan.h"

/// The mahjong HUD. It adds the hint button, and the blocker that keeps touches off the board while a pair leaves.
class CInterface : public Hud {
public:
    static inline Handle<CInterface> s_oInterface;
    static void build(Object& hud);

    CInterface();

    /// The number of free pairs.
    void setHintNum(int iValue) { _text("Couples").setWords(std::to_string(iValue)); }
    void showBlock() { object().at("blockpanel").setActive(true); }
    void hideBlock() { object().at("blockpanel").setActive(false); }

private:
    void onStart() override;
    void _onHint();
};

/// The mahjong pop-up, which can also show a penalty.
class CBonusScore : public ScorePopUp {
public:
    static constexpr std::string_view PREFAB = "prefab/bonus_score";
    static void build(Object& popUp);

    void remove(int iRemovedScore, Vec2 pStartPos);
};

/// Zoom and pan of the mahjong board. A gesture drops the selection that its first touch may have made.
class CBoardController : public ZoomAndPan {
    void _onGesture() override;
};
