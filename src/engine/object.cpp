/*
 * Keeps the tree of objects: a parent owns its children, and placement and activity are worked out
 * by walking up to the root at each call. Setters report visible changes through `seen`, whose
 * flag stays up until `takeChange` collects it. Activation runs the creation hooks that are due
 * from the top down, and `destroy` expires a whole subtree at once but hands its memory to the
 * world's graveyard.
 */
#include "engine/object.h"

#include <algorithm>
#include <cstdlib>

#include "engine/seen.h"
#include "engine/world.h"

Object& Object::addChild(std::string childName, Vec3 localPosition) {
    Object& child = *_children.emplace_back(std::make_unique<Object>(std::move(childName)));
    child._parent = this;
    child._position = localPosition;
    seen::markChange();
    return child;
}

Object* Object::find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    // Only the first child with a matching name is searched: for "menu/play" a second "menu" is
    // not tried, even if the first has no "play".
    for (const auto& child : _children)
        if (child->name == path.substr(0, slash))
            return slash == std::string_view::npos ? child.get() : child->find(path.substr(slash + 1));
    return nullptr;
}

Object& Object::at(std::string_view path) const {
    Object* found = find(path);
    if (!found) {
        errorLog("\"{}\" was built without \"{}\"", name, path);
        std::abort();
    }
    return *found;
}

std::string Object::path() const {
    // The root's name is left out: a "Tile" in a "Board" under the root gives "Board/Tile", while
    // the root itself gives its own name.
    return _parent && _parent->_parent ? _parent->path() + '/' + name : name;
}

Placement Object::placement() const {
    return _placeWithin(_parent ? _parent->placement() : Placement());
}

void Object::setWorldPosition(Vec3 point) {
    const Placement space = _parent ? _parent->placement() : Placement();
    // Depth is only offset, whatever the scale: a point at 7 under a parent at 5 becomes 2.
    setPosition(Vec3(space.toLocal(Vec2(point)), point.z - space.position.z));
}

void Object::setPosition(Vec3 local) {
    seen::change(_position, local);
}

void Object::setScale(Vec3 scale) {
    seen::change(_scale, scale);
}

void Object::setAngle(float degrees) {
    seen::change(_angle, degrees);
}

void Object::setAlpha(float alpha) {
    seen::change(_alpha, alpha);
}

SpriteRenderer& Object::setRenderer(SpriteRenderer renderer) {
    seen::markChange();
    return _renderer.emplace(renderer);
}

void Object::removeRenderer() {
    if (std::exchange(_renderer, std::nullopt))
        seen::markChange();
}

Text& Object::setText(Text text) {
    seen::markChange();
    return _text.emplace(std::move(text));
}

void SpriteRenderer::setSprite(const Sprite* sprite) {
    seen::change(_sprite, sprite);
}

void SpriteRenderer::setColor(Color color) {
    seen::change(_color, color);
}

void SpriteRenderer::setMaterial(Material material) {
    seen::change(_material, material);
}

void SpriteRenderer::setStretch(std::optional<Vec2> units) {
    seen::change(_stretch, units);
}

std::optional<Box> Object::drawnBounds() const {
    std::optional<Box> bounds;
    if (_renderer && _renderer->sprite())
        bounds = Box::around({}, _renderer->size());
    if (_text && !_text->words().empty())
        bounds = _text->layout()->bounds().joined(bounds.value_or(_text->layout()->bounds()));
    return bounds ? std::optional(placement().toWorld(*bounds)) : std::nullopt;
}

bool Object::isActiveInTree() const {
    return isAlive() && _active && (!_parent || _parent->isActiveInTree());
}

void Object::setActive(bool active) {
    if (std::exchange(_active, active) == active)
        return;
    seen::markChange();
    _reshape();
    // Under an inactive ancestor no hook runs yet; the ancestor's own `_wake` reaches this object
    // later.
    if (isActiveInTree())
        _wake();
}

void Object::destroy() {
    if (!isAlive())
        return;
    // Expiring first makes the subtree inactive and its handles null while the memory lasts in the
    // graveyard, so a hook can destroy its own object. The object must have a parent.
    _expireTree();
    seen::markChange();
    _reshape();
    auto& siblings = _parent->_children;
    const auto self = std::ranges::find(siblings, this, &std::unique_ptr<Object>::get);
    world()._graveyard.push_back(std::move(*self));
    siblings.erase(self);
}

namespace {
bool s_hasSeenChange = true;
} // namespace

void seen::markChange() {
    s_hasSeenChange = true;
}

bool seen::takeChange() {
    return std::exchange(s_hasSeenChange, false);
}

/// Runs the creation hooks that are still due. Any of them may destroy, deactivate or add objects.
void Object::_wake() {
    world()._hasPendingStarts = true;
    for (std::size_t i = 0; i < _components.size() && isActiveInTree(); ++i) {
        Component& component = *_components[i];
        if (component._stage == Component::Stage::Attached) {
            // Set before the call, so that a hook that switches its object off and on again does
            // not run a second time.
            component._stage = Component::Stage::Created;
            component.onCreate();
        }
    }
    // A copy, since hooks may change `_children`. A child destroyed meanwhile sits in the
    // graveyard and fails the activity test below, so this loop relies on that memory lasting
    // until it ends.
    std::vector<Object*> children;
    for (const auto& child : _children)
        children.push_back(child.get());
    for (Object* child : children)
        if (child->isActiveInTree())
            child->_wake();
}

void Object::_reshape() {
    world()._isUpdatingStale = true;
}

void Object::_expireTree() {
    expire();
    for (const auto& component : _components)
        component->expire();
    for (const auto& child : _children)
        child->_expireTree();
}
