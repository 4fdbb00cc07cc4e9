/*
 * Breaks a text into lines and shrinks it until it fits its box. `fit` measures the words once
 * through the graphics device, then has `wrap` lay them out at one font size after another.
 * `Text::layout` keeps the result until the shape differs from the one it was made for.
 */
#include "engine/text.h"

#include <algorithm>

#include "engine/seen.h"
#include "engine/world.h"

namespace {

/// Widths here are multiples of the font size, so that words are measured once for every size that is tried.
struct Word {
    std::string_view text;
    float width;
    bool endsLine;
};

std::vector<Word> measureWords(const TextShape& shape) {
    std::vector<Word> words;
    for (std::string_view rest = shape.words; !rest.empty();) {
        // Without a separator the search gives `npos`, which the minimum turns into the end of the
        // text. Two spaces in a row give an empty word, so the gap keeps its width.
        const std::size_t end = std::min(rest.find_first_of(" \n"), rest.size());
        const std::string_view word = rest.substr(0, end);
        words.push_back(
            {word, devices().graphics.textWidth(shape.font, word), end == rest.size() || rest[end] == '\n'});
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return words;
}

TextLayout wrap(const TextShape& shape, const std::vector<Word>& words, float spaceWidth, float fontSize) {
    const float margins = 2 * TextLayout::STROKE;
    TextLayout layout{.source = shape, .lines = {}, .fontSize = fontSize};
    float lineWidth = 0;
    bool lineIsOpen = false;
    for (const Word& word : words) {
        // Two words of width 2 and a space of 0.25 take 0.18 + 2 + 0.25 + 2 = 4.43: at size 20
        // that is 88.6 and fits a box 100 wide, at 24 it is 106.32 and breaks. A word too wide by
        // itself still gets its line.
        if (lineIsOpen && (lineWidth + spaceWidth + word.width) * fontSize <= shape.box.x) {
            layout.lines.back().append(" ").append(word.text);
            lineWidth += spaceWidth + word.width;
        } else {
            layout.lines.emplace_back(word.text);
            lineWidth = margins + word.width;
        }
        layout.size.x = std::max(layout.size.x, lineWidth * fontSize);
        lineIsOpen = !word.endsLine;
    }
    layout.size.y = static_cast<float>(layout.lines.size()) * TextLayout::LINE_HEIGHT * fontSize;
    return layout;
}

TextLayout fit(const TextShape& shape) {
    const std::vector<Word> words = measureWords(shape);
    const float spaceWidth = words.size() > 1 ? devices().graphics.textWidth(shape.font, " ") : 0;
    TextLayout layout = wrap(shape, words, spaceWidth, shape.fontSize);
    // Wraps afresh each time, since smaller words may need fewer lines: 24, 23.04, 22.12 and so
    // on. At size 1 or below it gives up, and the result may still exceed the box.
    while ((layout.size.x > shape.box.x || layout.size.y > shape.box.y) && layout.fontSize > 1)
        layout = wrap(shape, words, spaceWidth, layout.fontSize * 0.96f);
    return layout;
}

} // namespace

Box TextLayout::bounds() const {
    const float slack = (source.box.x - size.x) / 2;
    const float x = source.align == Align::Left ? -slack : source.align == Align::Right ? slack : 0;
    return Box::around(Vec2(x, 0) / DESIGN_PIXELS_PER_UNIT, size / DESIGN_PIXELS_PER_UNIT);
}

void Text::setWords(std::string words) {
    seen::change(_shape.words, std::move(words));
}

void Text::setFont(std::string_view font) {
    seen::change(_shape.font, font);
}

void Text::setFontSize(float pixels) {
    seen::change(_shape.fontSize, pixels);
}

void Text::setBox(Vec2 pixels) {
    seen::change(_shape.box, pixels);
}

void Text::setAlign(Align align) {
    seen::change(_shape.align, align);
}

void Text::setColor(Color color) {
    seen::change(_color, color);
}

void Text::setOutline(std::optional<Color> color) {
    seen::change(_outline, color);
}

void Text::setShadow(std::optional<Color> color) {
    seen::change(_shadow, color);
}

const std::shared_ptr<const TextLayout>& Text::layout() const {
    // Colours are not part of the shape, so changing them keeps the layout. A new shape gets a new
    // object, and whoever holds the old pointer keeps the old lines.
    if (!_layout || _layout->source != _shape)
        _layout = std::make_shared<const TextLayout>(fit(_shape));
    return _layout;
}
