#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"
#include "platform/fonts.h"
#include "platform/laying_crew.h"
#include "platform/pictures.h"

/// Draws draw lists with an SDL renderer.
///
/// Whatever holds its size is drawn pixel for pixel from a texture made for that size. Whatever is growing or
/// shrinking borrows the nearest texture that exists, and gets its own once it has come to rest.
///
/// An output that keeps its pixels from one frame to the next, as a software one does, is painted again only where
/// the picture has changed: wherever an item came, went or changed, every item there is drawn again, back to front and
/// clipped to that area, which gives the very pixels of a whole redraw. There, whatever is not turned is laid on the
/// output's pixels by this class itself, faster than the library would. That path is drawn in software_renderer.cpp.
class Renderer : public Graphics {
public:
    /// `output` must outlive this, and so must `canvas`: the pixels that a software output without a window draws on.
    Renderer(SDL_Renderer& output, const std::filesystem::path& resources, Log& log, SDL_Surface* canvas = nullptr);

    const Sprite* findSprite(std::string_view path) const override { return _pictures.find(path); }
    float textWidth(std::string_view font, std::string_view line) override { return _fonts.width(font, line); }
    std::size_t textureCount() const override;

    /// Fills the output, with bars where its ratio differs from the screen's. Does not present.
    void draw(const DrawList& list);
    /// Shows what has been drawn: on a window that keeps its pixels, only the areas painted again.
    void present();
    /// False while drawing the same list again would give a sharper picture.
    bool isSharp() const { return _isSharp; }
    /// For a render device that has lost its textures.
    void forgetTextures();
    /// For an output whose pixels may have been lost: the next draw paints it whole.
    void forgetPicture() { _hasPicture = false; }

    /// A sprite as plain pixels, for the window's icon; null if it is missing.
    Surface paint(std::string_view path, glm::ivec2 size) const;

    /// The largest area of the screen's ratio in the middle of an output.
    static Box viewport(Vec2 screenSize, Vec2 outputSize);

private:
    using Clock = std::chrono::steady_clock;

    /// What is baked into a texture, apart from its size.
    struct Look {
        Material material;
        Color fill;
        std::optional<Color> outline;
        std::optional<Color> shadow;

        bool operator==(const Look&) const = default;
    };

    struct Variant {
        std::uint64_t id; ///< Never reused, unlike an address.
        Look look;
        glm::ivec2 size; ///< The area that it was made for.
        int margin;      ///< Pixels around that area.
        bool isFlat;     ///< Of one colour throughout,
        SDL_Color flat;  ///< which is this one.
        Texture texture; ///< Made from `picture` once the output has to draw it, where there is a picture.
        Surface picture; ///< Kept where pictures are laid by hand, in `_blendFormat`.
        std::size_t pixels;
        std::uint64_t lastFrame;
    };

    /// The textures of one sprite or one text layout.
    struct Source {
        std::shared_ptr<const TextLayout> text; ///< Held so that its address cannot be reused.
        std::vector<Variant> variants;
        std::vector<glm::ivec2> missedNow;    ///< Sizes that had to borrow a texture in this frame,
        std::vector<glm::ivec2> missedBefore; ///< and in the one before.
    };

    /// How an item is drawn in one frame.
    struct Placed {
        SDL_Texture* texture = nullptr;
        const SDL_Surface* picture = nullptr; ///< Laid by hand, rather than drawn from `texture`.
        std::uint64_t variant = 0;
        SDL_FRect target{};
        SDL_Rect bounds{}; ///< Every pixel that it may touch, once turned, in viewport pixels.
        bool coincides = false;
        /// Its pixels depend on where it is cut, as they do for a texture that the output stretches.
        bool isStretched = false;
        /// Filled with its colour rather than copied: an output in software stretches a picture with alpha through two
        /// pictures as large as the area that it covers, in every draw.
        std::optional<SDL_Color> fill{};
    };

    /// A picture laid by hand at another size, stretched in this frame or the one before. A picture that comes more
    /// than once at one size, as each tile's face does while the board zooms, is stretched once a frame.
    struct Stretch {
        const SDL_Surface* from;
        glm::ivec2 size;
        std::uint64_t frame;
        std::vector<Uint32> pixels;
        Surface picture; ///< Over `pixels`.
    };

    /// Whether an item's colour is baked into its texture rather than applied in every draw. A software output
    /// tints a picture at a third of the speed at which it copies one, and a text is always drawn in its colour.
    bool _bakesColor(const DrawItem& item) const { return !item.sprite || _keepsPicture; }
    Placed _place(const DrawItem& item, const Box& box);
    void _drawItem(const DrawItem& item, const Placed& placed);
    /// A variant of the item's picture or text to be drawn over `box`, painted at its size rounded.
    Variant& _variantFor(const DrawItem& item, const Box& box);
    Variant _makeVariant(const DrawItem& item, const Look& look, const Box& box);
    void _evict(std::size_t sparePixels);

    // The software path, in software_renderer.cpp.

    static bool _drawsInSoftware(SDL_Renderer& output);
    /// The format with alpha whose colours lie in the order of the output's pixels, if pictures can be laid on them;
    /// otherwise `SDL_PIXELFORMAT_UNKNOWN`.
    static Uint32 _softwareFormat(SDL_Renderer& output, SDL_Surface* canvas);
    /// Finds the pixels on which this frame lays its pictures by hand, if it can.
    void _beginLaying();
    /// The areas, none overlapping another, where this frame's picture may differ from the last one.
    std::vector<SDL_Rect> _damage(const DrawList& list) const;
    void _drawWithin(const DrawList& list, const std::vector<SDL_Rect>& areas);
    /// Lays an item's picture by hand, at `alpha`, within `_clip`, by the next `_finishLaying`.
    void _lay(const Placed& placed, Uint8 alpha, bool isOpaque);
    /// Lays what `_lay` was asked for, after what the library was asked to draw before; to be called before the library
    /// is asked to draw anything more.
    void _finishLaying();
    /// Lays a picture by hand at the size of its target, stretched whole, so that its pixels do not depend on the clip.
    void _layStretched(const SDL_Surface& picture, const SDL_Rect& target, Uint8 alpha);
    const SDL_Surface* _stretched(const SDL_Surface& picture, glm::ivec2 size);

    SDL_Renderer& _output;
    SDL_Surface* const _canvas;
    Pictures _pictures;
    Fonts _fonts;
    std::unordered_map<const void*, Source> _sources;
    std::uint64_t _frame = 0;
    std::uint64_t _variantsMade = 0;
    const bool _keepsPicture;
    /// On an output whose pixels take pictures laid by hand, the format that they are kept in, with alpha; otherwise
    /// `SDL_PIXELFORMAT_UNKNOWN`, and textures are made of whatever pictures come in.
    const Uint32 _blendFormat;
    SDL_Surface* _target = nullptr; ///< The output's pixels in this frame, where pictures are laid by hand.
    SDL_Rect _clip{};               ///< What may be painted of `_target` now.
    std::vector<Stretch> _stretches;
    LayingCrew _crew;

    // The picture on the output: what it shows and how each item was drawn.
    bool _hasPicture = false;
    SDL_Rect _area{};
    DrawList _shown;
    std::vector<Placed> _placed;
    std::vector<Placed> _placing;
    std::vector<SDL_Rect> _changed; ///< Output pixels painted since the last present.
    Clock::duration _sharpeningTime{};
    bool _isSharp = true;
};
