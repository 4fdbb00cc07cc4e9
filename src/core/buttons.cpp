/*
 * Gives picture and text buttons their looks and reactions. Enabling one always switches its
 * collider together with its appearance, so a button that looks disabled cannot be hit. Text
 * buttons restore their colours and place from what saveStartCondition stored, so that must run
 * before setText aligns to a side and before enable.
 */
#include "core/buttons.h"

#include "core/animations.h"
#include "core/kvn_utils.h"

void CGfxButton::enable(bool bVal) {
    _enableCollider(bVal);
    desaturate(!bVal);
}

void CGfxButton::changeSprite(std::string_view szPath) {
    // Both states get the new picture, so a later changeState shows no difference.
    object().renderer()->setSprite(_oButState0 = _oButState1 = world().loadSprite(szPath));
}

void CGfxButton::changeState(bool bVal) {
    object().renderer()->setSprite(bVal ? _oButState0 : _oButState1);
}

void CGfxButton::update() {
    if (!_bAnimPulse)
        return;
    _iTimeElaps += world().deltaTime() * 1000;
    // The pulse lasts 1.2 s, so it is over well before the next one starts.
    if (_iTimeElaps > 3000) {
        _iTimeElaps = 0;
        _pulse();
    }
}

void CGfxButton::_pulse() {
    // Growth is added to the resting scale rather than multiplied: a button at 1 goes to 1.1,
    // 1.05, 1.15 and back to 1.
    const auto grownBy = [this](float amount) { return Vec3(Vec2(_iScale) + amount, 1); };
    tween(object()).scaleTo(grownBy(0.1f), 0.2f);
    tween(object()).scaleTo(grownBy(0.05f), 0.2f).delay(0.2f);
    tween(object()).scaleTo(grownBy(0.15f), 0.2f).delay(0.4f);
    tween(object()).scaleTo(grownBy(0), 0.6f).delay(0.6f).ease(easeInCubic);
}

void CGfxButton::pulseAnimation() {
    animations::breathe(object(), _iScale);
}

void CToggle::changeState(bool bVal) {
    _bState = bVal;
    object().renderer()->setSprite(bVal ? _oButStateTrue : _oButStateFalse);
}

void CToggle::changeSprite(std::string_view szPath) {
    object().renderer()->setSprite(_oButStateTrue = _oButStateFalse = world().loadSprite(szPath));
}

void CToggle::enable(bool bVal) {
    object().renderer()->setMaterial(bVal ? Material::Default : Material::Saturation);
    _enableCollider(bVal);
}

void CTextButton::setText(std::string_view szText, std::string_view szAlign) {
    _text().setWords(kvn_utils::truncate(szText, _iCharacterLimit));
    // Measured after the words are set, so that the collider fits the truncated text.
    const Vec2 size = _text().layout()->size / settings::PIXELS_TO_UNITS;
    object().collider->area = Box::around({}, size);
    // Text 2 units wide moves 1 unit right for "left", which keeps its left edge at the start
    // position. Counting from _pStartPos stops repeated calls from adding up.
    const float shift = szAlign == "left" ? size.x / 2 : szAlign == "right" ? -size.x / 2 : 0;
    if (shift != 0)
        object().setPosition({_pStartPos.x + shift, object().position().y, object().position().z});
}

void CTextButton::saveStartCondition() {
    // Call it while the button is enabled and not yet shifted; otherwise the disabled colours or
    // the shifted place would be kept as the originals.
    _pStartPos = object().position();
    _oOriginalTextColor = _text().color();
    _oOriginalTextStrokeColor = _text().outline();
}

void CTextButton::enable(bool bVal) {
    _enableCollider(bVal);
    _text().setColor(bVal ? _oOriginalTextColor : Color{0.1f, 0.1f, 0.1f, 1});
    _text().setOutline(bVal ? _oOriginalTextStrokeColor : Color());
}

Text& CTextButton::_text() const {
    return *object().at("text_h2/Text").text();
}
