#pragma once

#include <concepts>
#include <functional>
#include <memory>

/// Something that handles and callbacks can refer to without keeping it alive.
class Tracked {
public:
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    bool isAlive() const { return _life != nullptr; }
    std::weak_ptr<const void> life() const { return _life; }

protected:
    Tracked() = default;
    ~Tracked() = default;

    /// From now on every handle reads as none, although the memory may last a little longer.
    void expire() { _life.reset(); }

private:
    std::shared_ptr<const void> _life = std::make_shared<char>();
};

/// A pointer that turns null the moment its target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) : _target(target), _life(target ? target->life() : std::weak_ptr<const void>()) {}

    T* get() const { return _life.expired() ? nullptr : _target; }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

private:
    T* _target = nullptr;
    std::weak_ptr<const void> _life;
};

/// A function to call later. One that is bound to an owner does nothing once the owner has gone, and so does an
/// empty one. The function may leave out all of the arguments.
template <class... Args>
class Callback {
public:
    Callback() = default;

    template <class Function>
    requires(!std::same_as<Function, Callback> && (std::invocable<Function, Args...> || std::invocable<Function>))
        Callback(Function function) {
        _function = std::make_shared<const std::function<void(Args...)>>([function]([[maybe_unused]] Args... args) {
            if constexpr (std::invocable<Function, Args...>)
                function(args...);
            else
                function();
        });
    }

    /// `function` is a method of the owner, or a lambda that relies on the owner.
    template <std::derived_from<Tracked> Owner, class Function>
    Callback(Owner* owner, Function function)
        : Callback([inner = bind(owner, function), life = owner->life()](Args... args) {
              if (!life.expired())
                  inner(args...);
          }) {}

    void operator()(Args... args) const {
        // The copy lets a function replace or destroy the very callback that is running it.
        if (const auto function = _function)
            (*function)(args...);
    }

    /// Copies of one callback are equal; no others are.
    bool operator==(const Callback&) const = default;

private:
    template <class Owner, class Function>
    static Callback bind([[maybe_unused]] Owner* owner, Function function) {
        if constexpr (std::is_member_function_pointer_v<Function>)
            return std::bind_front(function, owner);
        else
            return function;
    }

    std::shared_ptr<const std::function<void(Args...)>> _function;
};

using Action = Callback<>;
