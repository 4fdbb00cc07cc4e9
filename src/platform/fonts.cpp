#include "platform/fonts.h"

#include <algorithm>
#include <fstream>

#include <fmt/core.h>
#include <utf8proc.h>

#include "platform/image.h"

namespace {

constexpr int RULER_SIZE = 100;
/// Points in 9 dots per inch: a point is an eighth of a pixel.
constexpr int BRUSH_DPI = 9;
/// Each keeps a face of its own and the glyphs that it has drawn. A text that is painted again and again, such as a
/// clock, uses one or two, and a board has a few such; the others are painted once and kept as textures.
constexpr std::size_t BRUSHES = 8;

/// A font of the given size read from a file in memory, which must outlive it; null where it can't be read.
TTF_Font* openFont(const std::string& file, int points, int dpi = 0) {
    if (file.empty())
        return nullptr;
    TTF_Font* font =
        TTF_OpenFontDPIRW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, points, dpi, dpi);
    if (font)
        TTF_SetFontHinting(font, TTF_HINTING_NONE);
    return font;
}

/// How far below its top a rendered line has its baseline. An accent that rises above the font pushes it down.
int ascentOf(TTF_Font* font, std::string_view line) {
    int ascent = TTF_FontAscent(font);
    utf8proc_int32_t character = 0;
    for (utf8proc_ssize_t length = 0;
         (length = utf8proc_iterate(reinterpret_cast<const Uint8*>(line.data()), std::ssize(line), &character)) > 0;
         line.remove_prefix(static_cast<std::size_t>(length))) {
        int top = 0;
        TTF_GlyphMetrics32(font, static_cast<Uint32>(character), nullptr, nullptr, nullptr, &top, nullptr);
        ascent = std::max(ascent, top);
    }
    return ascent;
}

/// Lays the coverage of one rendered line over the canvas in one colour.
void stamp(SDL_Surface& canvas, const SDL_Surface& coverage, glm::ivec2 corner, Color color) {
    const glm::vec4 ink(color.r * 255, color.g * 255, color.b * 255, 255);
    for (int y = std::max(0, -corner.y); y < std::min(coverage.h, canvas.h - corner.y); ++y) {
        for (int x = std::max(0, -corner.x); x < std::min(coverage.w, canvas.w - corner.x); ++x) {
            const float cover = static_cast<float>(rowOf<Uint8>(coverage, y)[x]) / 255;
            if (cover == 0)
                continue;
            Pixel& pixel = rowOf(canvas, corner.y + y)[corner.x + x];
            const float alpha = cover + (1 - cover) * static_cast<float>(pixel.a) / 255;
            pixel = Pixel(glm::mix(glm::vec4(pixel), ink, cover / alpha) + 0.5f);
            pixel.a = static_cast<Uint8>(std::lround(alpha * 255));
        }
    }
}

} // namespace

Fonts::Fonts(std::filesystem::path resources, Log& log) : _resources(std::move(resources)), _log(log) {
    if (TTF_Init() != 0)
        throw StartupError(fmt::format("cannot draw text: {}", TTF_GetError()));
}

Fonts::~Fonts() {
    _brushes.clear();
    _faces.clear();
    TTF_Quit();
}

float Fonts::width(std::string_view font, std::string_view line) {
    int pixels = 0;
    if (const Face& face = _face(font); face.ruler)
        TTF_SizeUTF8(face.ruler.get(), std::string(line).c_str(), &pixels, nullptr);
    return static_cast<float>(pixels) / RULER_SIZE;
}

Surface Fonts::paint(const DrawItem& item, glm::ivec2 size, float fontSize, int margin) {
    const TextLayout& layout = *item.text;
    const Face& face = _face(layout.source.font);
    Surface canvas = makeSurface(size + 2 * margin);
    if (!face.ruler || !canvas)
        return nullptr;

    // Points are whole numbers; at 9 dots per inch a point is an eighth of a pixel.
    const int points = std::max(8, static_cast<int>(std::lround(fontSize * 8)));
    const int stroke = std::max(1, static_cast<int>(std::lround(fontSize * TextLayout::STROKE)));
    const float lineHeight = static_cast<float>(size.y) / static_cast<float>(layout.lines.size());

    TTF_Font* plain = _brush(face, points, 0);
    if (!plain)
        return nullptr;
    std::vector<std::pair<const char*, int>> lines;
    for (const std::string& line : layout.lines)
        lines.emplace_back(line.c_str(), ascentOf(plain, line));

    const auto paintLines = [&](Color color, int outline, int offset) {
        TTF_Font* font = outline ? _brush(face, points, outline) : plain;
        if (!font)
            return;
        float baseline = (lineHeight + face.capitalHeight * fontSize) / 2;
        for (const auto& [line, ascent] : lines) {
            if (const Surface coverage{TTF_RenderUTF8_Shaded(font, line, {255, 255, 255, 255}, {0, 0, 0, 255})}) {
                const int slack = size.x - (coverage->w - 2 * outline);
                const Align align = layout.source.align;
                const glm::ivec2 corner(align == Align::Left    ? stroke
                                        : align == Align::Right ? slack - stroke
                                                                : slack / 2,
                                        std::lround(baseline) - ascent);
                stamp(*canvas, *coverage, corner + margin + offset - outline, color);
            }
            baseline += lineHeight;
        }
    };
    if (item.outline)
        paintLines(*item.outline, stroke, 0);
    else if (item.shadow)
        paintLines(*item.shadow, 0, stroke);
    paintLines(item.color, 0, 0);
    return canvas;
}

const Fonts::Face& Fonts::_face(std::string_view font) {
    if (const auto known = _faces.find(font); known != _faces.end())
        return known->second;

    Face& face = _faces[std::string(font)];
    const std::filesystem::path file = _resources / fmt::format("{}.font", font);
    face.file.assign(std::istreambuf_iterator<char>(std::ifstream(file, std::ios::binary).rdbuf()), {});
    face.ruler.reset(openFont(face.file, RULER_SIZE));
    int top = 0;
    if (face.ruler)
        TTF_GlyphMetrics(face.ruler.get(), 'H', nullptr, nullptr, nullptr, &top, nullptr);
    else
        _log.error(fmt::format("missing resource \"{}\"", font));
    face.capitalHeight = static_cast<float>(top) / RULER_SIZE;
    return face;
}

TTF_Font* Fonts::_brush(const Face& face, int points, int outline) {
    ++_uses;
    const auto found = std::ranges::find_if(_brushes, [&](const Brush& brush) {
        return brush.face == &face && brush.points == points && brush.outline == outline;
    });
    if (found != _brushes.end()) {
        found->lastUse = _uses;
        return found->font.get();
    }
    Owned<TTF_Font, TTF_CloseFont> font(openFont(face.file, points, BRUSH_DPI));
    if (!font)
        return nullptr;
    TTF_SetFontOutline(font.get(), outline);
    if (_brushes.size() == BRUSHES)
        _brushes.erase(std::ranges::min_element(_brushes, {}, &Brush::lastUse));
    return _brushes.emplace_back(Brush{&face, points, outline, _uses, std::move(font)}).font.get();
}
