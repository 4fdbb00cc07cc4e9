/*
 * Finds active objects by path and works out where they are drawn and where a finger would hit
 * them, in screen pixels. `reach` starts from the box of `hitOf` and looks for a pixel where
 * `colliderAt` picks the object itself. Results describe the scene as it stands, so they are
 * outdated once it changes.
 */
#include "playtest/probe.h"

#include <set>

namespace probe {

std::vector<const Object*> find(std::string_view path) {
    // Without a slash `rfind` gives `npos`, and adding 1 wraps to 0, which keeps the whole path.
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const std::string ending = fmt::format("/{}", path);
    std::vector<const Object*> matches;
    world().root().visitActive([&](const Object& object, const Placement&, float) {
        // The added slashes make whole names match: "Menu/Play" finds "Game/Menu/Play" but not
        // "Game/SubMenu/Play".
        if (object.name == name && object.parent() && ('/' + object.path()).ends_with(ending))
            matches.push_back(&object);
    });
    return matches;
}

std::optional<Vec2> reach(const Object& object) {
    const Box screen{{}, world().camera.screenSize};
    const std::optional<Box> hit = hitOf(object);
    if (!hit || !hit->overlaps(screen))
        return std::nullopt;
    const Box area{glm::max(hit->min, screen.min), glm::min(hit->max, screen.max)};
    const auto isFrontmostAt = [&](Vec2 pixel) {
        return colliderAt(world().root(), world().camera.toWorld(pixel)) == &object;
    };
    if (isFrontmostAt(area.centre()))
        return area.centre();

    // The edges of the colliders in front cut the area into cells, each of which is wholly covered or wholly free.
    std::set<float> xs{area.min.x, area.max.x};
    std::set<float> ys{area.min.y, area.max.y};
    const float depth = object.worldPosition().z;
    world().root().visitActive([&](const Object& other, const Placement& placement, float) {
        // A smaller z is nearer. Equal depths count too, since either object may be in front.
        if (const auto box = placement.position.z <= depth ? hitOf(other) : std::nullopt; box && box->overlaps(area)) {
            for (const Vec2 corner : {glm::max(box->min, area.min), glm::min(box->max, area.max)}) {
                xs.insert(corner.x);
                ys.insert(corner.y);
            }
        }
    });

    std::optional<Vec2> best;
    // The room of a cell is its shorter side, so 10 by 10 beats 100 by 4. Cells of a hundredth of
    // a pixel or less are passed over.
    float bestRoom = 0.01f;
    for (auto x = xs.begin(); std::next(x) != xs.end(); ++x) {
        for (auto y = ys.begin(); std::next(y) != ys.end(); ++y) {
            const Box cell{{*x, *y}, {*std::next(x), *std::next(y)}};
            if (const float room = std::min(cell.size().x, cell.size().y);
                room > bestRoom && isFrontmostAt(cell.centre())) {
                best = cell.centre();
                bestRoom = room;
            }
        }
    }
    return best;
}

// Several objects may match, so a covered one does not end the search.
std::optional<Vec2> reach(std::string_view path) {
    for (const Object* object : find(path))
        if (const std::optional<Vec2> pixel = reach(*object))
            return pixel;
    return std::nullopt;
}

std::optional<Box> rectOf(const Object& object) {
    const std::optional<Box> bounds = object.drawnBounds();
    return bounds ? std::optional(world().camera.toScreen(*bounds)) : std::nullopt;
}

std::optional<Box> hitOf(const Object& object) {
    if (!object.collider || !object.collider->enabled)
        return std::nullopt;
    return world().camera.toScreen(object.placement().toWorld(object.collider->area));
}

} // namespace probe
