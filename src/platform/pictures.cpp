/*
 * Reads the sprite index once at construction, then loads picture files on demand. A lookup hands
 * out a pointer to an entry of the map, and painting takes that pointer back, picks a stored zoom
 * level, loads its file and, if need be, shrinks or greys it. No loaded picture is kept here, so
 * every paint reads its file again.
 */
#include "platform/pictures.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include <SDL_image.h>
#include <fmt/core.h>

#include "platform/image.h"

namespace {

/// Filtering more pixels than this would cost a frame. Such pictures are panels and backgrounds, whose level is less
/// than twice their size on screen, which the renderer's own scaling handles well.
constexpr int MOST_PIXELS_TO_FILTER = 250'000;

} // namespace

Pictures::Pictures(std::filesystem::path resources, Log& log) : _resources(std::move(resources)), _log(log) {
    std::ifstream index(_resources / "sprites.index");
    for (std::string line; std::getline(index, line);) {
        std::istringstream fields(line);
        Entry entry;
        fields >> entry.path >> entry.size.x >> entry.size.y >> entry.extension;
        // The integers after the extension are the levels. A line with none is dropped, so `paint`
        // can count on a last level.
        entry.levels.assign(std::istream_iterator<int>(fields), {});
        entry.isOpaque = entry.extension == "jpg";
        if (!entry.levels.empty())
            _entries.emplace(entry.path, entry);
    }
    if (_entries.empty())
        throw StartupError(fmt::format("the game's resources are missing from {}", _resources.string()));
}

const Sprite* Pictures::find(std::string_view path) const {
    const auto entry = _entries.find(path);
    return entry == _entries.end() ? nullptr : &entry->second;
}

Surface Pictures::paint(const Sprite& sprite, Material material, glm::ivec2 size) const {
    const auto& entry = static_cast<const Entry&>(sprite);
    // Takes the first level that covers the area both ways. The last is left out of the search and
    // so is the fallback: with levels 50 and 100 of a 200x100 design, 90x60 takes 100, and so does
    // 300x200.
    const auto level = std::find_if(entry.levels.begin(), entry.levels.end() - 1, [&](int percent) {
        const glm::ivec2 stored = glm::round(entry.size * static_cast<float>(percent) / 100.0f);
        return stored.x >= size.x && stored.y >= size.y;
    });
    const std::filesystem::path file = _resources / fmt::format("{}@{}.{}", entry.path, *level, entry.extension);
    Surface picture(IMG_Load(file.c_str()));
    if (!picture) {
        _log.error(fmt::format("missing resource \"{}\"", entry.path));
        return nullptr;
    }

    const glm::ivec2 stored(picture->w, picture->h);
    // Only ever shrinks: an area larger than the stored picture gets it as stored.
    const glm::ivec2 wanted = glm::min(size, stored);
    const bool filters = wanted != stored && stored.x * stored.y <= MOST_PIXELS_TO_FILTER;
    const bool greys = material == Material::Saturation;
    if ((filters || greys) && picture->format->format != SDL_PIXELFORMAT_RGBA32)
        picture.reset(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (picture && filters)
        picture = filterDown(*picture, wanted);
    if (picture && greys)
        turnGrey(*picture);
    return picture;
}
