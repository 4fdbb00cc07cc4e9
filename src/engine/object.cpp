#include "engine/object.h"

#include <algorithm>
#include <cstdlib>

#include "engine/world.h"

Object& Object::addChild(std::string childName, Vec3 localPosition) {
    Object& child = *_children.emplace_back(std::make_unique<Object>(std::move(childName)));
    child._parent = this;
    child.position = localPosition;
    return child;
}

Object* Object::find(std::string_view path) const {
    const std::size_t slash = path.find('/');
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
    return _parent && _parent->_parent ? _parent->path() + '/' + name : name;
}

Placement Object::placement() const {
    return _placeWithin(_parent ? _parent->placement() : Placement());
}

void Object::setWorldPosition(Vec3 point) {
    const Placement space = _parent ? _parent->placement() : Placement();
    position = Vec3(space.toLocal(Vec2(point)), point.z - space.position.z);
}

std::optional<Box> Object::drawnBounds() const {
    std::optional<Box> bounds;
    if (renderer && renderer->sprite)
        bounds = Box::around({}, renderer->size());
    if (text && !text->text.empty())
        bounds = text->layout()->bounds().joined(bounds.value_or(text->layout()->bounds()));
    return bounds ? std::optional(placement().toWorld(*bounds)) : std::nullopt;
}

bool Object::isActiveInTree() const {
    return isAlive() && _active && (!_parent || _parent->isActiveInTree());
}

void Object::setActive(bool active) {
    if (std::exchange(_active, active) == active)
        return;
    _reshape();
    if (isActiveInTree())
        _wake();
}

void Object::destroy() {
    if (!isAlive())
        return;
    _expireTree();
    _reshape();
    auto& siblings = _parent->_children;
    const auto self = std::ranges::find(siblings, this, &std::unique_ptr<Object>::get);
    world()._graveyard.push_back(std::move(*self));
    siblings.erase(self);
}

namespace {

bool looksAlike(const Text& a, const Text& b) {
    return static_cast<const TextShape&>(a) == static_cast<const TextShape&>(b) && a.color == b.color &&
           a.outline == b.outline && a.shadow == b.shadow;
}

} // namespace

Object::Look Object::_look() const {
    if (!_active)
        return {.isLooked = true};
    return {position,
            scale,
            angle,
            alpha,
            _children.size(),
            true,
            true,
            renderer.has_value(),
            renderer.value_or(SpriteRenderer{})};
}

bool Object::lookHasChanged() const {
    // An inactive object draws nothing, nor does anything below it, and its activation is a change of its own.
    const Look now = _look();
    bool hasChanged = now != _lastLook;
    if (hasChanged)
        _lastLook = now;
    if (!_active)
        return hasChanged;
    if (text.has_value() != (_lastText != nullptr) || (text && !looksAlike(*text, *_lastText))) {
        _lastText = text ? std::make_unique<const Text>(*text) : nullptr;
        hasChanged = true;
    }
    for (const auto& child : _children)
        hasChanged = child->lookHasChanged() || hasChanged;
    return hasChanged;
}

/// Runs the creation hooks that are still due. Any of them may destroy, deactivate or add objects.
void Object::_wake() {
    world()._hasPendingStarts = true;
    for (std::size_t i = 0; i < _components.size() && isActiveInTree(); ++i) {
        Component& component = *_components[i];
        if (component._stage == Component::Stage::Attached) {
            component._stage = Component::Stage::Created;
            component.onCreate();
        }
    }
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
