#pragma once

#include <cmath>

/// Maps the share of a tween's time that has passed to the share of its way, both from 0 to 1.
using Easing = float (*)(float);

inline float linear(float t) {
    return t;
}
inline float easeOutQuad(float t) {
    return t * (2 - t);
}
inline float easeInCubic(float t) {
    return t * t * t;
}
inline float easeOutCubic(float t) {
    return 1 - easeInCubic(1 - t);
}
inline float easeInQuart(float t) {
    return t * t * t * t;
}
inline float easeInQuint(float t) {
    return t * t * t * t * t;
}
inline float easeOutQuint(float t) {
    return 1 - easeInQuint(1 - t);
}
inline float easeOutExpo(float t) {
    return 1 - std::exp2(-10 * t);
}

/// Draws back by about a tenth of the way before it sets off.
inline float easeInBack(float t) {
    constexpr float OVERSHOOT = 1.70158f;
    return t * t * ((OVERSHOOT + 1) * t - OVERSHOOT);
}
