#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"

enum class Align { Left, Center, Right };

/// What decides the shape of a text. Lengths are design pixels.
struct TextShape {
    std::string text;
    std::string font; ///< Resource path.
    float fontSize = 24;
    Vec2 box{1e6f, 1e6f}; ///< Centred on the object. The text wraps, then shrinks, until it fits.
    Align align = Align::Center;

    bool operator==(const TextShape&) const = default;
};

/// A text broken into lines at the size that fits. Never changed, so its address stands for its content.
struct TextLayout {
    static constexpr float LINE_HEIGHT = 1.2f; ///< As a multiple of the font size.
    static constexpr float STROKE = 0.09f;     ///< Width of an outline or offset of a shadow, likewise.

    TextShape source;
    std::vector<std::string> lines;
    float fontSize = 0;
    Vec2 size{}; ///< Design pixels, outline included.

    /// Where the lines lie within the box, in units of the object's own space.
    Box bounds() const;
};

/// Words drawn by an object, plain or with an outline or a shadow.
class Text : public TextShape {
public:
    Color color; ///< Its alpha fades the outline or shadow too.
    std::optional<Color> outline;
    std::optional<Color> shadow;

    /// Laid out again only when the shape has changed.
    const std::shared_ptr<const TextLayout>& layout() const;

private:
    mutable std::shared_ptr<const TextLayout> _layout;
};
