/*
 * Runs the game one frame at a time over a single tree of objects. `step` settles the clock first,
 * then lets timers, pointer hooks, start hooks, updates and tweens act on the tree in that order,
 * and frees destroyed objects last. Scenes and templates enter through builders, whose components
 * are woken afterwards. Flags record pending starts and a stale update list, so that quiet frames
 * need not gather the tree.
 */
#include "engine/world.h"

#include <algorithm>
#include <cassert>

#include "engine/seen.h"

namespace {
World* s_current = nullptr;
}

World& world() {
    // Valid only while a `World` lives.
    return *s_current;
}

World::World(const Devices& machine) : devices(machine), camera{machine.host.screen().size()} {
    assert(!s_current);
    s_current = this;
    seen::markChange();
}

World::~World() {
    // The tree is taken down here, not left to the members' destruction, so that `world()` still
    // works while components go.
    _root._expireTree();
    _root._children.clear();
    _graveyard.clear();
    s_current = nullptr;
}

void World::step(float seconds) {
    // A stall of 0.25 s counts as 0.1, and a negative time as 0. This and the cover must be
    // settled before `deltaTime` is read.
    _frameTime = std::clamp(seconds, 0.0f, MAX_FRAME_TIME);
    _isCovered = _hasCover();
    _gameTime += deltaTime();
    devices.web.poll();
    _runTimers();
    input.beginFrame(_frameTime, [this](Vec2 pixel) {
        return !camera.isOnScreen(pixel) || gesturesBlockedAt(_root, camera.toWorld(pixel));
    });
    _pointerPass.run(_root, camera, input);
    _runStarts();
    _runUpdates();
    tweens.advance(deltaTime(), _frameTime * timeScale);
    // Starts what updates and tween callbacks have made, so that it does not wait for the next
    // frame. Only then is the graveyard emptied, as bare pointers to destroyed objects may be in
    // use until here.
    _runStarts();
    _graveyard.clear();
    devices.preferences.commit();
}

void World::after(float seconds, Action action) {
    _timers.push_back({seconds, std::move(action)});
}

void World::coverGame(const Object& cover) {
    _covers.emplace_back(&cover);
    _isCovered = true;
}

bool World::_hasCover() {
    std::erase_if(_covers, [](const Handle<const Object>& cover) { return !cover; });
    return std::ranges::any_of(_covers, [](const Handle<const Object>& cover) { return cover->isActiveInTree(); });
}

void World::loadScene(const std::string& name) {
    const auto scene = scenes.find(name);
    if (scene == scenes.end())
        return _reportMissing(name);

    // Backwards, because `destroy` takes the child out of this list and shifts those after it.
    for (std::size_t i = _root._children.size(); i-- > 0;)
        if (!_root._children[i]->_persistent)
            _root._children[i]->destroy();
    _sceneName = name;
    scene->second(_root);
    _root._wake();
    sceneLoaded(_sceneName);
    _runStarts();
}

Object& World::instantiate(std::string_view path, Object* parent) {
    const auto entry = templates.find(path);
    if (entry == templates.end())
        _reportMissing(path);
    // "ui/coin" gives "coin"; without a slash, `npos` + 1 wraps to 0 and the whole path is the
    // name. A missing template still yields an object, an empty one.
    const std::string name(path.substr(path.rfind('/') + 1));
    return create(name, entry == templates.end() ? [](Object&) {} : entry->second, parent);
}

Object& World::create(std::string name, const Builder& build, Object* parent) {
    Object& object = (parent ? *parent : _root).addChild(std::move(name));
    // Building comes before waking, so that creation hooks find the finished object. Under an
    // inactive parent they wait.
    build(object);
    if (object.isActiveInTree())
        object._wake();
    return object;
}

bool World::pictureHasChanged() {
    const bool hasMoved = _lastCamera != camera;
    _lastCamera = camera;
    // `takeChange` stands first because it clears the mark; after a true `hasMoved` it would be
    // skipped, and the next call would report the same change again.
    return seen::takeChange() || hasMoved;
}

const Sprite* World::loadSprite(std::string_view path) {
    const Sprite* sprite = devices.graphics.findSprite(path);
    if (!sprite)
        _reportMissing(path);
    return sprite;
}

void World::_runTimers() {
    // Actions are taken out before any runs, since one may call `after` and grow `_timers` during
    // the walk. They run in the order they were added, even if a later one had less time left.
    std::vector<Action> due;
    for (Timer& timer : _timers) {
        timer.secondsLeft -= _frameTime;
        if (timer.secondsLeft <= 0)
            due.push_back(std::move(timer.action));
    }
    std::erase_if(_timers, [](const Timer& timer) { return timer.secondsLeft <= 0; });
    for (const Action& action : due)
        action();
}

void World::_runStarts() {
    // The flag is cleared before gathering, so that a start hook which raises it again gets
    // another pass.
    while (std::exchange(_hasPendingStarts, false)) {
        std::vector<Component*> components;
        _gather(_root, components);
        for (Component* component : components) {
            if (component->_stage == Component::Stage::Created && component->object().isActiveInTree()) {
                // Set before the hook, which may itself lead back here through `loadScene` and
                // would otherwise be started twice.
                component->_stage = Component::Stage::Started;
                component->onStart();
            }
        }
    }
}

void World::_runUpdates() {
    // The list holds bare pointers, so it must be rebuilt after objects have gone and before it is
    // read again.
    if (std::exchange(_isUpdatingStale, false)) {
        _updating.clear();
        _gather(_root, _updating);
        std::erase_if(_updating, [](const Component* component) { return component->_updatesNothing; });
    }
    // Until the tree changes, every component gathered is on an active object.
    bool hasIdle = false;
    for (Component* component : _updating) {
        if (component->enabled && component->_stage == Component::Stage::Started &&
            (!_isUpdatingStale || component->object().isActiveInTree()))
            component->update();
        hasIdle = hasIdle || component->_updatesNothing;
    }
    // Waits for the end of the walk, which erasing would upset. A stale list is left alone, as the
    // next gathering filters it.
    if (hasIdle && !_isUpdatingStale)
        std::erase_if(_updating, [](const Component* component) { return component->_updatesNothing; });
}

void World::_reportMissing(std::string_view resource) {
    // `second` is true only for a name not yet in the set, so repeated requests do not flood the
    // log.
    if (_missing.emplace(resource).second)
        errorLog("missing resource \"{}\"", resource);
}

void World::_gather(const Object& object, std::vector<Component*>& components) {
    if (!object._active)
        return;
    // Children go first, so start hooks and updates of a parent find its children's already run.
    for (const auto& child : object._children)
        _gather(*child, components);
    for (const auto& component : object._components)
        components.push_back(component.get());
}
