/*
 * Animates floating numbers above the board by chaining tweens on the pop-up's own object. `add`
 * carries points to a target and hands them to the current board on arrival, while `_riseAndFade`
 * only shows words and leaves the score at 0, so it counts for nothing among the points in flight.
 */
#include "ingame/score_pop_up.h"

#include "core/ui.h"
#include "ingame/board_game.h"

void ScorePopUp::buildText(Object& popUp) {
    // The words are in front of the HUD also where the pop-up itself stands at the depth of the board.
    ui::addText(popUp.addChild("Text", {0, 0, depth::POP_UP}), {2, 1}, 32);
}

void ScorePopUp::add(int iScore, Vec2 pStartPos, Vec2 pFinalPos) {
    _iScore = iScore;
    _text().setWords(std::to_string(iScore));
    _rise({pStartPos, depth::POP_UP}, 0.5f);
    // The rise takes 0.5 s and this waits 0.8 s, so the moves do not overlap and the number rests
    // for 0.3 s.
    tween(object())
        .moveToWorld({pFinalPos, depth::POP_UP}, 1)
        .delay(0.8f)
        .ease(easeInCubic)
        .then(this, &ScorePopUp::_endBonusScoreAnim);
}

Text& ScorePopUp::_text() const {
    return *object().at("Text").text();
}

void ScorePopUp::_riseAndFade(std::string szText, Vec3 pStartPos) {
    _text().setWords(std::move(szText));
    _rise(pStartPos, 0.3f);
    tween(object()).value(1, 0, 1, {this, &ScorePopUp::_fadeUpdate}).delay(0.5f).then(this, &ScorePopUp::_unload);
}

void ScorePopUp::_rise(Vec3 pStartPos, float iHeight) {
    object().setWorldPosition(pStartPos);
    tween(object()).moveToWorld(pStartPos + Vec3(0, iHeight, 0), 0.5f).ease(easeOutCubic);
}

void ScorePopUp::_endBonusScoreAnim() {
    // The points are handed over before the pop-up goes, as it is the only holder of them.
    BoardGame::s_oCurrent->setScore(_iScore);
    _unload();
}

void ScorePopUp::_fadeUpdate(float iValue) const {
    _text().setColor(_text().color().withAlpha(iValue));
}
