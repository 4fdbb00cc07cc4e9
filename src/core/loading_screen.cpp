/*
 * Fades a full cover in before a change of scene and out after it. The cover is built clear and
 * inactive, so a caller must activate it before playAnimation, while completeAnimation switches it
 * off again.
 */
#include "core/loading_screen.h"

#include "core/ui.h"

namespace {
constexpr float FADE_TIME = 1;
}

void CLoadingScreen::build(Object& screen) {
    screen.setPosition({ui::CANVAS_CENTRE, depth::LOADING_SCREEN});
    screen.setRenderer(SpriteRenderer(world().loadSprite("sprites/bg_loading"), Color{}.withAlpha(0)));
    ui::takeAllTouches(screen);
    screen.add<CLoadingScreen>();
    screen.setActive(false);
}

void CLoadingScreen::playAnimation(Action cbCompleted) {
    _bStartUpdate = true;
    _fadeTo(1, std::move(cbCompleted));
}

void CLoadingScreen::completeAnimation(Action cbGone) {
    if (!_bStartUpdate)
        return;
    // The cover is switched off before cbGone runs, so the callback already finds the scene change
    // over.
    _fadeTo(0, {this, [this, cbGone = std::move(cbGone)] {
                    _onFinishAnimation();
                    cbGone();
                }});
}

void CLoadingScreen::_fadeTo(float iAlpha, Action cbCompleted) {
    // Only one fade may drive the alpha. The new one starts from the present value, so a fade-out
    // cut off at 0.4 turns back without a jump.
    tween(object()).stop();
    // A player who leaves a board under a notice finds the next scene behind it when it closes.
    tween(object())
        .value(object().renderer()->color().a, iAlpha, FADE_TIME, {this, &CLoadingScreen::_changeColor})
        .evenWhenCovered()
        .then(std::move(cbCompleted));
}

void CLoadingScreen::_changeColor(float i) {
    object().renderer()->setColor(object().renderer()->color().withAlpha(i));
}

void CLoadingScreen::_onFinishAnimation() {
    _bStartUpdate = false;
    object().setActive(false);
}
