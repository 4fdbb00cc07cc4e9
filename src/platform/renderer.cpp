/*
 * Turns a draw list into pixels in two passes: it first places every item, finding or painting a
 * picture of a fitting size, then draws the items in list order, either all of them or only within
 * the areas that changed. Painted pictures are kept as variants per sprite or text layout, stamped
 * with the frame that last used them, and idle ones are dropped at the end of each draw. Drawing
 * and presenting are separate calls, and the areas painted are handed from one to the other.
 */
#include "platform/renderer.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <numbers>
#include <string_view>

#include <malloc.h>

#include "platform/blend.h"
#include "platform/image.h"

namespace {

/// Sharpening can wait for the next frame once it has taken this long.
constexpr std::chrono::milliseconds SHARPENING_BUDGET(4);

/// The whole pixels that a picture drawn over `box` is painted in.
glm::ivec2 roundedSize(const Box& box) {
    // At least one pixel each way, so that a box shrunk to almost nothing still asks for a picture
    // that can exist.
    return glm::max(glm::round(box.size()), 1.0f);
}
/// Textures that are out of use are kept up to this many screenfuls, and this many for any one picture: enough for
/// every size that a pulsing badge passes through, which would otherwise be painted anew in every cycle.
constexpr float SPARE_SCREENS = 1;
constexpr std::size_t MOST_VARIANTS = 32;

// Clamps before scaling, as a value beyond 0 to 1 would wrap around in a byte. 0.5 gives 127.5,
// which rounds to 128.
Uint8 toByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

/// A background comes without alpha, and converting it whole would hold a third copy of it; this goes band by band.
Texture upload(SDL_Renderer& output, SDL_Surface& picture) {
    if (picture.format->format != SDL_PIXELFORMAT_RGB24)
        return Texture(SDL_CreateTextureFromSurface(&output, &picture));

    // What the last background left free would otherwise stay resident beside this one.
    malloc_trim(0);
    // A picture 150 pixels high goes up in bands of 64, 64 and 22 rows, through one buffer that
    // holds a full band.
    constexpr int BAND_HEIGHT = 64;
    constexpr Uint32 FORMAT = SDL_PIXELFORMAT_ARGB8888;
    Texture texture(SDL_CreateTexture(&output, FORMAT, SDL_TEXTUREACCESS_STATIC, picture.w, picture.h));
    std::vector<Uint32> pixels(static_cast<std::size_t>(picture.w) * BAND_HEIGHT);
    // Without a texture the loop does not run, and the null is returned to the caller.
    for (int y = 0; texture && y < picture.h; y += BAND_HEIGHT) {
        const SDL_Rect band{0, y, picture.w, std::min(BAND_HEIGHT, picture.h - y)};
        SDL_ConvertPixels(band.w, band.h, SDL_PIXELFORMAT_RGB24, rowOf(picture, y), picture.pitch, FORMAT,
                          pixels.data(), 4 * band.w);
        SDL_UpdateTexture(texture.get(), &band, pixels.data(), 4 * band.w);
    }
    return texture;
}

/// The picture in `format`, to be laid by hand. Null if that fails.
Surface keptAs(Surface picture, Uint32 format) {
    if (picture->format->format == format)
        return picture;
    // As for a texture: what the last background left free would otherwise stay resident beside this one.
    if (picture->format->format == SDL_PIXELFORMAT_RGB24)
        malloc_trim(0);
    return Surface(SDL_ConvertSurfaceFormat(picture.get(), format, 0));
}

/// One colour throughout, which looks the same however it is stretched and cut.
bool isUniform(const SDL_Surface& picture) {
    const auto* pixels = static_cast<const Uint8*>(picture.pixels);
    const int bytes = picture.format->BytesPerPixel;
    // Rows are found by the pitch, which may be more than the width times the bytes of a pixel.
    // The first pixel that differs from the top left one ends the search, so only uniform pictures
    // are read to the end.
    for (int y = 0; y < picture.h; ++y)
        for (int x = 0; x < picture.w; ++x)
            if (std::memcmp(pixels + static_cast<std::ptrdiff_t>(y) * picture.pitch + x * bytes, pixels, bytes) != 0)
                return false;
    return true;
}

/// The picture at `size`, scaled once as the output would scale it in every draw. Null if that fails.
Surface stretched(SDL_Surface& picture, glm::ivec2 size) {
    // SDL's linear stretch takes only 32-bit surfaces, both of one format; so a picture of another
    // depth is converted first, and the copy takes the format of its source.
    const Surface converted(
        picture.format->BytesPerPixel == 4 ? nullptr : SDL_ConvertSurfaceFormat(&picture, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_Surface& source = converted ? *converted : picture;
    Surface copy(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, source.format->format));
    if (copy && SDL_SoftStretchLinear(&source, nullptr, copy.get(), nullptr) != 0)
        copy.reset();
    return copy;
}

/// The picture with its colours multiplied by `tint`. Null if that fails.
Surface tintedCopy(SDL_Surface& picture, const Color& tint) {
    Surface copy(SDL_CreateRGBSurfaceWithFormat(0, picture.w, picture.h, 32, SDL_PIXELFORMAT_RGBA32));
    // Without blending, the blit copies alpha as it is, rather than mixing the picture with the
    // empty copy.
    SDL_SetSurfaceBlendMode(&picture, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceColorMod(&picture, toByte(tint.r), toByte(tint.g), toByte(tint.b));
    if (copy && SDL_BlitSurface(&picture, nullptr, copy.get(), nullptr) != 0)
        copy.reset();
    return copy;
}

} // namespace

// The last three initialisers build on one another, so `_keepsPicture`, `_blendFormat` and `_crew`
// must stay declared in that order. Where no pictures are laid by hand, the crew gets no helpers.
Renderer::Renderer(SDL_Renderer& output, const std::filesystem::path& resources, Log& log, SDL_Surface* canvas)
    : _output(output), _canvas(canvas), _pictures(resources, log), _fonts(resources, log),
      _keepsPicture(_drawsInSoftware(output)),
      _blendFormat(_keepsPicture ? _softwareFormat(output, canvas) : Uint32{SDL_PIXELFORMAT_UNKNOWN}),
      _crew(_blendFormat == SDL_PIXELFORMAT_UNKNOWN ? 0 : LayingCrew::helpersForThisMachine()) {}

// Counts variants, including those that hold a picture laid by hand instead of a texture, or
// nothing because painting failed.
std::size_t Renderer::textureCount() const {
    std::size_t count = 0;
    for (const auto& [key, source] : _sources)
        count += source.variants.size();
    return count;
}

// The last frame's placements point to textures and pictures that go away here, so the next draw
// must paint the whole output rather than work out what changed since.
void Renderer::forgetTextures() {
    _sources.clear();
    _hasPicture = false;
}

// The result may differ from `size`, as `Pictures::paint` does not enlarge and leaves large
// pictures unfiltered.
Surface Renderer::paint(std::string_view path, glm::ivec2 size) const {
    const Sprite* sprite = findSprite(path);
    return sprite ? _pictures.paint(*sprite, Material::Default, size) : nullptr;
}

Box Renderer::viewport(Vec2 screenSize, Vec2 outputSize) {
    // The smaller ratio makes both sides fit: a 1600x900 screen on a 1280x1024 output is scaled by
    // 0.8 to 1280x720, with its corner at 0, 152. Neither side of the screen may be zero.
    const Vec2 size = glm::round(screenSize * std::min(outputSize.x / screenSize.x, outputSize.y / screenSize.y));
    const Vec2 corner = glm::floor((outputSize - size) / 2.0f);
    return {corner, corner + size};
}

void Renderer::draw(const DrawList& list) {
    glm::ivec2 outputSize{};
    SDL_GetRendererOutputSize(&_output, &outputSize.x, &outputSize.y);
    const Box view = viewport(list.screenSize, outputSize);
    const glm::ivec2 corner = view.min;
    const glm::ivec2 size = view.size();
    const SDL_Rect area{corner.x, corner.y, size.x, size.y};

    // Painting only the changes needs the last picture still on the output, and in the same place:
    // a moved or resized area starts afresh.
    const bool isWhole = !_keepsPicture || !_hasPicture || !SDL_RectEquals(&area, &_area);
    _area = area;
    _clip = area;
    // Has to come before the items are placed, since `_place` chooses between picture and texture
    // by whether there is a `_target`.
    _beginLaying();
    ++_frame;
    _isSharp = true;
    _sharpeningTime = {};
    // Taken from the rounded area rather than the output, so that items fill exactly the area that
    // is shown.
    const Vec2 zoom = view.size() / list.screenSize;
    _placing.clear();
    for (const DrawItem& item : list.items)
        _placing.push_back(_place(item, {item.box.min * zoom, item.box.max * zoom}));

    SDL_RenderSetViewport(&_output, nullptr);
    if (isWhole) {
        SDL_SetRenderDrawColor(&_output, 0, 0, 0, 255);
        SDL_RenderClear(&_output);
    }
    // From here on, positions count from the corner of the area, as the targets and bounds of the
    // placements do.
    SDL_RenderSetViewport(&_output, &area);
    if (isWhole) {
        for (std::size_t i = 0; i < list.items.size(); ++i)
            _drawItem(list.items[i], _placing[i]);
        _changed = {{0, 0, outputSize.x, outputSize.y}};
    } else {
        _drawWithin(list, _damage(list));
    }
    _finishLaying();

    _hasPicture = true;
    // Replaced only now, as `_damage` needs the list and the placements of the frame before.
    _shown = list;
    // In frame 10, a stretch last used in frame 9 stays and one from frame 8 goes.
    std::erase_if(_stretches, [&](const Stretch& stretch) { return stretch.frame + 1 < _frame; });
    std::swap(_placed, _placing);
    _evict(static_cast<std::size_t>(SPARE_SCREENS * view.size().x * view.size().y));
}

void Renderer::present() {
    // Null also for a software output that draws on a canvas without a window, which is then
    // presented the usual way.
    SDL_Window* window = _keepsPicture ? SDL_RenderGetWindow(&_output) : nullptr;
    if (!window) {
        SDL_RenderPresent(&_output);
    } else if (!_changed.empty()) {
        // SDL queues its drawing commands, so they must be carried out before the window's pixels
        // are shown.
        SDL_RenderFlush(&_output);
        SDL_UpdateWindowSurfaceRects(window, _changed.data(), static_cast<int>(_changed.size()));
    }
    _changed.clear();
}

// Works out where and from what an item is drawn, without drawing it. If there is nothing to draw,
// the result has empty bounds but still carries the variant's id.
Renderer::Placed Renderer::_place(const DrawItem& item, const Box& box) {
    const glm::ivec2 size = roundedSize(box);
    Variant& variant = _variantFor(item, box);
    variant.lastFrame = _frame;
    Placed placed{nullptr, nullptr, variant.id};
    if (!variant.texture && !variant.picture)
        return placed;

    const bool isExact = variant.size == size;
    // The margin scales with the picture. A variant of 100x40 with a margin of 12 covers 124x64 at
    // its own size, and 186x96 when borrowed for a box of 150x60.
    const Vec2 extent = Vec2(variant.size + 2 * variant.margin) * (isExact ? Vec2(1) : box.size() / Vec2(variant.size));
    const Vec2 corner = box.centre() - extent / 2.0f;
    // Only a picture at its own size is moved to whole pixels; a borrowed one keeps its fractions,
    // so that it grows and moves smoothly.
    placed.target = {isExact ? std::round(corner.x) : corner.x, isExact ? std::round(corner.y) : corner.y, extent.x,
                     extent.y};
    // Sampling one texel is cheaper than four, and the same picture when texels and pixels coincide.
    placed.coincides = isExact && item.angle == 0 && static_cast<std::size_t>(extent.x * extent.y) == variant.pixels;
    placed.isStretched = !placed.coincides && !variant.isFlat;
    if (variant.isFlat && item.angle == 0)
        placed.fill = variant.flat;
    if (_target && variant.picture && item.angle == 0) {
        placed.picture = variant.picture.get();
    } else {
        // Reached with a picture only when the item is turned or this frame has no `_target`. The
        // texture stays with the variant for later frames.
        if (!variant.texture)
            variant.texture = Texture(SDL_CreateTextureFromSurface(&_output, variant.picture.get()));
        placed.texture = variant.texture.get();
        if (!placed.texture)
            return placed;
    }

    // Its box once turned, with a pixel more on each side for where it is rounded.
    const float radians = item.angle * std::numbers::pi_v<float> / 180;
    const Vec2 half = extent / 2.0f;
    // The half extents of the upright box around the turned one. A half of 50x10 turned by 90
    // degrees reaches 10 across and 50 down; the sign of the angle makes no difference.
    const Vec2 reach{std::abs(std::cos(radians)) * half.x + std::abs(std::sin(radians)) * half.y,
                     std::abs(std::sin(radians)) * half.x + std::abs(std::cos(radians)) * half.y};
    const Vec2 middle = Vec2(placed.target.x, placed.target.y) + half;
    const glm::ivec2 low = glm::floor(middle - reach) - 2.0f;
    const glm::ivec2 high = glm::ceil(middle + reach) + 2.0f;
    const SDL_Rect reached{low.x, low.y, high.x - low.x, high.y - low.y};
    const SDL_Rect view{0, 0, _area.w, _area.h};
    // An item wholly outside the view gets empty bounds.
    if (!SDL_IntersectRect(&reached, &view, &placed.bounds))
        placed.bounds = {};
    return placed;
}

void Renderer::_drawItem(const DrawItem& item, const Placed& placed) {
    // A baked colour must not be applied twice, so only its alpha is left for the draw.
    const Color tint = _bakesColor(item) ? Color{.a = item.color.a} : item.color;
    if (placed.picture) {
        _lay(placed, toByte(tint.a), item.sprite && item.sprite->isOpaque);
        return;
    }
    SDL_Texture* texture = placed.texture;
    if (!texture)
        return;
    // Pictures asked for by `_lay` may still be waiting, and they belong beneath this item.
    _finishLaying();
    if (const std::optional<SDL_Color> fill = placed.fill) {
        const auto times = [](Uint8 channel, float by) { return toByte(static_cast<float>(channel) / 255 * by); };
        const Uint8 alpha = times(fill->a, tint.a);
        SDL_SetRenderDrawBlendMode(&_output, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(&_output, times(fill->r, tint.r), times(fill->g, tint.g), times(fill->b, tint.b), alpha);
        SDL_RenderFillRectF(&_output, &placed.target);
        return;
    }
    SDL_SetTextureColorMod(texture, toByte(tint.r), toByte(tint.g), toByte(tint.b));
    SDL_SetTextureAlphaMod(texture, toByte(tint.a));
    // Blending is skipped only where neither the picture nor the item's alpha lets anything
    // through.
    const bool isOpaque = item.sprite && item.sprite->isOpaque && tint.a == 1;
    SDL_SetTextureBlendMode(texture, isOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, placed.coincides ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // SDL turns clockwise for a positive angle, hence the minus. The null centre turns the item
    // about the middle of its target.
    SDL_RenderCopyExF(&_output, texture, nullptr, &placed.target, -item.angle, nullptr, SDL_FLIP_NONE);
}

// Returns an exact match, else borrows the nearest size of the same look, else paints a new one.
// The reference holds only until the same source gains another variant, so `_place` finishes with
// it before the next item.
Renderer::Variant& Renderer::_variantFor(const DrawItem& item, const Box& box) {
    const glm::ivec2 size = roundedSize(box);
    Source& source = _sources[item.sprite ? static_cast<const void*>(item.sprite) : item.text.get()];
    // Alpha stays out of the look, so a fading item keeps its variant. Where the colour is not
    // baked, all tints of a sprite share one.
    const Color fill = _bakesColor(item) ? Color{item.color.r, item.color.g, item.color.b} : Color();
    const Look look{item.material, fill, item.outline, item.shadow};

    Variant* nearest = nullptr;
    // For 100x50, a variant of 96x48 is 6 away and one of 110x55 is 15 away, so the first is
    // borrowed.
    const auto distance = [&](const Variant& v) { return std::abs(v.size.x - size.x) + std::abs(v.size.y - size.y); };
    for (Variant& variant : source.variants)
        if (variant.look == look && (!nearest || distance(variant) < distance(*nearest)))
            nearest = &variant;
    if (nearest && nearest->size == size)
        return *nearest;

    // A size counts as at rest once it was missed in the frame before too: it borrows in one frame
    // and is painted in the next. With the budget spent, it is noted as missed again and waits
    // another frame. With nothing to borrow, it is painted at once, whatever the time.
    const bool isAtRest = std::ranges::find(source.missedBefore, size) != source.missedBefore.end();
    if (nearest && (!isAtRest || _sharpeningTime > SHARPENING_BUDGET)) {
        source.missedNow.push_back(size);
        _isSharp = false;
        return *nearest;
    }

    const Clock::time_point start = Clock::now();
    source.text = item.text;
    source.variants.push_back(_makeVariant(item, look, box));
    _sharpeningTime += Clock::now() - start;
    return source.variants.back();
}

Renderer::Variant Renderer::_makeVariant(const DrawItem& item, const Look& look, const Box& box) {
    const glm::ivec2 size = roundedSize(box);
    const int margin = item.sprite ? 0 : 2 + size.y / static_cast<int>(4 * item.text->lines.size());
    Surface picture = item.sprite
                          ? _pictures.paint(*item.sprite, item.material, size)
                          : _fonts.paint(item, size, item.text->fontSize * box.size().x / item.text->size.x, margin);
    // An output that paints only what changed cuts pictures anywhere, and a picture looks the same however it is cut
    // only where it is not stretched.
    const bool isFlat = picture && _keepsPicture && item.sprite && isUniform(*picture);
    // If stretching fails, the picture stays as it is, and `_place` finds that it does not
    // coincide.
    if (picture && _keepsPicture && !isFlat && item.sprite && (picture->w != size.x || picture->h != size.y))
        if (Surface exact = stretched(*picture, size))
            picture = std::move(exact);
    if (picture && item.sprite && look.fill != Color())
        if (Surface tinted = tintedCopy(*picture, look.fill))
            picture = std::move(tinted);
    // Made even without a picture, so that one that can't be painted is found again at this size
    // rather than tried in every frame.
    Variant variant{++_variantsMade, look, size, margin, isFlat, {}, nullptr, nullptr, 0, _frame};
    // Read after tinting, so that the tint is in it, and before the picture is moved away below.
    if (isFlat)
        SDL_GetRGBA(*static_cast<const Uint32*>(picture->pixels), picture->format, &variant.flat.r, &variant.flat.g,
                    &variant.flat.b, &variant.flat.a);
    if (picture) {
        variant.pixels = static_cast<std::size_t>(picture->w) * static_cast<std::size_t>(picture->h);
        if (_blendFormat == SDL_PIXELFORMAT_UNKNOWN)
            variant.texture = upload(_output, *picture);
        else
            variant.picture = keptAs(std::move(picture), _blendFormat);
    }
    return variant;
}

void Renderer::_evict(std::size_t sparePixels) {
    // A count of one means that only this cache still holds the text. A sprite's source holds no
    // text and counts zero, so it stays.
    std::erase_if(_sources, [](const auto& entry) { return entry.second.text.use_count() == 1; });

    std::map<std::uint64_t, std::size_t, std::greater<>> idlePixelsByLastFrame;
    for (auto& [key, source] : _sources) {
        // This frame's misses become those of the frame before, which is what lets `_variantFor`
        // see that a size has come to rest.
        source.missedBefore = std::exchange(source.missedNow, {});
        if (source.variants.size() > MOST_VARIANTS) {
            const auto stalest = std::ranges::min_element(source.variants, {}, &Variant::lastFrame);
            // At most one goes per source and frame, and never one that this frame drew, to which
            // the placements still point.
            if (stalest->lastFrame != _frame)
                source.variants.erase(stalest);
        }
        for (const Variant& variant : source.variants)
            if (variant.lastFrame != _frame)
                idlePixelsByLastFrame[variant.lastFrame] += variant.pixels;
    }

    // The most recently used stay, for as long as they fit.
    for (std::size_t kept = 0; const auto& idle : idlePixelsByLastFrame) {
        kept += idle.second;
        // Variants go by whole frames. With room for 1000 pixels and idle ones of 600 from frame
        // 9, 500 from frame 8 and 100 from frame 7, the sum passes the limit at frame 8, so frames
        // 8 and 7 go and 9 stays.
        if (kept > sparePixels) {
            for (auto& [key, source] : _sources)
                std::erase_if(source.variants, [&](const Variant& variant) { return variant.lastFrame <= idle.first; });
            return;
        }
    }
}
