#pragma once

#include "engine/object.h"

/// The small movements that several screens share.
namespace animations {

/// Shrinks by a tenth and swells again, every 1.5 s, for as long as the object lives.
void breathe(Object& target, Vec3 restScale);

/// Rests, then tilts to and fro twice, every 1.2 s, for as long as the object lives.
void wiggle(Object& target);

/// Swells for 0.4 s, runs `atPeak`, and settles again: coins have come in.
void swell(Object& target, Action atPeak);

} // namespace animations
