#pragma once

#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

/// Pictures and texts are measured in design pixels, the world in units.
inline constexpr float DESIGN_PIXELS_PER_UNIT = 100.0f;

/// An axis-aligned box, in the world or on the screen.
struct Box {
    Vec2 min{};
    Vec2 max{};

    static Box around(Vec2 centre, Vec2 size) {
        return {centre - glm::abs(size) / 2.0f, centre + glm::abs(size) / 2.0f};
    }

    Vec2 centre() const { return (min + max) / 2.0f; }
    Vec2 size() const { return max - min; }
    Box joined(const Box& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }

    bool contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    bool overlaps(const Box& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }

    bool operator==(const Box&) const = default;
};

/// Channels from 0 to 1, alpha not premultiplied. White by default.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    bool operator==(const Color&) const = default;
};

/// Where an object stands in the world. Depth is only an order, so it adds up and is never scaled.
struct Placement {
    Vec3 position{};
    Vec2 scale{1, 1};
    float angle = 0; ///< Degrees, counter-clockwise.

    /// The world point of a point in this object's own space.
    Vec2 toWorld(Vec2 local) const { return Vec2(position) + rotated(local * scale, angle); }
    Vec2 toLocal(Vec2 point) const { return rotated(point - Vec2(position), -angle) / scale; }

    /// The world box of a box in this object's own space, before it is turned about its centre.
    Box toWorld(const Box& local) const { return Box::around(toWorld(local.centre()), local.size() * scale); }

private:
    static Vec2 rotated(Vec2 v, float degrees) {
        if (degrees == 0)
            return v;
        const float radians = degrees * 0.017453292f;
        return {v.x * std::cos(radians) - v.y * std::sin(radians), v.x * std::sin(radians) + v.y * std::cos(radians)};
    }
};
