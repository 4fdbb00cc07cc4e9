#include "platform/blend.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/image.h"

namespace {

/// Both halves of `lanes`, each a sum of products of bytes up to 255 x 255, divided by 255 and rounded, in the high
/// byte of each half.
constexpr Uint32 byTwoFiftyFive(Uint32 lanes) {
    const Uint32 rounded = lanes + 0x00800080;
    return rounded + ((rounded >> 8) & 0x00ff00ff);
}

/// `over` on `under` at `cover`, every byte alike.
constexpr Uint32 mix(Uint32 over, Uint32 under, Uint32 cover) {
    const Uint32 rest = 255 - cover;
    const Uint32 even = (over & 0x00ff00ff) * cover + (under & 0x00ff00ff) * rest;
    const Uint32 odd = ((over >> 8) & 0x00ff00ff) * cover + ((under >> 8) & 0x00ff00ff) * rest;
    return ((byTwoFiftyFive(even) >> 8) & 0x00ff00ff) | (byTwoFiftyFive(odd) & 0xff00ff00);
}

static_assert(mix(0xff00ff80, 0x00ff0000, 255) == 0xff00ff80);
static_assert(mix(0xff00ff80, 0x00ff0000, 0) == 0x00ff0000);
static_assert(mix(0x00ff0000, 0x00000000, 128) == 0x00800000);

/// How much a pixel covers what lies under it: its own alpha times `alpha`.
constexpr Uint32 coverOf(Uint32 pixel, int alphaShift, Uint32 alpha) {
    return (byTwoFiftyFive(((pixel >> alphaShift) & 0xff) * alpha) >> 8) & 0xff;
}

#ifdef __SSE2__
/// `mix` of four pixels at once, each at the cover in its 32-bit lane of `covers`; the very same bytes.
__m128i mixFour(__m128i over, __m128i under, __m128i covers) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i spread = _mm_or_si128(covers, _mm_slli_epi32(covers, 16));
    const auto mixTwo = [](__m128i above, __m128i below, __m128i shares) {
        const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), shares);
        const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(above, shares), _mm_mullo_epi16(below, rest));
        const __m128i rounded = _mm_add_epi16(sum, _mm_set1_epi16(128));
        return _mm_srli_epi16(_mm_add_epi16(rounded, _mm_srli_epi16(rounded, 8)), 8);
    };
    const __m128i low =
        mixTwo(_mm_unpacklo_epi8(over, zero), _mm_unpacklo_epi8(under, zero), _mm_unpacklo_epi32(spread, spread));
    const __m128i high =
        mixTwo(_mm_unpackhi_epi8(over, zero), _mm_unpackhi_epi8(under, zero), _mm_unpackhi_epi32(spread, spread));
    return _mm_packus_epi16(low, high);
}

__m128i load(const Uint32* pixels) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
}

void store(Uint32* pixels, __m128i four) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), four);
}
#endif

/// `opaque` is the target's alpha mask, set in every pixel written so that a window with alpha stays opaque.
void blendRow(Uint32* to, const Uint32* from, int count, int alphaShift, Uint32 alpha, Uint32 opaque) {
    int x = 0;
#ifdef __SSE2__
    const __m128i keep = _mm_set1_epi32(static_cast<int>(opaque));
    const __m128i shift = _mm_cvtsi32_si128(alphaShift);
    const __m128i byAlpha = _mm_set1_epi32(static_cast<int>(alpha));
    for (; x + 4 <= count; x += 4) {
        const __m128i over = load(from + x);
        const __m128i own = _mm_and_si128(_mm_srl_epi32(over, shift), _mm_set1_epi32(0xff));
        // The product fits the low half of each lane, and the rounding of `byTwoFiftyFive` stays there.
        const __m128i rounded = _mm_add_epi32(_mm_mullo_epi16(own, byAlpha), _mm_set1_epi32(0x80));
        const __m128i covers =
            _mm_and_si128(_mm_srli_epi32(_mm_add_epi32(rounded, _mm_srli_epi32(rounded, 8)), 8), _mm_set1_epi32(0xff));
        // Most of a picture covers fully or not at all, which `mix` would give back unchanged.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(covers, _mm_set1_epi32(255))) == 0xffff)
            store(to + x, over);
        else if (_mm_movemask_epi8(_mm_cmpeq_epi32(covers, _mm_setzero_si128())) != 0xffff)
            store(to + x, _mm_or_si128(mixFour(over, load(to + x), covers), keep));
    }
#endif
    for (; x < count; ++x)
        to[x] = mix(from[x], to[x], coverOf(from[x], alphaShift, alpha)) | opaque;
}

