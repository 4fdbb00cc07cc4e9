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

/// Draws a picture centred on its object. Each setter marks what it changes as seen.
class SpriteRenderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(const Sprite* sprite, Color color = {}) : _sprite(sprite), _color(color) {}

    const Sprite* sprite() const { return _sprite; }
    Color color() const { return _color; }
    Material material() const { return _material; }
    /// Units; without it the picture has its design size.
    const std::optional<Vec2>& stretch() const { return _stretch; }
    Vec2 size() const { return _stretch.value_or(_sprite ? _sprite->size / DESIGN_PIXELS_PER_UNIT : Vec2()); }

    [[gnu::hot]] void setSprite(const Sprite* sprite);
    void setColor(Color color);
    void setMaterial(Material material);
    void setStretch(std::optional<Vec2> units);

private:
    const Sprite* _sprite = nullptr;
    Color _color;
    Material _material = Material::Default;
    std::optional<Vec2> _stretch;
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
    std::optional<Collider> collider;

    // Looks. Each setter marks what it changes as seen, so that a frame in which nothing changed draws nothing.
    /// Like the scale and the angle, relative to the parent.
    Vec3 position() const { return _position; }
    Vec3 scale() const { return _scale; }
    /// Degrees.
    float angle() const { return _angle; }
    /// Fades the object together with everything below it.
    float alpha() const { return _alpha; }
    void setPosition(Vec3 local);
    /// The position's z alone: smaller is nearer.
    void setDepth(float z) { setPosition({_position.x, _position.y, z}); }
    void setScale(Vec3 scale);
    void setAngle(float degrees);
    void setAlpha(float alpha);

    const SpriteRenderer* renderer() const { return _renderer ? &*_renderer : nullptr; }
    SpriteRenderer* renderer() { return _renderer ? &*_renderer : nullptr; }
    SpriteRenderer& setRenderer(SpriteRenderer renderer);
    void removeRenderer();
    const Text* text() const { return _text ? &*_text : nullptr; }
    Text* text() { return _text ? &*_text : nullptr; }
    Text& setText(Text text);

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

private:
    friend class PointerPass;
    friend class World;

    Placement _placeWithin(const Placement& parent) const {
        return {Vec3(parent.toWorld(Vec2(_position)), parent.position.z + _position.z), parent.scale * Vec2(_scale),
                parent.angle + _angle};
    }

    template <class Visitor>
    void _visitActive(Visitor& visitor, const Placement& parent, float parentAlpha) const {
        if (!_active)
            return;
        const Placement own = _placeWithin(parent);
        visitor(*this, own, parentAlpha * _alpha);
        for (const auto& child : _children)
            child->_visitActive(visitor, own, parentAlpha * _alpha);
    }

    void _wake();
    void _expireTree();
    /// Tells the world that the set of components on active objects may have changed.
    static void _reshape();

    Object* _parent = nullptr;
    std::vector<std::unique_ptr<Object>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _active = true;
    bool _persistent = false;
    Vec3 _position{};
    Vec3 _scale{1, 1, 1};
    float _angle = 0;
    float _alpha = 1;
    std::optional<SpriteRenderer> _renderer;
    std::optional<Text> _text;
};
