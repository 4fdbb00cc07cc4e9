#pragma once

#include "engine/handle.h"

class Object;

/// Behaviour attached to an object. The world calls the hooks, and only while the object is active.
class Component : public Tracked {
public:
    virtual ~Component() = default;

    Object& object() const { return *_object; }

    /// A disabled component gets no `update`.
    bool enabled = true;

protected:
    /// Runs inside instantiation or scene loading, or at the object's first activation; parents before children.
    virtual void onCreate() {}
    /// Runs once before the first update, after every pending creation hook; children before parents.
    virtual void onStart() {}
    /// Runs every frame. One that is not overridden does nothing, and tells the world so at its first call, so that it
    /// is called no more; an override therefore never calls it.
    ///
    /// What runs in every frame is marked hot, overrides of this among them: the compiler then keeps it together, in a
    /// few pages of code. A frame at rest does little, but after each sleep of 16 ms it finds the caches cold, and
    /// fetching code that lies spread over the whole program would cost more than the work itself.
    [[gnu::hot]] virtual void update() { _updatesNothing = true; }

    /// These reach the object whose collider is front-most under the primary pointer.
    virtual void onPointerDown() {}
    virtual void onPointerUp() {}
    virtual void onPointerExit() {}

private:
    friend class Object;
    friend class PointerPass;
    friend class World;

    enum class Stage { Attached, Created, Started };

    Object* _object = nullptr;
    Stage _stage = Stage::Attached;
    bool _updatesNothing = false;
};
