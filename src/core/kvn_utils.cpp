/*
 * Gathers free helpers for screen density, stored preferences, text and object bounds. The density
 * functions all rest on GetScale, and the overloads for compound types pass each number down to
 * the rounding of a single one. The text functions that change or cut a string share
 * mapCharacters, which walks UTF-8 by whole characters. Screen and preferences are reached through
 * devices(), so that must be ready before those helpers are called.
 */
#include "core/kvn_utils.h"

#include <charconv>
#include <cmath>

#include <utf8proc.h>

namespace kvn_utils {
namespace {

// A character's place here is the value of its digit, for writing as well as for reading.
constexpr std::string_view BASE64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
/// Eight bytes fill eleven Base64 digits, with two bits to spare.
constexpr int LONG_DIGITS = 11;

/// Where the n-th bit of the Base64 stream lies in the number: bytes ascend, the bits within each descend.
constexpr int bitOfLong(int n) {
    // For example, n = 0 gives bit 7, n = 7 gives bit 0, and n = 10 gives 8 + 7 - 2 = 13.
    return n / 8 * 8 + 7 - n % 8;
}

// Ties go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int roundHalfToEven(float value) {
    return static_cast<int>(std::nearbyint(value));
}

/// Rewrites a text character by character, up to the first one for which `map` gives the empty text.
template <class Map>
std::string mapCharacters(std::string_view utf8, Map map) {
    std::string result;
    while (!utf8.empty()) {
        utf8proc_int32_t character = 0;
        const auto length =
            utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()), std::ssize(utf8), &character);
        // Malformed UTF-8 gives a length below zero and ends the walk like an empty result, so
        // what came before is kept and the rest dropped. Past the break the length is therefore
        // positive.
        const std::string mapped = length > 0 ? map(character) : "";
        if (mapped.empty())
            break;
        result += mapped;
        utf8.remove_prefix(static_cast<std::size_t>(length));
    }
    return result;
}

std::string encode(utf8proc_int32_t character) {
    utf8proc_uint8_t bytes[4];
    return {bytes, bytes + utf8proc_encode_char(character, bytes)};
}

} // namespace

float GetDPI() {
    const float dpi = devices().host.screen().dpi;
    // The fallback also keeps GetScale above zero for PixelToDp, which divides by it.
    return dpi == 0 ? DEFAULT_DPI : dpi;
}

float GetScale() {
    return GetDPI() / DEFAULT_DPI;
}

// The added half carries a fraction upwards: 10.1 becomes 10.6 and then 11. A whole product lands
// on a tie and goes to the even side, so 20 stays 20 and 21 gives 22.
int DpToPixel(float dp) {
    return roundHalfToEven(GetScale() * dp + 0.5f);
}

int DpToPixel(int dp) {
    return DpToPixel(static_cast<float>(dp));
}

Vec2 DpToPixel(Vec2 vector) {
    return {DpToPixel(vector.x), DpToPixel(vector.y)};
}

Vec3 DpToPixel(Vec3 vector) {
    return {DpToPixel(Vec2(vector)), DpToPixel(vector.z)};
}

Rect DpToPixel(const Rect& rect) {
    const Vec2 corner = DpToPixel(Vec2(rect.x, rect.y));
    const Vec2 size = DpToPixel(Vec2(rect.width, rect.height));
    return {corner.x, corner.y, size.x, size.y};
}

RectOffset DpToPixel(const RectOffset& rectOffset) {
    return {DpToPixel(rectOffset.left), DpToPixel(rectOffset.right), DpToPixel(rectOffset.top),
            DpToPixel(rectOffset.bottom)};
}

GuiStyle DpToPixel(const GuiStyle& style) {
    const Vec2 fixedSize = DpToPixel(Vec2(style.fixedWidth, style.fixedHeight));
    return {.border = DpToPixel(style.border),
            .padding = DpToPixel(style.padding),
            .margin = DpToPixel(style.margin),
            .overflow = DpToPixel(style.overflow),
            .contentOffset = DpToPixel(style.contentOffset),
            .fixedWidth = fixedSize.x,
            .fixedHeight = fixedSize.y,
            .fontSize = DpToPixel(style.fontSize)};
}

// Mirrors DpToPixel by taking the half away, so a fraction is dropped: 10.9 becomes 10.4 and then
// 10.
int PixelToDp(float px) {
    return roundHalfToEven(px / GetScale() - 0.5f);
}

int PixelToDp(int px) {
    return PixelToDp(static_cast<float>(px));
}

Rect ScreenSizeDpUnit() {
    static const Vec2 ScreenSize(PixelToDp(devices().host.screen().width), PixelToDp(devices().host.screen().height));
    return {0, 0, ScreenSize.x, ScreenSize.y};
}

