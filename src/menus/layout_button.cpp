/*
 * Builds a level card with empty words and no picture; init fills it from a layout, while a card
 * without one gets obscure instead. The "new" badge and the coming-soon picture are built hidden,
 * and setNew or obscure reveals them.
 */
#include "menus/layout_button.h"

#include "core/kvn_utils.h"
#include "core/ui.h"
#include "mahjong/difficulty.h"
#include "menus/menu_parts.h"

CLayoutButton& CLayoutButton::build(Object& parent, std::string name, Vec2 position) {
    constexpr float FOOTER_Y = -0.525f;
    Object& card = ui::picture(parent, std::move(name), "ui/card", position);
    card.collider = {Box::around({}, SIZE)};
    ui::label(card, "name", {0, 0.535f}, {1.32f, 0.2f}, 16);
    // The empty renderer gives init something to put the preview sprite on.
    ui::group(card, "preview", {0, 0.01f}).setRenderer({});

    ui::label(card, "difficulty", {-0.33f, FOOTER_Y}, {0.58f, 0.16f}, 12, ui::Ink::Swapped);
    card.at("difficulty/Text").setRenderer(SpriteRenderer(world().loadSprite("sprites/ui/pill")));
    ui::picture(card, "cup", "ui/cup", {0.14f, FOOTER_Y}, 0.18f);
    ui::label(card, "points", {0.35f, FOOTER_Y}, {0.24f, 0.2f}, 16);
    ui::picture(card, "coin", "ui/coin", {0.56f, FOOTER_Y}, 0.18f);

    ui::picture(card, "coming_soon", "ui/coming_soon").setActive(false);
    menu_parts::buildNewBadge(card, {-0.47f, 0.28f}, 1);
    return card.add<CLayoutButton>();
}

void CLayoutButton::init(std::string_view szLevelName, int iMode, std::string_view szTag) {
    // The level menu's click handler reads a string first and an int second, so order and types
    // must match it.
    _aParam = {std::string(szLevelName), iMode};
    ui::textOf(object(), "name").setWords(kvn_utils::toUpper(szTag));
    // With an unknown difficulty both labels keep the empty words they were built with.
    if (const Difficulty* difficulty = findDifficulty(iMode)) {
        ui::textOf(object(), "difficulty").setWords(difficulty->name);
        ui::textOf(object(), "points").setWords(std::to_string(difficulty->coinsForWin));
    }
    object().at("preview").renderer()->setSprite(
        world().loadSprite(fmt::format("sprites/level_preview/{}", szLevelName)));
}

void CLayoutButton::setNew() const {
    menu_parts::showNewBadge(object());
}

void CLayoutButton::obscure() const {
    // The pill is drawn by "difficulty/Text" itself, so hiding that child removes both word and
    // pill.
    for (const char* part : {"preview", "name/Text", "difficulty/Text", "points/Text", "cup", "coin"})
        object().at(part).setActive(false);
    object().at("coming_soon").setActive(true);
    desaturate(true);
    enable(false);
}
