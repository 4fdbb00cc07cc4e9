/*
 * Builds each movement from tweens lined up by their delays; the endless ones start themselves
 * again from the callback of their last tween.
 */
#include "core/animations.h"

#include "engine/tween.h"

namespace animations {

void breathe(Object& target, Vec3 restScale) {
    tween(target).scaleTo(restScale * 0.9f, 0.85f).ease(easeOutQuad);
    tween(target).scaleTo(restScale, 0.65f).delay(0.85f).ease(easeOutQuad).then([&target, restScale] {
        breathe(target, restScale);
    });
}

void wiggle(Object& target) {
    constexpr float TILT_TIME = 0.05f;
    float delay = 0.8f;
    // Seven tilts and the return below take 0.05 s each after the rest of 0.8 s, so a round ends
    // at 1.2 s.
    for (const float degrees : {-6.0f, 0.0f, 6.0f, 0.0f, -6.0f, 0.0f, 6.0f}) {
        tween(target).rotateTo(degrees, TILT_TIME).delay(delay);
        delay += TILT_TIME;
    }
    tween(target).rotateTo(0, TILT_TIME).delay(delay).then([&target] { wiggle(target); });
}

void swell(Object& target, Action atPeak) {
    // The scales are absolute, so the object should rest at scale 1. atPeak must not destroy it,
    // as the shrinking that follows still uses it.
    tween(target).scaleTo(Vec3(1.2f), 0.4f).ease(easeOutQuint).then([&target, atPeak = std::move(atPeak)] {
        atPeak();
        tween(target).scaleTo(Vec3(1), 0.4f).ease(easeInQuint);
    });
}

} // namespace animations
