/*
 * Builds the HUD's boxes and buttons to suit the shape of the screen, then keeps their texts up to
 * date. `buildControls` makes the named objects, and `onStart` looks those names up to connect
 * buttons and pin controls to their corners, so a name has to change in both. The game pushes its
 * numbers in through the setters, while the exit and reset-view buttons act on the board in
 * `s_oCurrent`. Both clocks share one routine that rewrites a text only when the value it shows
 * changes.
 */
#include "ingame/hud.h"

#include "core/dialogs.h"
#include "core/kvn_utils.h"
#include "core/screen_manager.h"
#include "core/ui.h"
#include "core/widget.h"
#include "ingame/board_game.h"
#include "ingame/score_pop_up.h"

namespace {

/// How the HUD keeps off the tiles. A wide screen has room for a column on each side of every layout; on a narrow one
/// the layouts reach almost to the sides, and leave only a strip along the top and the very corners.
struct Arrangement {
    bool inColumns;
    float boxScale;
    float margin; ///< Units between the edge of the screen and a control, and between two controls.
    float buttonSize;
    float hintSize;
};

// A ratio of 1.78 gets full-size columns, 1.6 gets columns with smaller boxes, and 1.33 gets the
// strip along the top. The limits themselves fall to the narrower arrangement.
Arrangement arrangementFor(float screenRatio) {
    if (screenRatio > 1.75f)
        return {true, 1, 0.06f, 0.5f, 0.66f};
    if (screenRatio > 1.55f)
        return {true, 0.82f, 0.05f, 0.48f, 0.6f};
    return {false, 0.82f, 0.025f, 0.38f, 0.4f};
}

struct Readout {
    const char* name;
    std::string_view icon;
    bool isLong;
    const char* startText;
};

/// Makes a box with its left edge and its middle at `place`, and returns its size.
Vec2 buildReadout(Object& hud, const Readout& readout, Vec2 place, float scale) {
    const Vec2 size = Vec2(readout.isLong ? 1.24f : 0.84f, 0.36f) * scale;
    Object& box = ui::strip(hud, readout.name, readout.isLong ? "ui/hud_box" : "ui/hud_box_small",
                            place + Vec2(size.x / 2, 0), size);
    // Children are placed from the middle of the box. At scale 1 a long box runs from -0.62 to
    // 0.62, with its icon centred at -0.43 and its text area from -0.29 to 0.55, clear of the
    // icon.
    ui::picture(box, "icon", readout.icon, {0.19f * scale - size.x / 2, 0}, 0.27f * scale);
    Text& text = ui::addText(ui::group(box, "Text", {0.13f * scale, 0}), {size.x - 0.4f * scale, size.y}, 22 * scale);
    text.setWords(readout.startText);
    return size;
}

} // namespace

void Hud::buildControls(Object& hud, bool hasHint) {
    const auto [inColumns, boxScale, margin, buttonSize, hintSize] =
        arrangementFor(screen_manager::s_iDeviceScreenRatio);
    // 0.18 is half the height of an unscaled box, so the box's edge, not its middle, lies one
    // margin from the edge of the screen.
    const float boxInset = margin + 0.18f * boxScale;
    hud.setDepth(depth::HUD);

    Vec2 place(margin, settings::CANVAS_HEIGHT - boxInset);
    for (const Readout& readout :
         {Readout{"Score", "ui/icon_score", true, "0"}, Readout{"Bonus_Time", "ui/icon_bonus", false, "00"},
          Readout{"Couples", "ui/icon_pairs", false, "0"}}) {
        // The 0.04 is the gap to the next box. It is added to both width and height, since the
        // next line uses one or the other.
        const Vec2 step = buildReadout(hud, readout, place, boxScale) + 0.04f;
        place += inColumns ? Vec2(0, -step.y) : Vec2(step.x, 0);
    }
    buildReadout(hud, {"Time", "ui/icon_time", inColumns, "00:00"}, {margin, boxInset}, boxScale);

    const Vec2 corner = ui::CANVAS_SIZE - margin - buttonSize / 2;
    // Steps down in columns and left in a strip. Small buttons are spaced by the touch area rather
    // than by their own size, so that the areas of neighbours do not overlap.
    const Vec2 step =
        (inColumns ? Vec2(0, -1) : Vec2(-1, 0)) * std::max(buttonSize + margin, ui::SMALLEST_TOUCH_AREA + 0.005f);
    ui::button(hud, "but_exit", "ui/but_exit", corner, buttonSize);
    ui::button(hud, "but_config", "ui/but_config", corner + step, buttonSize);
    ui::audioToggle(hud, corner + 2.0f * step, buttonSize);

    if (hasHint)
        ui::button(hud, "hint_but", "ui/but_hint",
                   {settings::CANVAS_WIDTH - margin - hintSize / 2, margin + hintSize / 2}, hintSize);
    // Stands above the hint button where there is one. On the widest arrangement the hint ends at
    // 0.72 and this button begins at 0.84; without a hint it begins at 0.06.
    ui::button(hud, "but_pan", "ui/but_pan",
               {corner.x, (hasHint ? hintSize + 2 * margin : 0) + margin + buttonSize / 2}, buttonSize);
}

