/*
 * Turns pointer events into a pressed look, a click and calls to listeners. An event has one
 * listener slot, so registering again replaces the earlier listener. On a release the look is
 * restored first, then `_onReleased` runs, then the listener.
 */
#include "core/widget.h"

#include "core/sound_manager.h"

void Widget::addEventListener(int iEvent, ActionWithParam cbCompleted, Params aParam) {
    // `at` throws on an event number outside 0 to 5.
    _aCbCompleted.at(static_cast<std::size_t>(iEvent)) = std::move(cbCompleted);
    if (!aParam.empty())
        _aParam = std::move(aParam);
}

void Widget::_raise(int iEvent) const {
    _aCbCompleted[static_cast<std::size_t>(iEvent)](_aParam);
}

void Widget::onPointerDown() {
    if (_bScale)
        _showPressed(true);
    _raise(settings::ON_MOUSE_DOWN);
    CSoundManager::play("press_button");
}

void Widget::onPointerUp() {
    if (_bScale)
        _showPressed(false);
    _onReleased();
    _raise(settings::ON_MOUSE_UP);
}

void Widget::onPointerExit() {
    // Raises no `ON_MOUSE_UP`, so sliding off the widget undoes the pressed look without counting
    // as a release.
    _showPressed(false);
}

/// Only the picture shrinks. A touch area that shrank with it would slip from under a finger near its edge.
void Widget::_showPressed(bool bVal) {
    object().setScale(_iScale * (bVal ? PRESS_SCALE : 1));
    Box& area = object().collider->area;
    // Dividing by 0.9 cancels the object's scale: an edge at 0.45 moves to 0.5 and lands at 0.45
    // again. The saved area also marks the pressed state, so a second press does not enlarge it
    // twice, and a release after an exit finds nothing left to restore.
    if (bVal && !_oRestArea)
        _oRestArea = std::exchange(area, {area.min / PRESS_SCALE, area.max / PRESS_SCALE});
    else if (!bVal && _oRestArea)
        area = *std::exchange(_oRestArea, std::nullopt);
}

void SpriteWidget::desaturate(bool bVal) const {
    object().renderer()->setMaterial(bVal ? Material::Saturation : Material::Default);
}

void SpriteWidget::onCreate() {
    // Presses and releases scale from this value, so a scale given to the object later is
    // overwritten by the next one.
    _iScale = object().scale();
}

void SpriteWidget::onPointerExit() {
    Widget::onPointerExit();
    _raise(settings::ON_MOUSE_OUT);
}

void onRelease(const Object& oWidget, Widget::ActionWithParam cbCompleted, Params aParam) {
    oWidget.get<Widget>()->addEventListener(settings::ON_MOUSE_UP, std::move(cbCompleted), std::move(aParam));
}
