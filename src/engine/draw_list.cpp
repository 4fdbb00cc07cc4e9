/*
 * Turns the active objects of a tree into a flat list of pictures and texts in screen pixels.
 * `collect` walks the tree once, drops what is transparent or off the screen, sorts the rest by
 * depth, and then cuts away what a full-screen picture hides, which needs the sorted order.
 */
#include "engine/draw_list.h"

#include <algorithm>

void DrawList::collect(const Object& root, const Camera& camera) {
    screenSize = camera.screenSize;
    items.clear();

    root.visitActive([&](const Object& object, const Placement& placement, float alpha) {
        const auto add = [&](const Box& local, Color color) -> DrawItem* {
            const Box box = camera.toScreen(placement.toWorld(local));
            color.a *= alpha;
            if (color.a <= 0 || !box.overlaps({{}, screenSize}))
                return nullptr;
            return &items.emplace_back(DrawItem{box, placement.angle, placement.position.z, color});
        };
        if (const SpriteRenderer* renderer = object.renderer(); renderer && renderer->sprite()) {
            if (DrawItem* item = add(Box::around({}, renderer->size()), renderer->color())) {
                item->sprite = renderer->sprite();
                item->material = renderer->material();
            }
        }
        if (const Text* text = object.text(); text && !text->words().empty()) {
            if (DrawItem* item = add(text->layout()->bounds(), text->color())) {
                item->text = text->layout();
                item->outline = text->outline();
                item->shadow = text->shadow();
            }
        }
    });
    // Greater depth is farther away and comes first. Equal depths keep the order of collection, so
    // an object's text lands on top of its own sprite.
    std::ranges::stable_sort(items, std::ranges::greater(), &DrawItem::depth);

    // What lies behind a picture that fills the screen is neither drawn nor loaded.
    const auto cover = std::find_if(items.rbegin(), items.rend(), [this](const DrawItem& item) {
        // Reaching the centres of the corner pixels is enough: on a screen 800 wide, a box from
        // 0.3 to 799.6 still covers 0.5 and 799.5.
        return item.sprite && item.sprite->isOpaque && item.color.a == 1 && item.angle == 0 &&
               item.box.contains(Vec2(0.5f)) && item.box.contains(screenSize - 0.5f);
    });
    if (cover != items.rend())
        items.erase(items.begin(), cover.base() - 1);
}
