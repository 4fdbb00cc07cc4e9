#pragma once

#include <filesystem>
#include <map>
#include <string>

#include <SDL_ttf.h>

#include "engine/draw_list.h"
#include "platform/sdl.h"

/// Measures and paints texts in the fonts of the resource folder.
class Fonts {
public:
    Fonts(std::filesystem::path resources, Log& log);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    /// As a multiple of the font size.
    float width(std::string_view font, std::string_view line);

    /// The item's text, opaque, filling `size` pixels with `margin` more on every side for accents and overhangs.
    Surface paint(const DrawItem& item, glm::ivec2 size, int margin);

private:
    /// Changing a font's size empties its glyph cache, so measuring has a copy of its own.
    struct Face {
        Owned<TTF_Font, TTF_CloseFont> ruler;
        Owned<TTF_Font, TTF_CloseFont> brush;
        float capitalHeight = 0; ///< As a multiple of the font size.
    };

    const Face& _face(std::string_view font);

    std::filesystem::path _resources;
    Log& _log;
    std::map<std::string, Face, std::less<>> _faces;
};
