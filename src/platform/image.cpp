/*
 * Makes, shrinks and greys pictures of 32 bits a pixel. filterDown() mixes source rows into one
 * line for each row of the result, then mixes that line's columns into pixels, both with weights
 * from makeTaps(). Colours are multiplied by alpha for the sums and divided by it at the end, so
 * that transparent pixels lend no colour to their neighbours.
 */
#include "platform/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>

namespace {

/// The source pixels that make one pixel of the result, along one axis.
struct Taps {
    int first;
    std::vector<float> weights;
};

// 1 at distance 0, 0 at 1, slightly negative up to 2 (-0.0625 at 1.5), and 0 beyond.
float catmullRom(float distance) {
    const float x = std::abs(distance);
    if (x < 1)
        return (1.5f * x - 2.5f) * x * x + 1;
    return x < 2 ? ((2.5f - 0.5f * x) * x - 4) * x + 2 : 0;
}

std::vector<Taps> makeTaps(int sourceLength, int length) {
    const float step = static_cast<float>(sourceLength) / static_cast<float>(length);
    std::vector<Taps> all;
    for (int i = 0; i < length; ++i) {
        // From 8 pixels to 4, step is 2: pixel 1 has its centre at 2.5 and takes source pixels 0
        // to 6.
        const float centre = (static_cast<float>(i) + 0.5f) * step - 0.5f;
        Taps taps{std::max(0, static_cast<int>(std::ceil(centre - 2 * step))), {}};
        const int last = std::min(sourceLength - 1, static_cast<int>(centre + 2 * step));
        float sum = 0;
        for (int tap = taps.first; tap <= last; ++tap)
            sum += taps.weights.emplace_back(catmullRom((static_cast<float>(tap) - centre) / step));
        // Taps are cut off at the edges, so the weights are scaled to add up to 1; otherwise
        // brightness would vary there.
        for (float& weight : taps.weights)
            weight /= sum;
        all.push_back(std::move(taps));
    }
    return all;
}

glm::vec4 premultiplied(Pixel pixel) {
    const float alpha = pixel.a;
    return glm::vec4(pixel.r, pixel.g, pixel.b, 1) * alpha;
}

Pixel straight(glm::vec4 sum) {
    // Keeps the division away from sums that are near zero or, through negative weights, below it.
    if (sum.a < 0.5f)
        return {};
    // Negative weights can also overshoot the range, hence the clamp.
    return Pixel(glm::clamp(glm::vec4(sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a) + 0.5f, 0.0f, 255.0f));
}

} // namespace

Surface makeSurface(glm::ivec2 size) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32));
}

Surface filterDown(const SDL_Surface& source, glm::ivec2 size) {
    const std::vector<Taps> across = makeTaps(source.w, size.x);
    const std::vector<Taps> down = makeTaps(source.h, size.y);
    Surface result = makeSurface(size);
    std::vector<glm::vec4> line(static_cast<std::size_t>(source.w));
    for (int y = 0; result && y < size.y; ++y) {
        std::ranges::fill(line, glm::vec4());
        for (int row = down[y].first; const float weight : down[y].weights) {
            const Pixel* pixels = rowOf(source, row++);
            for (int x = 0; x < source.w; ++x)
                line[x] += premultiplied(pixels[x]) * weight;
        }
        for (int x = 0; x < size.x; ++x) {
            glm::vec4 sum{};
            for (int column = across[x].first; const float weight : across[x].weights)
                sum += line[column++] * weight;
            rowOf(*result, y)[x] = straight(sum);
        }
    }
    return result;
}

// The weights add up to 192 of 256, so white, 255, becomes 191. Alpha is kept.
void turnGrey(SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y) {
        for (int x = 0; x < surface.w; ++x) {
            Pixel& pixel = rowOf(surface, y)[x];
            // Luminance, a quarter darker, so that the grey look also reads as switched off.
            pixel.r = pixel.g = pixel.b = static_cast<Uint8>((57 * pixel.r + 113 * pixel.g + 22 * pixel.b) >> 8);
        }
    }
}
