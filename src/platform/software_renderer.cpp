// The software path of the renderer: an output whose pixels stay from one frame to the next is painted again only where
// the picture has changed, and on its pixels the pictures are laid by hand.

#include <algorithm>

#include "platform/blend.h"
#include "platform/renderer.h"

namespace {

/// The pixels that a software output draws on: its window's, or the canvas.
SDL_Surface* pixelsOf(SDL_Renderer& output, SDL_Surface* canvas) {
    SDL_Window* window = SDL_RenderGetWindow(&output);
    return window ? SDL_GetWindowSurface(window) : canvas;
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

/// Adds an area to a set of areas that do not overlap, joining it with those that it meets. True if anything grew.
bool addArea(std::vector<SDL_Rect>& areas, SDL_Rect area) {
    if (SDL_RectEmpty(&area) || std::ranges::any_of(areas, [&](const SDL_Rect& a) { return contains(a, area); }))
        return false;
    for (auto met = areas.begin(); met != areas.end();) {
        if (SDL_HasIntersection(&*met, &area)) {
            SDL_UnionRect(&*met, &area, &area);
            areas.erase(met);
            met = areas.begin();
        } else {
            ++met;
        }
    }
    areas.push_back(area);
    return true;
}

/// Repainting this share of the screen or more costs as much as painting it whole.
constexpr int MOST_DAMAGE_PERCENT = 60;

} // namespace

bool Renderer::_drawsInSoftware(SDL_Renderer& output) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(&output, &info) == 0 && std::string_view(info.name) == "software";
}

/// The format with alpha whose colours lie in the order of the output's pixels, if pictures can be laid on them.
Uint32 Renderer::_softwareFormat(SDL_Renderer& output, SDL_Surface* canvas) {
    const SDL_Surface* pixels = pixelsOf(output, canvas);
    return pixels ? blendFormatFor(*pixels) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
}

void Renderer::_beginLaying() {
    _target = _blendFormat == SDL_PIXELFORMAT_UNKNOWN ? nullptr : pixelsOf(_output, _canvas);
    if (_target && !canBlend(*_target, _blendFormat))
        _target = nullptr;
}

std::vector<SDL_Rect> Renderer::_damage(const DrawList& list) const {
    const std::vector<DrawItem>& before = _shown.items;
    const std::vector<DrawItem>& after = list.items;
    const auto isKept = [&](std::size_t old, std::size_t now) {
        return before[old] == after[now] && _placed[old].variant == _placing[now].variant;
    };

    // Lists mostly change in place: an item moves, fades or turns, or a run of them comes or goes.
    std::size_t first = 0;
    while (first < before.size() && first < after.size() && isKept(first, first))
        ++first;
    std::size_t last = 0;
    while (first + last < before.size() && first + last < after.size() &&
           isKept(before.size() - 1 - last, after.size() - 1 - last))
        ++last;

    std::vector<SDL_Rect> areas;
    const bool isInPlace = before.size() == after.size();
    for (std::size_t i = first; i + last < std::max(before.size(), after.size()); ++i) {
        if (isInPlace && isKept(i, i))
            continue;
        if (i + last < before.size())
            addArea(areas, _placed[i].bounds);
        if (i + last < after.size())
            addArea(areas, _placing[i].bounds);
    }

    // A stretched picture is drawn whole wherever it is drawn at all, since where it is cut moves its pixels.
    for (bool grew = true; grew;) {
        grew = false;
        for (const Placed& placed : _placing)
            if (placed.isStretched &&
                std::ranges::any_of(areas, [&](const SDL_Rect& a) { return SDL_HasIntersection(&a, &placed.bounds); }))
                grew = addArea(areas, placed.bounds) || grew;
    }
    return areas;
}

void Renderer::_drawWithin(const DrawList& list, const std::vector<SDL_Rect>& areas) {
    std::vector<SDL_Rect> cuts = areas;
    long damaged = 0;
    for (const SDL_Rect& area : cuts)
        damaged += static_cast<long>(area.w) * area.h;
    if (damaged * 100 >= static_cast<long>(_area.w) * _area.h * MOST_DAMAGE_PERCENT)
        cuts = {SDL_Rect{0, 0, _area.w, _area.h}};

    SDL_SetRenderDrawColor(&_output, 0, 0, 0, 255);
    for (const SDL_Rect& cut : cuts) {
        _finishLaying();
        _changed.push_back({_area.x + cut.x, _area.y + cut.y, cut.w, cut.h});
        SDL_RenderSetClipRect(&_output, &cut);
        _clip = {_area.x + cut.x, _area.y + cut.y, cut.w, cut.h};
        SDL_SetRenderDrawBlendMode(&_output, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(&_output, &cut);
        for (std::size_t i = 0; i < list.items.size(); ++i)
            if (SDL_HasIntersection(&cut, &_placing[i].bounds))
                _drawItem(list.items[i], _placing[i]);
    }
    SDL_RenderSetClipRect(&_output, nullptr);
    _clip = _area;
}

void Renderer::_lay(const Placed& placed, Uint8 alpha, bool isOpaque) {
    const SDL_Surface& picture = *placed.picture;
    const glm::ivec2 corner = glm::ivec2(_area.x, _area.y) + glm::ivec2(placed.target.x, placed.target.y);
    const SDL_Rect target{corner.x, corner.y, std::max(1, static_cast<int>(placed.target.w)),
                          std::max(1, static_cast<int>(placed.target.h))};
    if (placed.fill)
        _crew.fill(*static_cast<const Uint32*>(picture.pixels), picture.format->Ashift, target, _clip, alpha);
    else if (placed.coincides)
        _crew.blend(picture, corner, _clip, alpha, isOpaque);
    else
        _layStretched(picture, target, alpha);
}

void Renderer::_layStretched(const SDL_Surface& picture, const SDL_Rect& target, Uint8 alpha) {
    SDL_Rect within{};
    if (!SDL_IntersectRect(&target, &_clip, &within))
        return;
    if (const SDL_Surface* stretch = _stretched(picture, {target.w, target.h}))
        _crew.blend(*stretch, {target.x, target.y}, _clip, alpha, false);
}

void Renderer::_finishLaying() {
    if (!_target)
        return;
    // What the library has been asked to draw so far comes first.
    SDL_RenderFlush(&_output);
    _crew.finish(*_target);
}

const SDL_Surface* Renderer::_stretched(const SDL_Surface& picture, glm::ivec2 size) {
    const auto isDone = [&](const Stretch& s) { return s.frame == _frame && s.from == &picture && s.size == size; };
    if (const auto done = std::ranges::find_if(_stretches, isDone); done != _stretches.end())
        return done->picture.get();

    auto spare = std::ranges::find_if(_stretches, [&](const Stretch& s) { return s.frame != _frame; });
    if (spare == _stretches.end())
        spare = _stretches.insert(spare, Stretch{});
    spare->frame = 0;
    spare->pixels.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y));
    spare->picture.reset(SDL_CreateRGBSurfaceWithFormatFrom(spare->pixels.data(), size.x, size.y, 32, 4 * size.x,
                                                            picture.format->format));
    if (!spare->picture)
        return nullptr;
    _crew.stretch(picture, *spare->picture);
    spare->from = &picture;
    spare->size = size;
    spare->frame = _frame;
    return spare->picture.get();
}
