/*
 * Lays out the pages of level cards, then binds them to their layouts and handles turning,
 * unlocking and starting a game. buildScene creates every page from levelPages() with blank cards;
 * onStart walks the same table again to fill them, so both passes depend on its order. _iCurPage
 * picks the one visible page, and update keeps the coins and that page's lock in step with CMain.
 * A purchase goes from the lock's button through _onLockPanel to a dialog, or to the shop if coins
 * are short.
 */
#include "menus/level_menu.h"

#include "core/dialogs.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/screen_manager.h"
#include "core/ui.h"
#include "mahjong/game.h"
#include "mahjong/help_panel.h"
#include "menus/layout_button.h"
#include "menus/menu_parts.h"
#include "menus/shop_panel.h"
#include "services/wallet.h"

namespace {

constexpr float GAP = 0.06f;
constexpr Vec2 PITCH = CLayoutButton::SIZE + GAP;
constexpr float LARGEST_PAGE_SCALE = 1.3f;
constexpr int COMING_SOON_ROWS = 3;
// Three small rows are as high as two full ones: 3 * 2/3 = 2. The coming-soon block therefore
// lines up with the cards beside it.
constexpr float COMING_SOON_SCALE = 2.0f / COMING_SOON_ROWS;

/// What this screen leaves for a page between the titles, the arrows and the wallet.
Box roomForPages() {
    // The screen offsets are cut from both corners, while the banner raises just the lower edge.
    // An extra-wide screen gains 0.34 in height, because onStart hides the title there.
    const Vec2 cut(screen_manager::s_iOffsetX, screen_manager::s_iOffsetY);
    const Vec2 lowerLeft(0.62f, 0.44f + screen_manager::bannerHeight());
    const Vec2 upperRight(0.62f, screen_manager::isExtraWide() ? 0.52f : 0.86f);
    return {cut + lowerLeft, ui::CANVAS_SIZE - cut - upperRight};
}

/// Takes the touches meant for the page's cards, and dims each of them.
void buildLock(Object& page, Vec2 size, int price) {
    const std::vector<CLayoutButton*> cards = page.getInChildren<CLayoutButton>();
    Object& lock = ui::group(page, "lock_menu");
    lock.collider = {Box::around({}, size)};
    for (const CLayoutButton* card : cards)
        ui::picture(lock, "veil", "ui/card", card->object().position()).renderer()->setColor({0, 0, 0, 0.55f});

    ui::picture(lock, "sheet", "ui/panel_small", {}, 2.5f);
    ui::picture(lock, "lock", "ui/lock", {0, 0.47f}, 0.62f);
    ui::textOf(ui::coinBox(lock, "coin", {0, -0.09f}), "text_coin").setWords(std::to_string(price));
    ui::button(lock, "but_buy", "ui/but_buy", {0, -0.56f});
}

/// Two centred rows of cards, with the smaller coming-soon cards at their right, scaled to fill the room.
void buildPage(Object& container, const LevelPage& page, Vec2 room) {
    const int count = static_cast<int>(page.entries.size());
    // Rounded up, so an odd card goes to the upper row: seven entries give four columns, with four
    // cards above and three below.
    const int columns = (count + 1) / 2;
    // comingSoon has to be zero or a multiple of three: 6 gives two columns. With zero, the loop
    // that divides by soonColumns doesn't run.
    const int soonColumns = page.comingSoon / COMING_SOON_ROWS;
    const Vec2 soonPitch = PITCH * COMING_SOON_SCALE;
    const float soonWidth = static_cast<float>(soonColumns) * soonPitch.x;
    // For six entries and six coming-soon cards: 3 * 1.56 + 2 * 1.04 = 6.76 wide and 2 * 1.46 =
    // 2.92 high, before scaling.
    const Vec2 size = PITCH * Vec2(columns, 2) + Vec2(soonWidth, 0);

    Object& object = ui::group(container, page.objectName);
    // One factor for both axes keeps the cards' shape; the tighter side decides, and the limit
    // stops a small page from growing too large.
    object.setScale(Vec3(std::min({room.x / size.x, room.y / size.y, LARGEST_PAGE_SCALE})));
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        // Each row is centred by its own number of cards. With seven entries, card 0 lands at (0 -
        // 3/2, 0.5) = (-1.5, 0.5), and card 4, the first of the lower row, at (0 - 2/2, -0.5) =
        // (-1, -0.5), in units of PITCH.
        const Vec2 cell = Vec2(i % columns, -row) - Vec2(row == 0 ? columns - 1 : count - columns - 1, -1) / 2.0f;
        CLayoutButton::build(object, std::string(page.entries[i].layout), cell * PITCH - Vec2(soonWidth / 2, 0));
    }
    for (int i = 0; i < page.comingSoon; ++i) {
        const Vec2 cell = Vec2(i % soonColumns, -(i / soonColumns)) + Vec2(0.5f, -0.5f);
        // Starts at the upper left corner of the strip kept free at the right, then steps to the
        // cell's centre. In the 6.76 by 2.92 example, card 0 lies at x = 3.38 - 2.08 + 0.52 =
        // 1.82.
        const Vec2 place = size / 2.0f - Vec2(soonWidth, 0) + cell * soonPitch;
        CLayoutButton::build(object, fmt::format("soon_{}", i), place).object().setScale(Vec3(COMING_SOON_SCALE));
    }
    if (page.flag)
        buildLock(object, size, settings::LAYOUT_PACK_COST[*page.flag]);
}

} // namespace

