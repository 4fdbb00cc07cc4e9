/*
 * Takes a panel through opening and closing with tweens on the shade's alpha and the sheet's
 * height. `startScene` unblocks the sheet and slides it up; `exitScene` blocks it, slides it down
 * and ends in `unload`. `startScene` also clears the closing flag, so a panel that was only hidden
 * can open and close again.
 */
#include "core/sliding_panel.h"

#include "core/ui.h"

namespace {

constexpr float HIDDEN_Y = -2;
constexpr float SHOWN_Y = 3;
constexpr float SLIDE_TIME = 0.5f;

} // namespace

Object& SlidingPanel::buildFrame(Object& panel, std::string sheetName) {
    panel.setDepth(depth::PANEL);
    ui::shade(panel);
    // The sheet must be the second child, because `_sheet` takes it by index. The blocker follows
    // it, and so lies in front.
    Object& sheet = ui::sheet(panel, std::move(sheetName), "ui/panel", {ui::CANVAS_CENTRE.x, HIDDEN_Y});
    ui::takeAllTouches(ui::group(panel, "blockpanel", ui::CANVAS_CENTRE));
    return sheet;
}

void SlidingPanel::startScene() {
    _bClosing = false;
    _block(false);
    _fadeUpdate(0);
    tween(object()).value(0, ui::SHADE_ALPHA, SLIDE_TIME, {this, &SlidingPanel::_fadeUpdate});
    _sheet().setPosition({_sheet().position().x, HIDDEN_Y, _sheet().position().z});
    tween(_sheet()).moveYTo(SHOWN_Y, SLIDE_TIME).ease(easeInQuart).then(this, &SlidingPanel::_onOpened);
}

void SlidingPanel::exitScene() {
    // Reads and sets the flag in one step, so a repeated call cannot start a second slide that
    // would end in a second `unload`.
    if (std::exchange(_bClosing, true))
        return;
    _block(true);
    if (_bFadesShadeOut)
        tween(object()).value(ui::SHADE_ALPHA, 0, SLIDE_TIME, {this, &SlidingPanel::_fadeUpdate});
    tween(_sheet()).moveYTo(HIDDEN_Y, SLIDE_TIME).ease(easeInBack).then(this, &SlidingPanel::unload);
}

Text& SlidingPanel::_text(std::string_view label) const {
    return ui::textOf(_sheet(), label);
}

void SlidingPanel::_fadeUpdate(float iValue) const {
    object().at("blackscreen").renderer()->setColor({.a = iValue});
}
