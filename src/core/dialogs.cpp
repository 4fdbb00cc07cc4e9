#include "core/dialogs.h"

#include "core/lang.h"
#include "core/ui.h"
#include "core/widget.h"

void CConfirmPanel::build(Object& panel) {
    buildQuestion(panel);
    panel.add<CConfirmPanel>();
}

Object& CConfirmPanel::buildQuestion(Object& panel) {
    Object& sheet = buildFrame(panel);
    ui::label(sheet, "text_expl", {0, 0.2f}, {4.2f, 1.25f}, 27);
    ui::button(sheet, "but_negate", "ui/but_negate", {-0.8f, -0.94f}, 0.7f);
    ui::button(sheet, "but_confirm", "ui/but_confirm", {0.8f, -0.94f}, 0.7f);
    return sheet;
}

void CConfirmPanel::onCreate() {
    setTitleText(CLang::TEXT_TITLE_EXIT_FROM_GAME);
    setExplText(CLang::TEXT_MSG_EXIT_FROM_GAME);
    onRelease(_sheet().at("but_negate"), {this, &CConfirmPanel::_onNegate});
    onRelease(_sheet().at("but_confirm"), {this, &CConfirmPanel::_onConfirm});
}

void CConfirmPanel::_onConfirm() {
    exitScene();
    _oCbConfirm();
}

void CConfirmPanel::_onNegate() {
    exitScene();
    _oCbNegate();
}

void CMessageBox::build(Object& panel) {
    Object& sheet = buildFrame(panel);
    ui::picture(sheet, "icon", "ui/icon_video", {0, 0.4f}, 0.6f);
    ui::label(sheet, "text_expl", {0, -0.6f}, {4.2f, 1.2f}, 27);

    // The box itself takes the touches that the shade and the blocker would.
    panel.collider = {.area = {{}, ui::CANVAS_SIZE}, .blocksGestures = true};
    panel.at("blackscreen").collider.reset();
    panel.at("blockpanel").collider.reset();
    panel.add<CMessageBox>();
}

void CMessageBox::onCreate() {
    _text("text_title").text = CLang::TEXT_OOPS;
    setExplText(CLang::TEXT_VIDEO_NOT_READY);
}

void CMessageBox::startScene() {
    SlidingPanel::startScene();
    _block(true);
}

void CMessageBox::exitScene() {
    SlidingPanel::exitScene();
    _block(false);
}

void CMessageBox::onPointerDown() {
    if (_bClickEnabled)
        exitScene();
}
