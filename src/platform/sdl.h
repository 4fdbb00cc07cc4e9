#pragma once

#include <memory>
#include <stdexcept>

#include <SDL.h>

/// The machine lacks something that the game cannot start without. The message is for the user.
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Owns a handle of a C library.
template <class T, auto release>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(release), release>>;

using Surface = Owned<SDL_Surface, SDL_FreeSurface>;
using Texture = Owned<SDL_Texture, SDL_DestroyTexture>;
