#pragma once

#include <string>

#include "platform/sdl.h"

/// The id of a visual on the window's X screen whose pixels hold 8 bits of each colour in 32 bits, as the game lays its
/// pictures: of 24 bits, or else of 32, with an alpha that the game keeps opaque. A display of 16 or 30 bits usually
/// offers one beside its own. Empty where there is none, or where the window is not on X.
std::string eightBitVisual(SDL_Window& window);
