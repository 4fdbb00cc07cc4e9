#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/camera.h"
#include "engine/object.h"

/// One sprite or one text, ready to be drawn.
struct DrawItem {
    Box box; ///< Screen pixels, before the item is turned about its centre.
    float angle = 0;
    float depth = 0;
    Color color;

    const Sprite* sprite = nullptr;
    Material material = Material::Default;

    std::shared_ptr<const TextLayout> text{};
    std::optional<Color> outline{};
    std::optional<Color> shadow{};

    bool operator==(const DrawItem&) const = default;
};

/// Everything that can be seen, back to front. Two equal lists make the same picture.
struct DrawList {
    Vec2 screenSize{};
    std::vector<DrawItem> items;

    /// Fills the list anew, in the memory that it already has.
    void collect(const Object& root, const Camera& camera);

    bool operator==(const DrawList&) const = default;
};
