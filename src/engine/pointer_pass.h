#pragma once

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/object.h"

/// The front-most enabled collider at a world point, or null.
const Object* colliderAt(const Object& root, Vec2 point);
/// Whether a collider that blocks gestures covers a world point, at any depth.
bool gesturesBlockedAt(const Object& root, Vec2 point);

/// Hands the primary pointer to the front-most collider under it, and to no other.
class PointerPass {
public:
    [[gnu::hot]] void run(const Object& root, const Camera& camera, const Input& input);

private:
    void _hover(const Object* target);
    void _send(void (Component::*hook)());

    Handle<const Object> _hovered;
};