void Hud::onStart() {
    onRelease(object().at("but_exit"), {this, &Hud::_onExit});
    onRelease(object().at("but_config"), {this, &Hud::_onConfig});
    onRelease(object().at("but_pan"), {this, &Hud::_onResetPan});
    showPanBut(false);

    using enum Anchor;
    screen_manager::anchorChildren(object(), {{"but_exit", UpperRight},
                                              {"but_config", UpperRight},
                                              {"toggle_audio", UpperRight},
                                              {"but_pan", LowerRight},
                                              {"Score", UpperLeft},
                                              {"Bonus_Time", UpperLeft},
                                              {"Couples", UpperLeft},
                                              {"Time", LowerLeft}});
    // Read after the anchoring, which can move the box; an earlier reading could send pop-ups to
    // the place it had before.
    _pScorePos = object().at("Score").worldPosition();
}

void Hud::setScore(int iValue) {
    _text("Score").setWords(std::to_string(iValue));
    // A reset to 0 changes the text without a pulse.
    if (iValue < 1)
        return;
    Object& box = object().at("Score");
    tween(box).scaleTo(Vec3(1.1f), 0.08f).ease(easeOutQuint);
    // The delay equals the length of the growth, so the box shrinks only once it has reached full
    // size.
    tween(box).scaleTo(Vec3(1), 0.08f).delay(0.08f).ease(easeInQuint);
}

void Hud::refreshBonusTime(float iBonusTime) {
    // Rounds up, so 0.3 s still shows as 1 and zero appears only when the bonus is gone.
    _showClock(_bonusTime, std::ceil(iBonusTime), kvn_utils::formatTime2);
}

void Hud::refreshTime(float iTime) {
    // Rounds down before scaling: 61.7 becomes 61000, and the text stays as it is until the next
    // whole number.
    _showClock(_time, std::floor(iTime) * 1000, kvn_utils::formatTime);
}

void Hud::showBonusScore(int iBonus, Vec2 pBonusScorePos) {
    world().instantiate(_templates.popUp, &object()).get<ScorePopUp>()->add(iBonus, pBonusScorePos, _pScorePos);
}

void Hud::showPanBut(bool bVal) {
    object().at("but_pan").setActive(bVal);
}

Text& Hud::_text(std::string_view box) const {
    return ui::textOf(object(), box);
}

void Hud::_showClock(Clock& clock, float value, std::string (*format)(float)) {
    // The box is looked up on first use and again if it has gone. Forgetting the shown value makes
    // the new text get written even when the number is the same.
    if (!clock.box) {
        clock.box = &object().at(clock.path).at("Text");
        clock.shown.reset();
    }
    // Stores the new value and compares the old one. An empty optional differs from every number,
    // so the first call after a lookup writes the text.
    if (std::exchange(clock.shown, value) != value)
        clock.box->text()->setWords(format(value));
}

void Hud::_onExit() {
    auto& dialog = instantiate<CConfirmPanel>();
    // Leaving waits for the player's confirmation; opening the dialog does not itself end the
    // game.
    dialog.setConfirmBut({BoardGame::s_oCurrent.get(), &BoardGame::onExit});
    dialog.startScene();
}

void Hud::_onConfig() const {
    world().instantiate(_templates.options).get<SlidingPanel>()->startScene();
}

void Hud::_onResetPan() {
    BoardGame::s_oCurrent->fitBoard();
    showPanBut(false);
}
