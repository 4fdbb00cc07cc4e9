#include "core/widget.h"

#include "core/sound_manager.h"

void Widget::addEventListener(int iEvent, ActionWithParam cbCompleted, Params aParam) {
    _aCbCompleted.at(static_cast<std::size_t>(iEvent)) = std::move(cbCompleted);
    if (!aParam.empty())
        _aParam = std::move(aParam);
}

void Widget::_raise(int iEvent) const {
    _aCbCompleted[static_cast<std::size_t>(iEvent)](_aParam);
}

void Widget::onPointerDown() {
    if (_bScale)
        object().scale = _iScale * PRESS_SCALE;
    _raise(settings::ON_MOUSE_DOWN);
    CSoundManager::play("press_button");
}

void Widget::onPointerUp() {
    if (_bScale)
        object().scale = _iScale;
    _onReleased();
    _raise(settings::ON_MOUSE_UP);
}

void Widget::onPointerExit() {
    object().scale = _iScale;
}

void SpriteWidget::desaturate(bool bVal) const {
    object().renderer->material = bVal ? Material::Saturation : Material::Default;
}

void SpriteWidget::onCreate() {
    _iScale = object().scale;
}

void SpriteWidget::onPointerExit() {
    Widget::onPointerExit();
    _raise(settings::ON_MOUSE_OUT);
}

void onRelease(const Object& oWidget, Widget::ActionWithParam cbCompleted, Params aParam) {
    oWidget.get<Widget>()->addEventListener(settings::ON_MOUSE_UP, std::move(cbCompleted), std::move(aParam));
}
