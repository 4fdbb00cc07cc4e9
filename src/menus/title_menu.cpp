/*
 * Builds the title screen and starts a sign-in on each visit. On the first visit of a run a splash
 * plays while the controls are hidden, and a failed sign-in, a finished synchronisation or a timer
 * brings them back through _becomeUsable. Two static flags keep these paths apart:
 * CMain::s_bFirstTimePlay says that the screen still waits for an answer or the timer, and
 * s_bAwaitsFirstSignIn that the first answer is still due. Answers can outlive the menu, so they
 * reach it through a handle or look it up again.
 */
#include "menus/title_menu.h"

#include "core/dialogs.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/screen_manager.h"
#include "core/sound_manager.h"
#include "core/ui.h"
#include "core/widget.h"
#include "menus/credits_panel.h"
#include "menus/menu_config_panel.h"
#include "menus/menu_parts.h"
#include "menus/promotion.h"
#include "menus/shop_panel.h"
#include "services/achievements_manager.h"
#include "services/game_state_manager.h"
#include "services/log_words.h"
#include "services/login_manager.h"
#include "services/user_info_form.h"

namespace {

/// Seconds after which the first visit stops waiting for the sign-in. An answer that comes later still counts.
constexpr float SIGN_IN_PATIENCE = 2.5f;
// Seconds that the fade-in lasts. The fade-out and the music both start when it ends, so a change
// here moves them too.
constexpr float SPLASH_TIME = 3;

} // namespace

// The names given here tie the children to the rest of the class: onStart, _enableButton and
// _openPanel look them up by string, so a rename must be made there as well.
void CMenu::build(Object& menu) {
    using menu_parts::fromUpperLeft, menu_parts::fromUpperRight;
    ui::background(menu, "bg_menu");
    // The splash lies behind the logo and the controls: the landscape dawns, and the player need not wait for it.
    ui::picture(menu, "splashscreen", "bg_splash", ui::CANVAS_CENTRE).setActive(false);
    ui::picture(menu, "logo", "logo", {4, 3.62f});
    ui::picture(menu, "preloader_anim", "ui/preloader", {4, 2.1f}).setActive(false);

    ui::button(menu, "but_play", "ui/but_play", {4, 0.9f});
    ui::button(menu, "credits_icon", "ui/but_credits", fromUpperLeft(0));
    ui::button(menu, "moregames_icon", "ui/but_moregames", fromUpperLeft(1));
    ui::button(menu, "config_icon", "ui/but_config", fromUpperRight(0));
    ui::audioToggle(menu, fromUpperRight(1));
    ui::button(menu, "cart_icon", "ui/but_cart", fromUpperRight(2));

    CPopupMessage::build(ui::picture(menu, "promoads", "ui/promo_badge"));
    CCreditsPanel::build(menu.addChild("CreditsPanel"));
    CMenuConfigPanel::build(menu.addChild("MenuConfigPanel"));
    // Added after the children, which onStart looks up by name.
    menu.add<CMenu>();
}

void CMenu::onStart() {
    onRelease(object().at("config_icon"), {this, &CMenu::_onButConfigRelease});
    onRelease(object().at("cart_icon"), {this, &CMenu::_onButCartRelease});
    onRelease(object().at("but_play"), {this, &CMenu::_onButPlayRelease});
    onRelease(object().at("moregames_icon"), {this, &CMenu::_onMoreGames});
    onRelease(object().at("credits_icon"), {this, &CMenu::_onCredits});

    using enum Anchor;
    screen_manager::anchorChildren(object(), {{"config_icon", UpperRight},
                                              {"cart_icon", UpperRight},
                                              {"toggle_audio", UpperRight},
                                              {"but_play", LowerCenter},
                                              {"moregames_icon", UpperLeft},
                                              {"credits_icon", UpperLeft}});
    menu_parts::lowerBackground(object());

    if (CMain::s_bFirstTimePlay) {
        s_bAwaitsFirstSignIn = true;
        _showSplash();
        // Comes before _signIn, because the answer is what shows the controls again; in the other
        // order, a quick answer could be undone here.
        _enableButton(false);
    }
    _signIn();
}

bool CMenu::isOnFirstVisit() {
    const CMenu* menu = _shown();
    // The flag falls when the wait ends, after 2.5 seconds if the timer ends it, while the splash
    // stays active until 5. The second test covers that gap. With no title menu on show, the flag
    // alone decides.
    return CMain::s_bFirstTimePlay || (menu && menu->object().at("splashscreen").isActiveInTree());
}

void CMenu::checkToShowMoreGames() {
    // The counter starts at 0, so the first call takes it to -1 and goes on. From 10, nine calls
    // bring it down to 1 and return here, and the tenth reaches 0.
    if (--s_iMoreGamesCounter > 0)
        return;
    s_iMoreGamesCounter = 10;
    object().at("promoads").get<CPopupMessage>()->onButClick();
}

// The splash

void CMenu::_showSplash() {
    Object& splash = object().at("splashscreen");
    splash.setActive(true);
    tween(splash).fadeTo(1, SPLASH_TIME).ease(linear);
    // Runs alongside the first tween, held back by its delay: the splash is opaque at 3 seconds
    // and clear at 5, when _onEndFade switches it off.
    tween(splash).fadeTo(0, 2).delay(SPLASH_TIME).ease(linear).then(this, &CMenu::_onEndFade);
    // The root object keeps this time, so that the music also starts for a player who has left the title by then.
    tween(CMain::s_oMain->object()).wait(SPLASH_TIME).then(&CMenu::_onStartFade);
    object().at("preloader_anim").setActive(true);
    _rotatePreloaderAnim();
}

