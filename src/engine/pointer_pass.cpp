/*
 * Finds what lies under a point by walking the active tree, and turns the frame's pointer events
 * into hooks on components. `run` resolves positions through `colliderAt`, `_hover` moves the one
 * remembered target, and `_send` calls a hook on that target's components.
 */
#include "engine/pointer_pass.h"

namespace {

bool isHit(const Object& object, const Placement& placement, Vec2 point) {
    return object.collider && object.collider->enabled && placement.toWorld(object.collider->area).contains(point);
}

} // namespace

const Object* colliderAt(const Object& root, Vec2 point) {
    const Object* front = nullptr;
    float frontDepth = 0;
    root.visitActive([&](const Object& object, const Placement& placement, float) {
        // The walk meets parents before children and earlier siblings before later ones, so `<=`
        // hands equal depth to the one met last: a child at world z 5 beats its parent at 5.
        if (isHit(object, placement, point) && (!front || placement.position.z <= frontDepth)) {
            front = &object;
            frontDepth = placement.position.z;
        }
    });
    return front;
}

bool gesturesBlockedAt(const Object& root, Vec2 point) {
    bool blocked = false;
    root.visitActive([&](const Object& object, const Placement& placement, float) {
        blocked = blocked || (isHit(object, placement, point) && object.collider->blocksGestures);
    });
    return blocked;
}

void PointerPass::run(const Object& root, const Camera& camera, const Input& input) {
    const auto under = [&](Vec2 pixel) {
        return camera.isOnScreen(pixel) ? colliderAt(root, camera.toWorld(pixel)) : nullptr;
    };
    for (const PointerEvent& event : input.pointerEvents()) {
        // A cancel clears the target, so the old one gets its exit and the up sent next reaches
        // nobody.
        _hover(event.kind == PointerEvent::Kind::Cancel ? nullptr : under(event.position));
        _send(event.kind == PointerEvent::Kind::Down ? &Component::onPointerDown : &Component::onPointerUp);
    }
    if (const auto pointer = input.pointer())
        _hover(under(*pointer));
}

void PointerPass::_hover(const Object* target) {
    if (target == _hovered)
        return;
    _send(&Component::onPointerExit);
    _hovered = target;
}

void PointerPass::_send(void (Component::*hook)()) {
    // Both conditions are read again before each call, because a hook may destroy the object or
    // add components.
    for (std::size_t i = 0; _hovered && i < _hovered->_components.size(); ++i)
        (_hovered->_components[i].get()->*hook)();
}
