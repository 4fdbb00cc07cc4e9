#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/devices.h"
#include "engine/geometry.h"
#include "engine/text.h"

enum class Material {
    Default,
    Saturation, ///< The grey look.
};

/// Draws a picture centred on its object.
struct SpriteRenderer {
    const Sprite* sprite = nullptr;
    Color color{};
    Material material = Material::Default;
    std::optional<Vec2> stretch{}; ///< Units; without it the picture has its design size.

    bool operator==(const SpriteRenderer&) const = default;
    Vec2 size() const { return stretch.value_or(sprite ? sprite->size / DESIGN_PIXELS_PER_UNIT : Vec2()); }
};

/// The area in which an object takes the pointer.
struct Collider {
    Box area; ///< In the object's own space.
    bool enabled = true;
    bool blocksGestures = false; ///< A finger that lands on it neither pans nor pinches what lies behind.
};

/// A node of the scene tree. It owns its children and its components; everything else refers to it by handle.
///
/// Smaller z is nearer. At equal depth a child is in front of its parent, and a later sibling of an earlier one.
class Object : public Tracked {
public:
    explicit Object(std::string objectName) : name(std::move(objectName)) {}

    std::string name;
    Vec3 position{}; ///< Like the scale and the angle, relative to the parent.
    Vec3 scale{1, 1, 1};
    float angle = 0;
    float alpha = 1; ///< Fades the object together with everything below it.

    std::optional<SpriteRenderer> renderer;
    std::optional<Text> text;
    std::optional<Collider> collider;

    // Building. Components of new objects sleep until the world, or an activation, wakes them.
    Object& addChild(std::string childName, Vec3 localPosition = {});

    template <class T, class... Args>
    T& add(Args&&... args) {
        auto& component = _components.emplace_back(std::make_unique<T>(std::forward<Args>(args)...));
        component->_object = this;
        _reshape();
        return static_cast<T&>(*component);
    }

    // Finding. Paths are child names joined by slashes; inactive objects are found too.
    Object* parent() const { return _parent; }
    const std::vector<std::unique_ptr<Object>>& children() const { return _children; }
    std::size_t componentCount() const { return _components.size(); }
    Object* find(std::string_view path) const;
    /// For an object that the builder of the scene is known to make.
    Object& at(std::string_view path) const;
    /// From the top of the scene, such as "Menu/but_play".
    std::string path() const;

    template <class T>
    T* get() const {
        for (const auto& component : _components)
            if (auto* match = dynamic_cast<T*>(component.get()))
                return match;
        return nullptr;
    }

    /// The components of that type on the direct children.
    template <class T>
    std::vector<T*> getInChildren() const {
        std::vector<T*> found;
        for (const auto& child : _children)
            if (T* match = child->get<T>())
                found.push_back(match);
        return found;
    }

    // Placing.
    Placement placement() const;
    Vec3 worldPosition() const { return placement().position; }
    void setWorldPosition(Vec3 point);
    /// The world box of what this object itself draws, if it draws anything.
    std::optional<Box> drawnBounds() const;

    /// Calls `visitor(object, placement, alpha)` for this object and all active ones below it, in tree order.
    template <class Visitor>
    void visitActive(Visitor&& visitor) const {
        _visitActive(visitor, _parent ? _parent->placement() : Placement(), 1);
    }

    // Life.
    bool isActive() const { return _active; }
    bool isActiveInTree() const;
    void setActive(bool active);
    /// Lets a top-level object outlive scene loads.
    void keepAcrossScenes() { _persistent = true; }
    /// Leaves the tree and reads as none at once. The memory goes at the end of the frame.
    void destroy();

    /// Whether what this object and the active ones below it draw may differ from what they drew at the last call
    /// (true at the first), for a picture that is made again only when it changes. It compares everything that a
    /// draw list reads with a record kept on each object, so no way of changing an object goes unseen, and it brings
    /// every record up to date. The records are the tree's own: one caller a tree.
    bool lookHasChanged() const;

private:
    friend class PointerPass;
    friend class World;

    Placement _placeWithin(const Placement& parent) const {
        return {Vec3(parent.toWorld(Vec2(position)), parent.position.z + position.z), parent.scale * Vec2(scale),
                parent.angle + angle};
    }

    template <class Visitor>
    void _visitActive(Visitor& visitor, const Placement& parent, float parentAlpha) const {
        if (!_active)
            return;
        const Placement own = _placeWithin(parent);
        visitor(*this, own, parentAlpha * alpha);
        for (const auto& child : _children)
            child->_visitActive(visitor, own, parentAlpha * alpha);
    }

    void _wake();
    void _expireTree();
    /// Tells the world that the set of components on active objects may have changed.
    static void _reshape();

    /// What an object showed when it was last looked at, less its text: a small record of plain values, cheap to
    /// compare every frame. An inactive object keeps only that it is inactive.
    struct Look {
        Vec3 position{};
        Vec3 scale{};
        float angle = 0;
        float alpha = 0;
        std::size_t childCount = 0;
        bool isLooked = false; ///< False in a record never filled, so a new object counts as a change.
        bool active = false;
        bool hasRenderer = false;
        SpriteRenderer renderer{};

        bool operator==(const Look&) const = default;
    };
    Look _look() const;

    Object* _parent = nullptr;
    std::vector<std::unique_ptr<Object>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _active = true;
    bool _persistent = false;
    mutable Look _lastLook;
    /// The text at the last look, kept apart so that objects without one compare nothing more.
    mutable std::unique_ptr<const Text> _lastText;
};