void CLevelMenu::buildScene(Object& scene) {
    Object& menu = scene.addChild("LevelMenu");
    ui::background(menu, "bg_levels");
    ui::button(menu, "but_help", "ui/but_help", menu_parts::fromUpperLeft(0));
    ui::button(menu, "but_exit", "ui/but_exit", menu_parts::fromUpperRight(0));
    ui::label(menu, "text_title", {4, 5.71f}, {6, 0.38f}, 30).setWords(CLang::TEXT_CHOOSE_LAYOUT);
    ui::label(menu, "text_type", {4, 5.34f}, {6, 0.32f}, 24);
    ui::coinBox(menu, "coin", {0.7f, 0.25f});
    ui::addText(ui::picture(menu, "cur_page", "ui/hud_box_small", {7.5f, 0.25f}).addChild("Text"), {0.7f, 0.3f}, 21);

    const Box room = roomForPages();
    // The arrows stand 0.3 outside the room, within the 0.62 that roomForPages leaves free at
    // either side.
    ui::button(menu, "l_arrow", "ui/arrow_left", {room.min.x - 0.3f, room.centre().y}, 0.54f);
    ui::button(menu, "r_arrow", "ui/arrow_right", {room.max.x + 0.3f, room.centre().y}, 0.54f);
    Object& container = ui::group(menu, "LayoutButtonContainer", room.centre());
    for (const LevelPage& page : levelPages())
        buildPage(container, page, room.size());
    menu.add<CLevelMenu>();
}

void CLevelMenu::onStart() {
    onRelease(object().at("but_exit"), {this, &CLevelMenu::_onExit});
    onRelease(object().at("but_help"), [] { instantiate<CHelpPanel>(); });
    onRelease(object().at("l_arrow"), {this, [this] { _onArrow(-1); }});
    onRelease(object().at("r_arrow"), {this, [this] { _onArrow(+1); }});

    // The page type takes the place of the hidden title, which matches the extra height that
    // roomForPages gives the cards.
    if (screen_manager::isExtraWide()) {
        object().at("text_title/Text").setActive(false);
        object().at("text_type").setPosition(object().at("text_title").position());
    }
    using enum Anchor;
    screen_manager::anchorChildren(object(), {{"but_help", UpperLeft},
                                              {"but_exit", UpperRight},
                                              {"text_title/Text", UpperCenter},
                                              {"text_type/Text", UpperCenter},
                                              {"cur_page", LowerRight},
                                              {"coin", LowerLeft}});
    _setPages();
    // Shows the coins and the first page's lock state at once, without waiting for the next frame.
    update();
}