// Turns the picture by half a turn in one second after a pause of one second. The completion
// callback is this same method, so the spin has no end of its own, and each round starts from the
// angle the last one reached.
void CMenu::_rotatePreloaderAnim() {
    Object& preloader = object().at("preloader_anim");
    tween(preloader)
        .rotateTo(preloader.angle() - 180, 1)
        .delay(1)
        .ease(easeOutCubic)
        .then(this, &CMenu::_rotatePreloaderAnim);
}

void CMenu::_onStartFade() {
    CSoundManager::play("soundtrack");
}

void CMenu::_onEndFade() const {
    object().at("splashscreen").setActive(false);
}

// Signing in

void CMenu::_signIn() {
    // The handle reads as null if the menu is destroyed before the answer comes. The signed-in
    // state is read before the login starts, because afterwards it no longer tells whether this
    // login changed it.
    CLoginManager::s_oLoginManager->access([menu = Handle(this), bWasSignedIn = gameServices().isSignedIn()](
                                               bool success) { _onFinishLoginAccess(menu, bWasSignedIn, success); });
    if (CMain::s_bFirstTimePlay)
        world().after(SIGN_IN_PATIENCE, {this, &CMenu::_onLosePatience});
}

void CMenu::_onLosePatience() {
    // A cleared flag means that an answer came first, and the timer has nothing left to do.
    // s_bAwaitsFirstSignIn is not touched here, so a late answer is still known as the first.
    if (!std::exchange(CMain::s_bFirstTimePlay, false))
        return;
    _becomeUsable();
    object().at("promoads").get<CPopupMessage>()->enterAnim();
}

void CMenu::_onFinishLoginAccess(CMenu* menu, bool bWasSignedIn, bool success) {
    debugLog("OnFinishLoginAccess:{}", trueOrFalse(success));
    // The first answer of the run takes the first visit's path, however late it comes and wherever the player is.
    const bool isFirstAnswer = std::exchange(s_bAwaitsFirstSignIn, false);
    // With no menu the exchange is skipped, and the flag stays set for the next title menu.
    const bool isFirstVisit = menu && std::exchange(CMain::s_bFirstTimePlay, false);
    // After a first success the controls wait for _onFinishInitState; the flag is already cleared,
    // so the timer will not show them. Later answers load the state only if the player was signed
    // out before or it is not synchronised yet.
    if (success) {
        if (isFirstAnswer)
            gameStateManager::initData(&CMenu::_onFinishInitState);
        else if (!bWasSignedIn || !gameStateManager::isSynchronised())
            gameStateManager::initData();
        CAchievementsManager::s_oAchievementsManager->checkAchievements(settings::ACHIEVEMENTS_ID_WELCOME);
    } else if (isFirstVisit) {
        menu->_becomeUsable();
    }
    if (menu)
        menu->object().at("promoads").get<CPopupMessage>()->enterAnim();
}

void CMenu::_onFinishInitState() {
    debugLog("INIT FINISH:{}", CMain::s_iCoins);
    // Looked up afresh, since the player may have left the title while the state was loading.
    CMenu* menu = _shown();
    if (menu)
        menu->_becomeUsable();
    // A player who has signed out meanwhile is no longer an account that has logged in.
    if (!gameServices().isSignedIn())
        return;
    // Kept only where a menu exists to poll it; otherwise the pointer is dropped on return and the
    // result is not logged.
    std::shared_ptr<const WebRequest> post = _getUserInfo();
    if (menu)
        menu->_oUserInfoPost = std::move(post);
}

CMenu* CMenu::_shown() {
    Object* menu = world().sceneName() == "menu" ? world().root().find("Menu") : nullptr;
    return menu ? menu->get<CMenu>() : nullptr;
}

void CMenu::_becomeUsable() {
    object().at("preloader_anim").setActive(false);
    _enableButton(true);
    if (!CMain::s_oMain->isChangingScene())
        CMain::s_oMain->setState(settings::STATE_MENU);
}

void CMenu::_enableButton(bool bVar) const {
    for (const char* name : {"but_play", "toggle_audio", "config_icon", "cart_icon", "credits_icon", "moregames_icon"})
        object().at(name).setActive(bVar);
}

std::shared_ptr<const WebRequest> CMenu::_getUserInfo() {
    const UserInfoForm form{gameServices().email()};
    debugLog("Local user's email is {}\nIP:", form.email);
    return form.post();
}

void CMenu::WaitForRequest() {
    if (!_oUserInfoPost || !_oUserInfoPost->isDone)
        return;
    // Moving the pointer out empties the member, so the result is logged once and later frames
    // return at the check above.
    if (const auto post = std::move(_oUserInfoPost); post->error)
        debugLog("WWW Error: {}", *post->error);
    else
        debugLog("WWW Ok!: {}", post->text);
}

// The controls

void CMenu::_onButCartRelease() const {
    instantiate<CShopPanel>().startScene();
}

void CMenu::_onButPlayRelease() const {
    CMain::s_oMain->gotoModeMenu();
}

void CMenu::_onMoreGames() {
    auto& dialog = instantiate<CConfirmPanel>();
    dialog.setConfirmBut({this, &CMenu::_onMoreGamesConfirm});
    dialog.setTitleText(CLang::TEXT_MORE_GAMES);
    dialog.setExplText(CLang::TEXT_MORE_GAMES_EXPL);
    dialog.startScene();
}

void CMenu::_onMoreGamesConfirm() const {
    devices().host.openLink(std::string(settings::MORE_GAMES_LINK));
}

void CMenu::_openPanel(std::string_view name) const {
    Object& panel = object().at(name);
    panel.setActive(true);
    // Found by the base class, so one method serves both panels; it relies on each of them
    // deriving from SlidingPanel.
    panel.get<SlidingPanel>()->startScene();
}