void fillRow(Uint32* to, int count, Uint32 pixel, Uint32 cover, Uint32 opaque) {
    int x = 0;
#ifdef __SSE2__
    const __m128i over = _mm_set1_epi32(static_cast<int>(pixel));
    const __m128i covers = _mm_set1_epi32(static_cast<int>(cover));
    const __m128i keep = _mm_set1_epi32(static_cast<int>(opaque));
    for (; x + 4 <= count; x += 4)
        store(to + x, _mm_or_si128(mixFour(over, load(to + x), covers), keep));
#endif
    for (; x < count; ++x)
        to[x] = mix(pixel, to[x], cover) | opaque;
}

/// The part of `area` that lies within both `clip` and the target.
bool clipped(const SDL_Surface& target, const SDL_Rect& area, const SDL_Rect& clip, SDL_Rect& within) {
    const SDL_Rect whole{0, 0, target.w, target.h};
    SDL_Rect allowed{};
    return SDL_IntersectRect(&clip, &whole, &allowed) && SDL_IntersectRect(&area, &allowed, &within);
}

} // namespace

bool canBlend(const SDL_Surface& target, Uint32 format) {
    const SDL_PixelFormat& to = *target.format;
    int bits = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (!SDL_PixelFormatEnumToMasks(format, &bits, &r, &g, &b, &a))
        return false;
    // Colours of 8 bits each leave one whole byte for alpha.
    const bool isByte = a == 0xff000000 || a == 0x00ff0000 || a == 0x0000ff00 || a == 0x000000ff;
    return bits == 32 && isByte && to.BytesPerPixel == 4 && to.Rmask == r && to.Gmask == g && to.Bmask == b &&
           (to.Amask == 0 || to.Amask == a) && !SDL_MUSTLOCK(&target);
}

Uint32 blendFormatFor(const SDL_Surface& target) {
    const Uint32 format = target.format->format;
    int bits = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (!SDL_PixelFormatEnumToMasks(format, &bits, &r, &g, &b, &a) || bits != 32)
        return SDL_PIXELFORMAT_UNKNOWN;
    const Uint32 withAlpha = SDL_MasksToPixelFormatEnum(32, r, g, b, ~(r | g | b));
    return canBlend(target, withAlpha) ? withAlpha : Uint32{SDL_PIXELFORMAT_UNKNOWN};
}

void blend(SDL_Surface& target, const SDL_Surface& picture, glm::ivec2 at, const SDL_Rect& clip, Uint8 alpha,
           bool isOpaque) {
    SDL_Rect area{};
    if (alpha == 0 || !clipped(target, {at.x, at.y, picture.w, picture.h}, clip, area))
        return;
    for (int y = area.y; y < area.y + area.h; ++y) {
        Uint32* to = rowOf<Uint32>(target, y) + area.x;
        const Uint32* from = rowOf<Uint32>(picture, y - at.y) + (area.x - at.x);
        if (isOpaque && alpha == 255)
            std::memcpy(to, from, 4 * static_cast<std::size_t>(area.w));
        else
            blendRow(to, from, area.w, picture.format->Ashift, alpha, target.format->Amask);
    }
}

void fill(SDL_Surface& target, Uint32 pixel, int alphaShift, const SDL_Rect& area, const SDL_Rect& clip, Uint8 alpha) {
    SDL_Rect covered{};
    const Uint32 cover = coverOf(pixel, alphaShift, alpha);
    if (cover == 0 || !clipped(target, area, clip, covered))
        return;
    for (int y = covered.y; y < covered.y + covered.h; ++y)
        fillRow(rowOf<Uint32>(target, y) + covered.x, covered.w, pixel, cover, target.format->Amask);
}
