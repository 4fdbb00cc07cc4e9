#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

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

    /// The item's text, opaque, filling `size` pixels with `margin` more on every side for accents and overhangs, in
    /// letters of `fontSize` pixels: the scale of its box before that is rounded to `size`, so that texts of one size
    /// but of different widths are painted with letters of one size.
    Surface paint(const DrawItem& item, glm::ivec2 size, float fontSize, int margin);

private:
    /// One font file, read once and kept in memory, so that no glyph is ever read from disk. Changing a font's size or
    /// outline empties its glyph cache, so measuring has a copy of its own and painting keeps one for each size and
    /// outline in use lately: a text painted again, such as a clock's, finds its glyphs ready.
    struct Face {
        std::string file; ///< Its bytes; empty where it is missing.
        Owned<TTF_Font, TTF_CloseFont> ruler;
        float capitalHeight = 0; ///< As a multiple of the font size.
    };

    struct Brush {
        const Face* face;
        int points; ///< In eighths of a pixel.
        int outline;
        std::uint64_t lastUse;
        Owned<TTF_Font, TTF_CloseFont> font;
    };

    const Face& _face(std::string_view font);
    /// A copy of the face at this size and outline; null where the face is missing.
    TTF_Font* _brush(const Face& face, int points, int outline);

    std::filesystem::path _resources;
    Log& _log;
    std::map<std::string, Face, std::less<>> _faces;
    std::vector<Brush> _brushes;
    std::uint64_t _uses = 0;
};
