#pragma once

#include <algorithm>
#include <cstdint>
#include <random>

/// The game's one source of chance. Only tests and tools seed it.
class Random {
public:
    void seed(std::uint32_t value) { _engine.seed(value); }

    /// Uniform, at least 0 and strictly below 1: 24 bits are all that a float holds without rounding up.
    float value() { return static_cast<float>(_engine() >> 8) * 0x1p-24f; }

    /// Uniform, from 0 to `count` - 1.
    std::size_t index(std::size_t count) {
        return std::min(static_cast<std::size_t>(value() * static_cast<float>(count)), count - 1);
    }

    /// Takes a random element out of a bag that is not empty; the others keep their order.
    template <class Bag>
    typename Bag::value_type draw(Bag& bag) {
        const auto place = bag.begin() + static_cast<std::ptrdiff_t>(index(bag.size()));
        auto drawn = std::move(*place);
        bag.erase(place);
        return drawn;
    }

private:
    std::mt19937 _engine{std::random_device()()};
};
