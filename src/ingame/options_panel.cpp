/*
 * Builds the switches for pan and sound and runs the pan switch. Its state lives in
 * `CMain::s_bPanActive`, outside the panel, so `onCreate` has to draw the button from it, and a
 * board reads the same flag when it starts. A toggle changes the flag first, then the button and
 * the current board, which both follow it.
 */
#include "ingame/options_panel.h"

#include "core/buttons.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/ui.h"
#include "ingame/board_game.h"

namespace {

constexpr CLang::Translations ZOOM{"ZOOM AND PAN",     "ZOOM E SPOSTAMENTO",  "ZOOM ET DÉPLACEMENT", "ZOOM Y ARRASTRE",
                                   "ZOOM E MOVIMENTO", "ZOOMEN UND SCHIEBEN", "ZOOMEN EN SCHUIVEN"};
constexpr CLang::Translations SOUND{"SOUND", "AUDIO", "SON", "SONIDO", "SOM", "TON", "GELUID"};

constexpr float ROW_Y = -0.08f;
constexpr float HALF_STEP = 0.56f;
constexpr float BUTTON_SIZE = 0.78f;

} // namespace

Object& OptionsPanel::buildSwitches(Object& panel, float switchesX) {
    Object& sheet = buildFrame(panel);
    ui::textOf(sheet, "text_title").setWords(CLang::TEXT_OPTIONS);
    ui::closeButton(sheet);
    // The two switches lie 1.12 apart between centres: with `switchesX` at 0 they stand at -0.56
    // and 0.56, which leaves 0.34 between buttons 0.78 wide.
    buildOption(sheet, "toggle_pan", "ui/but_move", switchesX - HALF_STEP, CLang::translate(ZOOM));
    const Vec2 audio(switchesX + HALF_STEP, ROW_Y);
    ui::audioToggle(sheet, audio, BUTTON_SIZE);
    ui::caption(sheet, "toggle_audio_text", audio).setWords(CLang::translate(SOUND));
    return sheet;
}

void OptionsPanel::buildOption(Object& sheet, const std::string& name, std::string_view sprite, float x,
                               std::string caption) {
    ui::button(sheet, name, sprite, {x, ROW_Y}, BUTTON_SIZE);
    // The caption takes the button's name plus "_text", so names within a sheet have to differ.
    ui::caption(sheet, name + "_text", {x, ROW_Y}).setWords(std::move(caption));
}

void OptionsPanel::onCreate() {
    onRelease(_sheet().at("but_exit"), {this, &OptionsPanel::exitScene});
    onRelease(_sheet().at("toggle_pan"), {this, &OptionsPanel::_onPanToggle});
    _showPanState();
}

void OptionsPanel::_onPanToggle() const {
    CMain::s_bPanActive = !CMain::s_bPanActive;
    _showPanState();
    BoardGame::s_oCurrent->enablePinchAndPan(CMain::s_bPanActive);
}

void OptionsPanel::_showPanState() const {
    // Grey means off, hence the negation.
    _sheet().at("toggle_pan").get<CGfxButton>()->desaturate(!CMain::s_bPanActive);
}
