#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "engine/camera.h"
#include "engine/devices.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/pointer_pass.h"
#include "engine/random.h"
#include "engine/tween.h"

/// Builds a scene under the root of the tree, or a template on its fresh object.
using Builder = std::function<void(Object&)>;
using BuilderTable = std::map<std::string, Builder, std::less<>>;

/// The running game: one scene tree, its clock and its devices. There is one at a time, reached through `world()`.
/// It knows no window and no real time; whoever owns it feeds `input` and calls `step`.
class World {
public:
    /// A longer frame counts as this many seconds, so that a stall costs the player next to nothing.
    static constexpr float MAX_FRAME_TIME = 0.1f;

    explicit World(const Devices& machine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const Devices devices;
    Camera camera;
    Input input;
    Tweens tweens;
    Random random;
    float timeScale = 1;

    BuilderTable scenes;    ///< By name.
    BuilderTable templates; ///< By resource path.
    /// Runs after the creation hooks of a new scene and before its start hooks.
    Callback<const std::string&> sceneLoaded;

    /// One frame: timers, the pointer pass, updates, tweens; then the frame's preferences are committed.
    [[gnu::hot]] void step(float seconds);
    /// The frame's seconds for the game: scaled, and none at all while the game is covered.
    float deltaTime() const { return _isCovered ? 0 : _frameTime * timeScale; }
    float unscaledDeltaTime() const { return _frameTime; }
    /// Seconds that the game has lived: the sum of its frames' `deltaTime`.
    double gameTime() const { return _gameTime; }

    /// While `cover` is active, the game behind it stands still as it does in the background: no game time passes, so
    /// its clocks and tweens wait where they are, from this moment until the frame after the cover has gone. The cover
    /// itself runs on unscaled time, and so do the timers, which carry the services' answers; a change of scene that
    /// the player has asked for goes on behind it, on tweens that run even when covered.
    void coverGame(const Object& cover);

    /// Runs `action` in a later frame, whatever the time scale. Actions that fall due together keep their order.
    void after(float seconds, Action action);

    Object& root() { return _root; }
    const std::string& sceneName() const { return _sceneName; }
    /// Replaces every top-level object that is not kept across scenes.
    void loadScene(const std::string& name);

    /// Makes an object from a template, named as the template, and runs its creation hooks.
    Object& instantiate(std::string_view path, Object* parent = nullptr);
    /// The same from any builder.
    Object& create(std::string name, const Builder& build, Object* parent = nullptr);

    /// Whether the picture may differ from the one at the last call (true at the first): the camera has moved, or
    /// something was marked as seen (see `seen::markChange`). It costs nothing more than that.
    [[gnu::hot]] bool pictureHasChanged();

    /// Null for a missing resource, which is reported once.
    const Sprite* loadSprite(std::string_view path);

private:
    friend class Object;

    struct Timer {
        float secondsLeft;
        Action action;
    };

    [[gnu::hot]] bool _hasCover();
    [[gnu::hot]] void _runTimers();
    [[gnu::hot]] void _runStarts();
    [[gnu::hot]] void _runUpdates();
    void _reportMissing(std::string_view resource);
    /// The components of the active objects, children before parents.
    static void _gather(const Object& object, std::vector<Component*>& components);

    Object _root{"root"};
    std::string _sceneName;
    std::vector<std::unique_ptr<Object>> _graveyard;
    std::vector<Timer> _timers;
    std::vector<Handle<const Object>> _covers;
    /// The components of the active objects, less those known to update nothing, gathered again only once objects or
    /// components have come, gone, or been switched on or off.
    std::vector<Component*> _updating;
    bool _isUpdatingStale = true;
    std::set<std::string, std::less<>> _missing;
    PointerPass _pointerPass;
    std::optional<Camera> _lastCamera; ///< At the last `pictureHasChanged`.
    float _frameTime = 0;
    double _gameTime = 0;
    bool _isCovered = false;
    bool _hasPendingStarts = false;
};

[[gnu::hot]] World& world();

inline const Devices& devices() {
    return world().devices;
}

/// Makes an object from the template of a component, `T::PREFAB`, and returns that component.
template <class T>
T& instantiate(Object* parent = nullptr) {
    return *world().instantiate(T::PREFAB, parent).template get<T>();
}

template <class... Args>
void debugLog(fmt::format_string<Args...> format, Args&&... args) {
    devices().log.debug(fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void errorLog(fmt::format_string<Args...> format, Args&&... args) {
    devices().log.error(fmt::format(format, std::forward<Args>(args)...));
}
