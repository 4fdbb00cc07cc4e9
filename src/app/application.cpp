/*
 * Puts the game together: it registers the scenes and templates by name, joins the online services
 * to their managers and loads the title scene. Folders that do not know each other meet here
 * through callbacks, such as the banner query and the back key's interceptor. Most of these look
 * up their object when called, because it may not exist yet when they are set. The title scene
 * gets its root of managers first and its menu second.
 */
#include "app/application.h"

#include "core/dialogs.h"
#include "core/main.h"
#include "core/performance_meter.h"
#include "core/screen_manager.h"
#include "core/sound_manager.h"
#include "mahjong/game.h"
#include "mahjong/help_panel.h"
#include "mahjong/interface.h"
#include "mahjong/panels.h"
#include "memory/card.h"
#include "memory/game.h"
#include "memory/interface.h"
#include "memory/panels.h"
#include "menus/back_key.h"
#include "menus/level_menu.h"
#include "menus/mode_menu.h"
#include "menus/promotion.h"
#include "menus/shop_panel.h"
#include "menus/title_menu.h"
#include "ondevice/service_screen.h"
#include "services/achievements_manager.h"
#include "services/ad_video_manager.h"
#include "services/ads_manager.h"
#include "services/facebook_manager.h"
#include "services/game_state_manager.h"
#include "services/game_state_record.h"
#include "services/leaderboard_manager.h"
#include "services/login_manager.h"

namespace {

// Pairs each component's PREFAB name with its build function. A type listed here must offer both
// as static members.
template <class... Components>
BuilderTable templatesOf() {
    return {{std::string(Components::PREFAB), Components::build}...};
}

std::optional<screen_manager::Banner> shownBanner() {
    const CAdsManager* ads = CAdsManager::s_oAdsManager;
    // The query is installed before the title scene adds an ads manager, so having none is a
    // normal case and counts as no banner.
    if (!ads || !ads->isBannerVisible())
        return std::nullopt;
    return screen_manager::Banner{ads->getBannerHeight(), ads->getBannerPos() == AdsBannerPosition::Top};
}

} // namespace

OnDeviceServices::OnDeviceServices(KeyValueStore& account)
    : gameServices(account, CLeaderboardManager::boardOfLayout, GameStateRecord::newestStamp) {
    // Read at call time, since the ads manager is added only with the title scene; it must exist
    // before the height is asked for.
    advertising.bannerHeight = [] { return CAdsManager::s_oAdsManager->getBannerHeight(); };
}

Application::Application(const Devices& machine, const OnlineServices& services)
    : _services(services), _world(machine) {
    // Capturing this is sound because an Application can be neither copied nor moved, and the
    // world that keeps the function is its own member.
    const auto buildTitleScene = [this](Object& scene) {
        _buildRoot(scene.addChild("Main"));
        CMenu::build(scene.addChild("Menu"));
    };
    _world.scenes = {{"menu", buildTitleScene},
                     {"mode_menu", CModeMenu::buildScene},
                     {"levelselection", CLevelMenu::buildScene},
                     {"game", CGame::buildScene},
                     {"game_memory", Memory::CGame::buildScene}};
    _world.templates =
        templatesOf<CConfirmPanel, CMessageBox, CPromoPanel, CShopPanel, CHelpPanel, CTile, CBonusScore, CConfigPanel,
                    CEndPanel, Memory::CCard, Memory::CBonusScore, Memory::CConfigPanel, Memory::CEndPanel>();

    screen_manager::s_oBannerQuery = shownBanner;
    // This state is global and outlives an Application, so it is cleared for each new run, before
    // the first scene is loaded.
    gameStateManager::reset();
    CMenu::s_iMoreGamesCounter = 0;
    _world.loadScene("menu");
}

// The members are still whole while this body runs, and the step may reach the services, which is
// one reason they must outlive the object.
Application::~Application() {
    // A save from the very last frame has reached the device, but its online half is one answer behind.
    _world.step(0);
}

void Application::_buildRoot(Object& root) const {
    CMain& main = CMain::build(root);
    auto& backKey = root.add<CAndroidGUIController>();
    main.onSceneChangeEnded = {&backKey, &CAndroidGUIController::enable};
    main.onReturnToMenu = [] {
        debugLog("Menu (CMenu)");
        // The menu is built after this root, so it is looked up by name on each return; the name
        // must match the one given in buildTitleScene.
        world().root().at("Menu").get<CMenu>()->checkToShowMoreGames();
    };
    backKey.interceptor = ServiceScreen::closeFrontmost;

    // They start in this order, and the video manager needs the ads manager.
    root.add<CSoundManager>();
    root.add<CLoginManager>(_services.gameServices);
    root.add<CAdsManager>(_services.ads);
    root.add<CAdVideoManager>(_services.rewardNet);
    root.add<CFacebookManager>(_services.social);
    root.add<CLeaderboardManager>();
    root.add<CAchievementsManager>();
    // The warning counts as busy during the first visit to the menu, and while at least one
    // service screen is in the tree.
    root.add<CSaveWarning>().isBusy = [] {
        return CMenu::isOnFirstVisit() || !world().root().getInChildren<ServiceScreen>().empty();
    };

    if (settings::PERFORMANCE_OVERLAY)
        CPerformanceMeter::build(root.addChild("PerformanceMeter"));
}
