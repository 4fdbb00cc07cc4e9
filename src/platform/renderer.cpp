#include "platform/renderer.h"

#include <algorithm>
#include <map>

#include <malloc.h>

#include "platform/image.h"

namespace {

/// Sharpening can wait for the next frame once it has taken this long.
constexpr std::chrono::milliseconds SHARPENING_BUDGET(4);
/// Textures that are out of use are kept up to this many screenfuls, and this many for any one picture.
constexpr float SPARE_SCREENS = 1;
constexpr std::size_t MOST_VARIANTS = 4;

Uint8 toByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

/// A background comes without alpha, and converting it whole would hold a third copy of it; this goes band by band.
Texture upload(SDL_Renderer& output, SDL_Surface& picture) {
    if (picture.format->format != SDL_PIXELFORMAT_RGB24)
        return Texture(SDL_CreateTextureFromSurface(&output, &picture));

    // What the last background left free would otherwise stay resident beside this one.
    malloc_trim(0);
    constexpr int BAND_HEIGHT = 64;
    constexpr Uint32 FORMAT = SDL_PIXELFORMAT_ARGB8888;
    Texture texture(SDL_CreateTexture(&output, FORMAT, SDL_TEXTUREACCESS_STATIC, picture.w, picture.h));
    std::vector<Uint32> pixels(static_cast<std::size_t>(picture.w) * BAND_HEIGHT);
    for (int y = 0; texture && y < picture.h; y += BAND_HEIGHT) {
        const SDL_Rect band{0, y, picture.w, std::min(BAND_HEIGHT, picture.h - y)};
        SDL_ConvertPixels(band.w, band.h, SDL_PIXELFORMAT_RGB24, rowOf(picture, y), picture.pitch, FORMAT,
                          pixels.data(), 4 * band.w);
        SDL_UpdateTexture(texture.get(), &band, pixels.data(), 4 * band.w);
    }
    return texture;
}

} // namespace

Renderer::Renderer(SDL_Renderer& output, const std::filesystem::path& resources, Log& log)
    : _output(output), _pictures(resources, log), _fonts(resources, log) {}

std::size_t Renderer::textureCount() const {
    std::size_t count = 0;
    for (const auto& [key, source] : _sources)
        count += source.variants.size();
    return count;
}

Surface Renderer::paint(std::string_view path, glm::ivec2 size) const {
    const Sprite* sprite = findSprite(path);
    return sprite ? _pictures.paint(*sprite, Material::Default, size) : nullptr;
}

Box Renderer::viewport(Vec2 screenSize, Vec2 outputSize) {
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
    SDL_SetRenderDrawColor(&_output, 0, 0, 0, 255);
    SDL_RenderClear(&_output);
    SDL_RenderSetViewport(&_output, &area);

    ++_frame;
    _isSharp = true;
    _sharpeningTime = {};
    const Vec2 zoom = view.size() / list.screenSize;
    for (const DrawItem& item : list.items)
        _drawItem(item, {item.box.min * zoom, item.box.max * zoom});
    _evict(static_cast<std::size_t>(SPARE_SCREENS * view.size().x * view.size().y));
}

void Renderer::_drawItem(const DrawItem& item, const Box& box) {
    const glm::ivec2 size = glm::max(glm::round(box.size()), 1.0f);
    Variant& variant = _variantFor(item, size);
    variant.lastFrame = _frame;
    SDL_Texture* texture = variant.texture.get();
    if (!texture)
        return;

    const bool isExact = variant.size == size;
    const Vec2 extent = Vec2(variant.size + 2 * variant.margin) * (isExact ? Vec2(1) : box.size() / Vec2(variant.size));
    const Vec2 corner = box.centre() - extent / 2.0f;
    const SDL_FRect target{isExact ? std::round(corner.x) : corner.x, isExact ? std::round(corner.y) : corner.y,
                           extent.x, extent.y};

    const Color tint = item.sprite ? item.color : Color{.a = item.color.a};
    SDL_SetTextureColorMod(texture, toByte(tint.r), toByte(tint.g), toByte(tint.b));
    SDL_SetTextureAlphaMod(texture, toByte(tint.a));
    const bool isOpaque = item.sprite && item.sprite->isOpaque && tint.a == 1;
    SDL_SetTextureBlendMode(texture, isOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Sampling one texel is cheaper than four, and the same picture when texels and pixels coincide.
    const bool coincides =
        isExact && item.angle == 0 && static_cast<std::size_t>(extent.x * extent.y) == variant.pixels;
    SDL_SetTextureScaleMode(texture, coincides ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderCopyExF(&_output, texture, nullptr, &target, -item.angle, nullptr, SDL_FLIP_NONE);
}

Renderer::Variant& Renderer::_variantFor(const DrawItem& item, glm::ivec2 size) {
    Source& source = _sources[item.sprite ? static_cast<const void*>(item.sprite) : item.text.get()];
    const Color fill = item.sprite ? Color() : Color{item.color.r, item.color.g, item.color.b};
    const Look look{item.material, fill, item.outline, item.shadow};

    Variant* nearest = nullptr;
    const auto distance = [&](const Variant& v) { return std::abs(v.size.x - size.x) + std::abs(v.size.y - size.y); };
    for (Variant& variant : source.variants)
        if (variant.look == look && (!nearest || distance(variant) < distance(*nearest)))
            nearest = &variant;
    if (nearest && nearest->size == size)
        return *nearest;

    const bool isAtRest = std::ranges::find(source.missedBefore, size) != source.missedBefore.end();
    if (nearest && (!isAtRest || _sharpeningTime > SHARPENING_BUDGET)) {
        source.missedNow.push_back(size);
        _isSharp = false;
        return *nearest;
    }

    const Clock::time_point start = Clock::now();
    source.text = item.text;
    source.variants.push_back(_makeVariant(item, look, size));
    _sharpeningTime += Clock::now() - start;
    return source.variants.back();
}

Renderer::Variant Renderer::_makeVariant(const DrawItem& item, const Look& look, glm::ivec2 size) {
    const int margin = item.sprite ? 0 : 2 + size.y / static_cast<int>(4 * item.text->lines.size());
    const Surface picture =
        item.sprite ? _pictures.paint(*item.sprite, item.material, size) : _fonts.paint(item, size, margin);
    Variant variant{look, size, margin, nullptr, 0, _frame};
    if (picture) {
        variant.texture = upload(_output, *picture);
        variant.pixels = static_cast<std::size_t>(picture->w) * static_cast<std::size_t>(picture->h);
    }
    return variant;
}

void Renderer::_evict(std::size_t sparePixels) {
    std::erase_if(_sources, [](const auto& entry) { return entry.second.text.use_count() == 1; });

    std::map<std::uint64_t, std::size_t, std::greater<>> idlePixelsByLastFrame;
    for (auto& [key, source] : _sources) {
        source.missedBefore = std::exchange(source.missedNow, {});
        if (source.variants.size() > MOST_VARIANTS) {
            const auto stalest = std::ranges::min_element(source.variants, {}, &Variant::lastFrame);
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
        if (kept > sparePixels) {
            for (auto& [key, source] : _sources)
                std::erase_if(source.variants, [&](const Variant& variant) { return variant.lastFrame <= idle.first; });
            return;
        }
    }
}
