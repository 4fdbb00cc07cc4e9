#pragma once

#include <filesystem>

#include "platform/renderer.h"

/// A screen without a window: the real renderer, drawing into memory.
class Canvas {
public:
    Canvas(const Screen& screen, const std::filesystem::path& resources, Log& log);

    Graphics& graphics() { return _renderer; }

    /// Draws the list at its sharpest, painting again only what differs from the last one.
    const SDL_Surface& draw(const DrawList& list);
    /// Makes the next draw paint every pixel.
    void forgetPicture() { _renderer.forgetPicture(); }
    /// Writes what was drawn last as a PNG.
    bool save(const std::filesystem::path& file) const;

private:
    Surface _pixels;
    Owned<SDL_Renderer, SDL_DestroyRenderer> _output;
    Renderer _renderer;
};
