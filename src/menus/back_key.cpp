/*
 * Turns a press of the back key into one step: from the title to the quit dialog, from the mode
 * menu to the title, from other menus to the mode menu.
 */
#include "menus/back_key.h"

#include "core/dialogs.h"
#include "core/main.h"
#include "engine/world.h"

void CAndroidGUIController::update() {
    if (!world().input.backPressed() || (interceptor && interceptor()))
        return;
    CMain& root = *CMain::s_oMain;
    const int state = root.getState();
    if (!_bEnabled || root.isChangingScene() || state == settings::STATE_LOADING || state == settings::STATE_GAME)
        return;

    // Disarmed before acting, so a second press can't open another dialog or start another scene
    // change.
    _bEnabled = false;
    if (state == settings::STATE_MENU)
        _setExit();
    else if (state == settings::STATE_MENUMODE)
        root.gotoMenu();
    else
        root.gotoModeMenu();
}

void CAndroidGUIController::_setExit() {
    auto& dialog = instantiate<CConfirmPanel>();
    dialog.setConfirmBut({this, &CAndroidGUIController::_onConfirmExit});
    dialog.setNegateBut({this, &CAndroidGUIController::enable});
    dialog.startScene();
}

void CAndroidGUIController::_onConfirmExit() const {
    devices().host.quit();
}
