#pragma once

#include "engine/world.h"

/// Looks at the running game as a player would: what is there, and where it can be touched.
namespace probe {

/// The active objects whose path is `path` or ends with it.
std::vector<const Object*> find(std::string_view path);

/// A screen point at which the object, or any match of the path, is the front-most collider.
std::optional<Vec2> reach(const Object& object);
std::optional<Vec2> reach(std::string_view path);

/// What the object draws, and its enabled collider, in screen pixels.
std::optional<Box> rectOf(const Object& object);
std::optional<Box> hitOf(const Object& object);

} // namespace probe
