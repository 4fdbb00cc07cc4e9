#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/sdl.h"

// Pixel work on surfaces in the RGBA32 format, alpha not premultiplied.

using Pixel = glm::vec<4, Uint8>;

Surface makeSurface(glm::ivec2 size);

template <class T = Pixel>
T* rowOf(const SDL_Surface& surface, int y) {
    return reinterpret_cast<T*>(static_cast<Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch);
}

/// A smaller copy that keeps its edges crisp and free of dark fringes.
Surface filterDown(const SDL_Surface& source, glm::ivec2 size);

void turnGrey(SDL_Surface& surface);
