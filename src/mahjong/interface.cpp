/*
 * Adds the mahjong parts to the shared HUD: a hint button, a touch blocker that starts inactive
 * and a pop-up for lost points. Releasing the hint button asks the live game for a hint, and the
 * penalty is shown only if the game grants one. A gesture on the board also goes to the game,
 * which drops its selection.
 */
#include "mahjong/interface.h"

#include "core/screen_manager.h"
#include "core/ui.h"
#include "core/widget.h"
#include "mahjong/game.h"
#include "mahjong/panels.h"

void CInterface::build(Object& hud) {
    buildControls(hud, true);
    Object& blocker = hud.addChild("blockpanel", {ui::CANVAS_CENTRE, depth::BOARD_BLOCKER - depth::HUD});
    blocker.collider = {Box::around({}, ui::CANVAS_SIZE)};
    blocker.setActive(false);
    hud.add<CInterface>();
}

CInterface::CInterface() : Hud({CBonusScore::PREFAB, CConfigPanel::PREFAB}) {}

void CInterface::onStart() {
    Hud::onStart();
    s_oInterface = this;
    onRelease(object().at("hint_but"), {this, &CInterface::_onHint});
    screen_manager::anchorElement(object().at("hint_but"), Anchor::LowerRight);
}

void CInterface::_onHint() {
    // The score is read after onHintReleased() has returned true, and a score of 0 brings up no
    // penalty.
    if (CGame::s_oGame->onHintReleased() && CGame::s_oGame->getScore() > 0)
        instantiate<CBonusScore>(&object()).remove(settings::HINT_PENALTY, _pScorePos);
}

void CBonusScore::build(Object& popUp) {
    buildText(popUp);
    popUp.add<CBonusScore>();
}

void CBonusScore::remove(int iRemovedScore, Vec2 pStartPos) {
    _text().setColor({1, 0, 0});
    _text().setOutline(Color{1, 1, 0});
    // It starts on the score box at the top of the screen, so its words hang beside the box and low enough to be seen.
    Object& words = object().at("Text");
    words.setPosition(words.position() + Vec3(0.8f, -0.68f, 0));
    // The sign is flipped for display, so a removed score of 20 reads "-20".
    _riseAndFade(std::to_string(-iRemovedScore), {pStartPos, depth::POP_UP});
}

void CBoardController::_onGesture() {
    CGame::s_oGame->removeSelection();
}
