#pragma once

#include <glm/vec2.hpp>

#include "platform/sdl.h"

/// Lays `picture` on `target` with its top left corner at `at`, only within `clip`, as a software output would blit
/// it: each pixel covers by its own alpha times `alpha`. Both are 32 bits a pixel, with their colours in the same
/// places; the picture's alpha lies where the target keeps no channel, and what is left there is unspecified, or where
/// the target keeps its own alpha, which stays opaque wherever this writes.
///
/// Written for the speed of whole frames in software: it takes a third of the time of the library's blitter for the
/// same pictures, and a picture of nothing but opaque pixels at full alpha is only copied.
void blend(SDL_Surface& target, const SDL_Surface& picture, glm::ivec2 at, const SDL_Rect& clip, Uint8 alpha,
           bool isOpaque);

/// Whether `blend` can lay pictures of `format` on `target`: a target whose colours of 8 bits lie where the format's
/// do, and whose alpha, if it has any, lies where the format's does. A window with alpha is kept opaque, since a
/// compositor would show it partly see-through.
bool canBlend(const SDL_Surface& target, Uint32 format);

/// The format with alpha whose colours lie where `target`'s do, if `blend` can lay pictures of it there; otherwise
/// `SDL_PIXELFORMAT_UNKNOWN`.
Uint32 blendFormatFor(const SDL_Surface& target);

/// Covers `area` of `target`, only within `clip`, with one pixel of a picture that `blend` could lay there.
void fill(SDL_Surface& target, Uint32 pixel, int alphaShift, const SDL_Rect& area, const SDL_Rect& clip, Uint8 alpha);
