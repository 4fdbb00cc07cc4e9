#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

enum class Align { Left, Center, Right };

/// What decides the shape of a text. Lengths are design pixels.
struct TextShape {
    std::string words;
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

/// Words drawn by an object, plain or with an outline or a shadow. Each setter marks what it changes as seen.
class Text {
public:
    const TextShape& shape() const { return _shape; }
    const std::string& words() const { return _shape.words; }
    Color color() const { return _color; }
    const std::optional<Color>& outline() const { return _outline; }
    const std::optional<Color>& shadow() const { return _shadow; }

    void setWords(std::string words);
    /// A resource path.
    void setFont(std::string_view font);
    void setFontSize(float pixels);
    void setBox(Vec2 pixels);
    void setAlign(Align align);
    /// Its alpha fades the outline or shadow too.
    void setColor(Color color);
    void setOutline(std::optional<Color> color);
    void setShadow(std::optional<Color> color);

    /// Laid out again only when the shape has changed.
    const std::shared_ptr<const TextLayout>& layout() const;

private:
    TextShape _shape;
    Color _color;
    std::optional<Color> _outline;
    std::optional<Color> _shadow;
    mutable std::shared_ptr<const TextLayout> _layout;
};
