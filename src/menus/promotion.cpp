/*
 * Slides a promotional badge in from the left and leads a press through a dialog to the app's
 * link. onStart sets the start and end places, so it has to run before enterAnim, whose tween ends
 * by starting the breathing.
 */
#include "menus/promotion.h"

#include "core/animations.h"
#include "core/kvn_utils.h"
#include "core/lang.h"
#include "core/screen_manager.h"
#include "core/sound_manager.h"
#include "core/ui.h"

void CPopupMessage::build(Object& badge) {
    // The touch area takes the picture's size, so the badge needs its renderer before build is
    // called.
    badge.collider = {Box::around({}, badge.renderer()->size())};
    badge.add<CPopupMessage>();
}

void CPopupMessage::onStart() {
    _pFinalPos = {screen_manager::s_iOffsetX + 1, screen_manager::s_iOffsetY + 1.4f, -0.01f};
    // Starts at the final height and depth, so the slide is purely horizontal.
    object().setPosition({-1.9f, _pFinalPos.y, _pFinalPos.z});
}

void CPopupMessage::enterAnim() {
    if (!std::exchange(_bEntered, true))
        tween(object()).moveTo(_pFinalPos, 1).delay(0.1f).ease(easeInCubic).then(this, &CPopupMessage::_onEnter);
}

void CPopupMessage::pulseAnimation() {
    animations::breathe(object(), object().scale());
}

void CPopupMessage::onButClick() {
    CSoundManager::play("press_button");
    auto& dialog = instantiate<CPromoPanel>();
    dialog.startScene();
    dialog.setConfirmBut({this, &CPopupMessage::onConfirm});
}

void CPopupMessage::onConfirm() const {
    devices().host.openLink(std::string(settings::PROMO_APP_LINK));
}

void CPromoPanel::build(Object& panel) {
    Object& sheet = buildQuestion(panel);
    ui::picture(sheet, "badge", "ui/promo_badge", {-1.62f, 0.2f});
    Object& words = sheet.at("text_expl");
    // Moves the words to the right, clear of the badge at x = -1.62.
    words.setPosition({0.62f, words.position().y, words.position().z});
    ui::textOf(sheet, "text_expl").setBox({320, 120});
    panel.add<CPromoPanel>();
}

void CPromoPanel::onCreate() {
    CConfirmPanel::onCreate();
    setTitleText(kvn_utils::toUpper(CLang::TEXT_CIAO));
    setExplText(kvn_utils::toUpper(CLang::TEXT_PROMO_ADS_CONFIRM));
}
