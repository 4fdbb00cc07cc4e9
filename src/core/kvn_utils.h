#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/world.h"

/// The small general kit of the game.
namespace kvn_utils {

// Screen density. A dp is one pixel at `DEFAULT_DPI`, which also stands in for a density that is not known.

inline constexpr float DEFAULT_DPI = 160;

enum class ResolutionType { ldpi, mdpi, hdpi, xhdpi, xxhdpi, xxxhdpi };

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const RectOffset&) const = default;
};

/// The measures of a label that is laid out in screen pixels.
struct GuiStyle {
    RectOffset border{}, padding{}, margin{}, overflow{};
    Vec2 contentOffset{};
    float fixedWidth = 0, fixedHeight = 0;
    int fontSize = 0;
};

float GetDPI();
float GetScale();
int DpToPixel(float dp);
int DpToPixel(int dp);
Vec2 DpToPixel(Vec2 vector);
Vec3 DpToPixel(Vec3 vector);
Rect DpToPixel(const Rect& rect);
RectOffset DpToPixel(const RectOffset& rectOffset);
GuiStyle DpToPixel(const GuiStyle& style);
int PixelToDp(float px);
int PixelToDp(int px);
/// As it was at the first call.
Rect ScreenSizeDpUnit();
ResolutionType GetResolutionType();
/// Infinite when the density is not known.
float DeviceDiagonalSizeInInches();

// Preferences. The stored forms are part of the saved game and must not change.

void PlayerPrefsSetBool(std::string_view key, bool state);
bool PlayerPrefsGetBool(std::string_view key);
/// Stored as the Base64 of its eight bytes, least significant first.
void PlayerPrefsSetLong(std::string_view key, std::int64_t x);
/// 0 for a missing key or a malformed text.
std::int64_t PlayerPrefsGetLong(std::string_view key);

// Texts

/// From "RRGGBBAA"; white for a malformed text.
Color HexToColor(std::string_view hex);
/// The stroke colour goes to the text's outline, or else to its shadow, if it has either.
void setTextProps(Text& oText, std::string_view szFont, std::string_view szColor, std::string_view szStrokeColor);
/// "MM:SS" within the hour.
std::string formatTime(float iMillisec);
/// "SS" within the minute.
std::string formatTime2(float iSeconds);
std::string toUpper(std::string_view utf8);
std::string toLower(std::string_view utf8);
/// The start of a text, at most `units` UTF-16 code units long and never cut inside a character.
std::string truncate(std::string_view utf8, int units);

// Objects and collections

/// The world box around an object's position and everything that it and its active descendants draw.
Box _getMaxBounds(const Object& g);

template <class T>
void shuffle(std::span<T> array) {
    for (std::size_t i = 0; i < array.size(); ++i)
        std::swap(array[i], array[i + world().random.index(array.size() - i)]);
}

template <class T>
void shuffleList(std::vector<T>& list) {
    for (std::size_t n = list.size(); n > 1; --n)
        std::swap(list[world().random.index(n)], list[n - 1]);
}

} // namespace kvn_utils
