/*
 * Runs the title menu's options: it steps through the languages and starts the two sign-ins.
 * onCreate connects the buttons and then calls both refresh methods, which later run again after a
 * language change or a service's answer. A sign-in blocks the panel first, and _onServiceAnswered
 * lifts the block, so each way through a request has to end there while the panel exists.
 */
#include "menus/menu_config_panel.h"

#include "core/buttons.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/ui.h"
#include "services/achievements_manager.h"
#include "services/facebook_manager.h"
#include "services/game_state_manager.h"
#include "services/login_manager.h"

namespace {

// The words are held by reference, so _refreshLang picks up the text of the language then in force
// from an unchanged table.
struct ServiceButton {
    const char* name;
    std::string_view sprite;
    const char* label;
    const std::string& words;
};

constexpr ServiceButton SERVICE_BUTTONS[] = {
    {"but_login", "ui/but_login", "login_text", CLang::TEXT_LOGIN},
    {"but_facebook", "ui/but_social", "social_text", CLang::TEXT_SOCIAL},
    {"but_leaderboard", "ui/but_leaderboard", "leaderboard_text", CLang::TEXT_LEADERBOARD},
    {"but_achievements", "ui/but_achievements", "achievements_text", CLang::TEXT_ACHIEVEMENTS}};

} // namespace

void CMenuConfigPanel::build(Object& panel) {
    Object& sheet = buildFrame(panel);
    ui::closeButton(sheet);

    Object& language = ui::group(sheet, "Language_box", {0, 0.48f});
    ui::button(language, "arrow_l", "ui/arrow_left", {-0.85f, 0});
    ui::picture(language, "language_icon", "lang/but_english");
    ui::button(language, "arrow_r", "ui/arrow_right", {0.85f, 0});

    // Four buttons 1.12 apart, centred on the sheet: x = -1.68, -0.56, 0.56 and 1.68.
    for (Vec2 place(-1.68f, -0.42f); const ServiceButton& service : SERVICE_BUTTONS) {
        ui::button(sheet, service.name, service.sprite, place, 0.72f);
        ui::caption(sheet, service.label, place);
        place.x += 1.12f;
    }
    panel.add<CMenuConfigPanel>();
    panel.setActive(false);
}

void CMenuConfigPanel::onCreate() {
    const Object& sheet = _sheet();
    onRelease(sheet.at("but_exit"), {this, &CMenuConfigPanel::exitScene});
    onRelease(sheet.at("Language_box/arrow_l"), {this, [this] { _onChangeLang(-1); }});
    onRelease(sheet.at("Language_box/arrow_r"), {this, [this] { _onChangeLang(+1); }});
    onRelease(sheet.at("but_login"), {this, &CMenuConfigPanel::_onLogin});
    onRelease(sheet.at("but_facebook"), {this, &CMenuConfigPanel::_onFacebook});
    onRelease(sheet.at("but_leaderboard"), [] { gameServices().showLeaderboards(); });
    onRelease(sheet.at("but_achievements"), [] { CAchievementsManager::s_oAchievementsManager->showAchievements(); });
    _refreshLang();
    _refreshServices();
}

void CMenuConfigPanel::_onChangeLang(int iStep) {
    const int count = CLang::s_aLanguages.size();
    // Adding count before the remainder keeps the index from going negative. With seven languages,
    // a step back from index 0 gives (0 - 1 + 7) % 7 = 6, and a step on from 6 gives 0.
    CLang::setLanguage(CLang::s_aLanguages[(static_cast<int>(CLang::languageIndex()) + iStep + count) % count]);
    _refreshLang();
}

// Reads the current language from CMain and CLang, so it has to come after setLanguage.
void CMenuConfigPanel::_refreshLang() const {
    _sheet()
        .at("Language_box/language_icon")
        .renderer()
        ->setSprite(world().loadSprite("sprites/lang/but_" + CMain::s_szLang));
    _text("text_title").setWords(CLang::TEXT_OPTIONS);
    for (const ServiceButton& service : SERVICE_BUTTONS)
        _text(service.label).setWords(service.words);
}

void CMenuConfigPanel::_onLogin() {
    // Blocked before the request goes out: if the answer came at once, blocking afterwards would
    // leave the panel locked.
    _block(true);
    CLoginManager::s_oLoginManager->access(
        [panel = Handle(this)](bool success) { _onFinishLoginAccess(panel, success); });
}

void CMenuConfigPanel::_onFinishLoginAccess(CMenuConfigPanel* panel, bool success) {
    // The welcome achievement and the game state belong to the player, not the panel, so they are
    // handled even when the panel has gone.
    if (success) {
        CAchievementsManager::s_oAchievementsManager->checkAchievements(settings::ACHIEVEMENTS_ID_WELCOME);
        gameStateManager::initData();
    }
    // A failed sign-in comes here too; otherwise the panel would stay blocked.
    if (panel)
        panel->_onServiceAnswered();
}

void CMenuConfigPanel::_onFacebook() {
    // Returns before blocking, because without a request no answer would come to lift the block.
    if (CFacebookManager::s_oFacebookManager->isLoggedIn())
        return;
    _block(true);
    CFacebookManager::s_oFacebookManager->accessWithFacebook({this, &CMenuConfigPanel::_onServiceAnswered});
}

void CMenuConfigPanel::_refreshServices() const {
    const auto enable = [this](std::string_view name, bool bVal) { _sheet().at(name).get<CGfxButton>()->enable(bVal); };
    // The login button is the reverse of the leaderboard and achievements buttons: signed in, it
    // is off and they are on.
    const bool isSignedIn = gameServices().isSignedIn();
    enable("but_login", !isSignedIn);
    enable("but_facebook", !CFacebookManager::s_oFacebookManager->isLoggedIn());
    enable("but_leaderboard", isSignedIn);
    enable("but_achievements", isSignedIn);
}

void CMenuConfigPanel::_onServiceAnswered() const {
    // The buttons get their new state before touches are let through again.
    _refreshServices();
    _block(false);
}
