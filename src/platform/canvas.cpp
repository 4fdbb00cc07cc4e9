/*
 * Runs the renderer on a software output whose target is a surface in memory, then hands that
 * surface out or writes it as a PNG.
 */
#include "platform/canvas.h"

#include <SDL_image.h>

namespace {

// A surface that could not be made ends in the same exception as a failed output.
SDL_Renderer* makeOutput(SDL_Surface* pixels) {
    SDL_Renderer* output = pixels ? SDL_CreateSoftwareRenderer(pixels) : nullptr;
    if (!output)
        throw StartupError(SDL_GetError());
    return output;
}

} // namespace

Canvas::Canvas(const Screen& screen, const std::filesystem::path& resources, Log& log)
    : _pixels(SDL_CreateRGBSurfaceWithFormat(0, screen.width, screen.height, 32, SDL_PIXELFORMAT_RGB888)),
      _output(makeOutput(_pixels.get())), _renderer(*_output, resources, log, _pixels.get()) {}

const SDL_Surface& Canvas::draw(const DrawList& list) {
    do {
        _renderer.draw(list);
        _renderer.present();
    } while (!_renderer.isSharp());
    return *_pixels;
}

bool Canvas::save(const std::filesystem::path& file) const {
    return IMG_SavePNG(_pixels.get(), file.c_str()) == 0;
}