ResolutionType GetResolutionType() {
    // The number of limits exceeded is the enum value, so both must stay in ascending order. A
    // scale of 2 exceeds three of them and gives xhdpi; a scale of exactly 1 exceeds one and gives
    // mdpi.
    constexpr float UPPER_LIMITS[] = {0.75f, 1, 1.5f, 2.25f, 3.25f};
    return static_cast<ResolutionType>(
        std::ranges::count_if(UPPER_LIMITS, [](float limit) { return GetScale() > limit; }));
}

float DeviceDiagonalSizeInInches() {
    const Screen screen = devices().host.screen();
    // Asks for the raw density, because the fallback of GetDPI would yield a made-up size.
    return screen.dpi == 0 ? INFINITY : glm::length(screen.size() / screen.dpi);
}

void PlayerPrefsSetBool(std::string_view key, bool state) {
    devices().preferences.setInt(key, state ? 1 : 0);
}

bool PlayerPrefsGetBool(std::string_view key) {
    return devices().preferences.getInt(key) == 1;
}

void PlayerPrefsSetLong(std::string_view key, std::int64_t x) {
    std::size_t digits[LONG_DIGITS] = {};
    // Stream bit n goes to digit n / 6, highest bit first. For x = 1 the set bit is n = 7, which
    // puts 16 into digit 1, and the stored text is "AQAAAAAAAAA=".
    for (int n = 0; n < 64; ++n)
        digits[n / 6] |= (static_cast<std::uint64_t>(x) >> bitOfLong(n) & 1) << (5 - n % 6);
    std::string text;
    for (const std::size_t digit : digits)
        text += BASE64[digit];
    devices().preferences.setString(key, text + '=');
}

std::int64_t PlayerPrefsGetLong(std::string_view key) {
    const std::string text = devices().preferences.getString(key);
    // Needs eleven valid digits and at least one character after them, which is not examined. The
    // check also ensures that find below succeeds for every digit.
    if (text.size() <= LONG_DIGITS || text.find_first_not_of(BASE64) < LONG_DIGITS)
        return 0;
    std::uint64_t value = 0;
    for (int n = 0; n < 64; ++n)
        value |= (static_cast<std::uint64_t>(BASE64.find(text[n / 6])) >> (5 - n % 6) & 1) << bitOfLong(n);
    return static_cast<std::int64_t>(value);
}

Color HexToColor(std::string_view hex) {
    std::uint32_t rgba = 0;
    // All of the first eight characters must be hex digits, or parsing stops early; anything after
    // them is ignored. "FF8000FF" gives the channels 1, 0.502, 0 and 1.
    if (hex.size() < 8 || std::from_chars(hex.data(), hex.data() + 8, rgba, 16).ptr != hex.data() + 8)
        return {};
    const auto channel = [rgba](int shift) { return static_cast<float>(rgba >> shift & 0xFF) / 255; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

void setTextProps(Text& oText, std::string_view szFont, std::string_view szColor, std::string_view szStrokeColor) {
    oText.setFont(szFont);
    oText.setColor(HexToColor(szColor));
    if (oText.outline())
        oText.setOutline(HexToColor(szStrokeColor));
    else if (oText.shadow())
        oText.setShadow(HexToColor(szStrokeColor));
}

std::string formatTime(float iMillisec) {
    // Rounds to whole milliseconds, then drops the part of a second: 61500 gives 61 and "01:01".
    // An hour wraps round to "00:00".
    const long long seconds = std::llround(iMillisec) / 1000;
    return fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60);
}

std::string formatTime2(float iSeconds) {
    return fmt::format("{:02}", static_cast<int>(iSeconds - std::floor(iSeconds / 60) * 60));
}

std::string toUpper(std::string_view utf8) {
    // A mapping of one character to one cannot turn this letter into two, so it is handled apart.
    constexpr utf8proc_int32_t SHARP_S = 0xDF;
    return mapCharacters(utf8, [](utf8proc_int32_t c) { return c == SHARP_S ? "SS" : encode(utf8proc_toupper(c)); });
}

std::string toLower(std::string_view utf8) {
    return mapCharacters(utf8, [](utf8proc_int32_t c) { return encode(utf8proc_tolower(c)); });
}

std::string truncate(std::string_view utf8, int units) {
    return mapCharacters(utf8, [&units](utf8proc_int32_t c) {
        // A character above 0xFFFF takes two UTF-16 units. With 3 units and two such characters,
        // the first leaves 1 and the second -1, so only the first is kept.
        units -= c > 0xFFFF ? 2 : 1;
        return units >= 0 ? encode(c) : "";
    });
}

Box _getMaxBounds(const Object& g) {
    Box bounds = Box::around(g.worldPosition(), {});
    g.visitActive([&bounds](const Object& object, const Placement&, float) {
        // An object that draws nothing joins the box with itself, which leaves it unchanged.
        bounds = bounds.joined(object.drawnBounds().value_or(bounds));
    });
    return bounds;
}

} // namespace kvn_utils