void CLevelMenu::update() {
    ui::textOf(object(), "coin/text_coin").setWords(std::to_string(CMain::s_iCoins));
    // A page without a flag was built without a "lock_menu", so the flag has to be tested before
    // the lookup.
    if (const LevelPage& page = levelPages()[_iCurPage]; page.flag)
        _pageObject(page).at("lock_menu").setActive(!CMain::s_aEnabledLayoutPack[*page.flag]);
}

void CLevelMenu::_setPages() {
    for (const LevelPage& page : levelPages()) {
        if (page.flag)
            onRelease(_pageObject(page).at("lock_menu/but_buy"),
                      {this, [this, flag = *page.flag] { _onLockPanel(flag); }});

        auto entry = page.entries.begin();
        // Pairs buttons with entries by position, so it needs the buttons in the order buildPage
        // made them: layouts first, coming-soon cards last. On the first page, buttons 0 to 5 take
        // the six entries and the other six are obscured.
        for (CLayoutButton* button : _pageObject(page).getInChildren<CLayoutButton>()) {
            if (entry == page.entries.end()) {
                button->obscure();
                continue;
            }
            const auto [layout, difficulty, isNew] = *entry++;
            button->addEventListener(settings::ON_MOUSE_UP, {this, &CLevelMenu::_onLayoutClick});
            button->init(layout, difficulty, CLang::layoutName(layout));
            if (isNew)
                button->setNew();
        }
    }
    _setLayoutActive();
    _setArrowActive();
}

void CLevelMenu::_setLayoutActive() const {
    const LevelPage& current = levelPages()[_iCurPage];
    // Comparing addresses works because levelPages() returns the same static array at each call.
    for (const LevelPage& page : levelPages())
        _pageObject(page).setActive(&page == &current);
    ui::textOf(object(), "text_type").setWords(current.title);
    ui::textOf(object(), "cur_page").setWords(fmt::format("{}/{}", _iCurPage + 1, levelPages().size()));
}

// Hiding the arrow at either end is what keeps _iCurPage in range, as _onArrow adds its step
// without a check. With seven pages the right arrow goes at index 6.
void CLevelMenu::_setArrowActive() const {
    object().at("l_arrow").setActive(_iCurPage > 0);
    object().at("r_arrow").setActive(_iCurPage + 1 < std::ssize(levelPages()));
}

Object& CLevelMenu::_pageObject(const LevelPage& page) const {
    return object().at("LayoutButtonContainer").at(page.objectName);
}

void CLevelMenu::_onExit() const {
    CMain::s_oMain->gotoMenu();
}

void CLevelMenu::_onArrow(int iStep) {
    _iCurPage += iStep;
    _setArrowActive();
    _setLayoutActive();
}

void CLevelMenu::_onLockPanel(int iFlag) {
    // Kept in a member because the dialog's confirm handler takes no argument and reads it later.
    _iLevelIndexSelected = iFlag;
    // Having exactly the price is enough to get the confirm dialog.
    if (CMain::s_iCoins < settings::LAYOUT_PACK_COST[iFlag])
        return instantiate<CShopPanel>().startScene();

    auto& dialog = instantiate<CConfirmPanel>();
    dialog.setConfirmBut({this, &CLevelMenu::_onAcceptBuy});
    dialog.setExplText(CLang::TEXT_SURE_BUY);
    dialog.startScene();
}

void CLevelMenu::_onAcceptBuy() {
    // A synchronisation may have changed the wallet or the page while the dialog was open.
    wallet::buyPage(_iLevelIndexSelected);
}

void CLevelMenu::_onLayoutClick(const Params& aParam) const {
    CGame::play(std::get<std::string>(aParam[0]), std::get<int>(aParam[1]));
}
