/*
 * Supplies shared menu pieces: corner positions for round buttons, the "new" badge and the
 * background shift for extra-wide screens. buildNewBadge has to run on a parent before
 * showNewBadge, which finds the badge by its name.
 */
#include "menus/menu_parts.h"

#include "core/animations.h"
#include "core/lang.h"
#include "core/screen_manager.h"
#include "core/ui.h"

namespace menu_parts {

Vec2 fromUpperLeft(int n) {
    // Buttons step inwards by 0.54: n = 0 gives x = 0.32 and n = 1 gives 0.86, at the same height.
    return {0.32f + 0.54f * static_cast<float>(n), settings::CANVAS_HEIGHT - 0.31f};
}

Vec2 fromUpperRight(int n) {
    // Mirrors the left-hand place, so both corners keep equal margins.
    return {settings::CANVAS_WIDTH - fromUpperLeft(n).x, fromUpperLeft(n).y};
}

void buildNewBadge(Object& parent, Vec2 position, float scale) {
    Object& badge = ui::picture(parent, "new", "ui/new", position);
    badge.setScale(Vec3(scale));
    ui::addText(badge.addChild("Text"), {0.46f, 0.18f}, 14, ui::Ink::Swapped).setWords(CLang::TEXT_NEWS);
    badge.setActive(false);
}

void showNewBadge(const Object& parent) {
    Object& badge = parent.at("new");
    badge.setActive(true);
    animations::wiggle(badge);
}

void lowerBackground(const Object& menu) {
    if (!screen_manager::isExtraWide())
        return;
    Object& background = menu.at("BG");
    background.setPosition(background.position() - Vec3(0, 0.5f * screen_manager::s_iOffsetY, 0));
}

} // namespace menu_parts
