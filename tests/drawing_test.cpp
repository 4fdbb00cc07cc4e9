// A frame that is painted again only where it changed has every pixel of the same frame painted whole.

#include <random>

#include "core/main.h"
#include "mahjong/game.h"
#include "platform/blend.h"
#include "platform/image.h"
#include "platform/laying_crew.h"
#include "support/game_test.h"

namespace {

class QuietLog : public Log {
public:
    void debug(std::string_view /*line*/) override {}
    void error(std::string_view line) override { ADD_FAILURE() << line; }
};

std::string pixelsOf(const SDL_Surface& surface) {
    std::string pixels;
    for (int y = 0; y < surface.h; ++y)
        pixels.append(static_cast<const char*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch,
                      4 * static_cast<std::size_t>(surface.w));
    return pixels;
}

/// Draws the list over the last one, then whole, and says where the two pictures first differ.
testing::AssertionResult isPaintedAsIfWhole(Canvas& canvas, const DrawList& list) {
    const std::string patched = pixelsOf(canvas.draw(list));
    canvas.forgetPicture();
    const std::string whole = pixelsOf(canvas.draw(list));
    if (patched == whole)
        return testing::AssertionSuccess();
    const auto at = static_cast<std::size_t>(std::ranges::mismatch(patched, whole).in1 - patched.begin());
    const auto pitch = 4 * static_cast<std::size_t>(list.screenSize.x);
    return testing::AssertionFailure() << "differs first at pixel (" << at % pitch / 4 << ", " << at / pitch << ")";
}

class Drawing : public GameTest, public testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        options.screen = GetParam();
        canvas.emplace(options.screen, resourceFolder(), log);
    }

    /// Plays on for a while, one frame at a time, and compares each frame with itself painted whole.
    void watch(double seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            game->step();
            check();
        }
    }

    /// Also holds the game's watch on the picture to its word: a frame that it calls unchanged lists the same.
    void check() {
        const bool mayHaveChanged = world().pictureHasChanged();
        std::swap(last, picture);
        picture.collect(world().root(), world().camera);
        ++frames;
        ASSERT_TRUE(mayHaveChanged || picture == last) << "a change went unseen in frame " << frames;
        ASSERT_TRUE(isPaintedAsIfWhole(*canvas, picture)) << "in frame " << frames;
    }

    void wheel(float spread) {
        world().input.wheel(options.screen.size() / 2.0f, spread);
        watch(0.1);
    }

    QuietLog log;
    std::optional<Canvas> canvas;
    DrawList picture;
    DrawList last;
    int frames = 0;
};

TEST_P(Drawing, EveryScreenChangingIsPaintedAsIfWhole) {
    // The splash, the preloader, the badge sliding in and pulsing, and the options panel sliding over its shade, where
    // the badge goes on pulsing.
    coldLaunch();
    watch(4.5);
    tap("config_icon");
    watch(GameTest::PANEL + 1.5);
    tap("but_exit");
    watch(GameTest::PANEL);

    // The loading screen's fades, the Classic badge's wiggle, and the level menu's pages sliding by.
    CMain::s_oMain->gotoModeMenu();
    watch(GameTest::SCENE_CHANGE + 1.3);
    CMain::s_oMain->gotoLevelMenu();
    watch(GameTest::SCENE_CHANGE);
    tap("r_arrow");
    watch(0.6);

    // A board dealt, zoomed in and out, and a pair taken.
    CGame::play("classic", settings::MODE_MEDIUM);
    watch(GameTest::SCENE_CHANGE + 0.5);
    for (const float spread : {120.0f, 60.0f, -200.0f})
        wheel(spread);
    const moves::Pair pair = moves::freeTilePairs().back();
    tap(pair.first->name);
    tap(pair.second->name);
    watch(0.6);

    // Memory cards turning over.
    CMain::s_oMain->gotoMemoryGame();
    watch(GameTest::SCENE_CHANGE + 0.5);
    const moves::Pair cards = moves::equalCardPairs().front();
    tap(cards.first->name);
    watch(0.3);
    tap(cards.second->name);
    watch(0.6);
    EXPECT_GT(frames, 1000);
}

TEST(DrawingByHand, PicturesMovingTurningGrowingFadingAndComingAndGoingLeaveNoTrace) {
    const Screen screen{320, 240, 96};
    QuietLog log;
    Canvas canvas(screen, resourceFolder(), log);
    const Sprite* wall = canvas.graphics().findSprite("sprites/bg_game_0");
    const Sprite* block = canvas.graphics().findSprite("sprites/bg_game_1");
    const Sprite* tile = canvas.graphics().findSprite("sprites/tiles/circle1");
    ASSERT_TRUE(wall && block && tile);
    for (int frame = 0; frame < 90; ++frame) {
        const auto t = static_cast<float>(frame);
        const auto at = [](float x, float y, Vec2 size) { return Box::around({x, y}, size); };
        DrawList list{screen.size(), {}};
        list.items = {
            {.box = {{}, screen.size()}, .color = {}, .sprite = wall},
            {.box = at(40 + 0.7f * t, 50, {49, 65}), .color = {}, .sprite = tile},
            {.box = at(static_cast<float>(110 + frame % 5), static_cast<float>(50 + frame % 3), {49, 65}),
             .color = {},
             .sprite = tile},
            {.box = at(180, 50, {49, 65}), .angle = 4 * t, .color = {}, .sprite = tile},
            {.box = at(260, 50, Vec2(30, 40) + t / 3), .color = {}, .sprite = tile},
            {.box = at(250 + t / 4, 55, {12, 12}), .color = {}, .sprite = tile},
            {.box = at(60, 180, {49, 65}), .color = {.a = t / 90}, .sprite = tile},
            {.box = at(150 + t / 2, 180, {70, 50}), .angle = t / 4, .color = {}, .sprite = block},
            {.box = at(240, 180, {60, 60}), .color = {1, t / 90, 1, 1}, .sprite = block},
        };
        if (frame % 7 < 3)
            list.items.insert(list.items.begin() + 2, {.box = at(90, 120, {49, 65}), .color = {}, .sprite = tile});
        ASSERT_TRUE(isPaintedAsIfWhole(canvas, list)) << "in frame " << frame;
    }
}

TEST(DrawingByHand, TextsOfOneSizeHaveLettersOfOneSizeHoweverWideTheyAre) {
    // A clock's digits, in boxes whose widths round to whole pixels by different shares of a pixel: each text's
    // letters must still be painted at the size that the texts share, and so alike wherever their words are.
    const Screen screen{320, 240, 96};
    QuietLog log;
    Canvas canvas(screen, resourceFolder(), log);
    const auto clock = [](std::string words, float width, float top) {
        TextLayout layout{.source = {.words = words, .font = "fonts/arialbd", .fontSize = 40, .align = Align::Left},
                          .lines = {words},
                          .fontSize = 40,
                          .size = {width, 48}};
        return DrawItem{.box = {{10, top}, {10 + width, top + 48}},
                        .color = {1, 1, 1, 1},
                        .text = std::make_shared<const TextLayout>(std::move(layout)),
                        .outline = Color{0, 0, 0, 1}};
    };
    for (const float width : {50.4f, 49.6f, 51.0f}) {
        SCOPED_TRACE(width);
        const DrawList list{screen.size(), {clock("00", width, 10), clock("00:50", 120, 90)}};
        const SDL_Surface& picture = canvas.draw(list);
        // The first digit and a half, with the margin above and below them.
        int inked = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 40; ++x) {
                const Uint32 first = rowOf<Uint32>(picture, y + 2)[x + 4];
                EXPECT_EQ(first, rowOf<Uint32>(picture, y + 82)[x + 4]) << "at (" << x << ", " << y << ")";
                inked += first != rowOf<Uint32>(picture, 0)[0];
                if (HasFailure())
                    return;
            }
        EXPECT_GT(inked, 200) << "the digits are painted";
    }
}

/// What a picture's pixel over `under` comes to: each channel mixed at the pixel's alpha times `alpha`, rounded.
Uint32 expectedOver(Uint32 over, Uint32 under, Uint8 alpha) {
    const long cover = std::lround((over >> 24) * alpha / 255.0);
    Uint32 mixed = 0;
    for (const int shift : {0, 8, 16}) {
        const long channel = std::lround(
            static_cast<double>(((over >> shift) & 0xff) * cover + ((under >> shift) & 0xff) * (255 - cover)) / 255);
        mixed |= static_cast<Uint32>(channel) << shift;
    }
    return mixed;
}

TEST(DrawingByHand, PicturesBlendByTheirAlphaTimesTheirFadeWithinTheClip) {
    // Nineteen pixels: the processor mixes four at a time, copies four that cover fully and skips four that do not
    // cover at all, and mixes what is left over one by one.
    const std::vector<Uint32> pixels{0xff102030, 0xffabcdef, 0xff000000, 0xffffffff, 0x00ffffff, 0x00102030, 0x00000000,
                                     0x00abcdef, 0x00ffffff, 0xff102030, 0x80ff8000, 0x40ffffff, 0xfe0000ff, 0x01ffffff,
                                     0xc8336699, 0x7f00ff00, 0xff000000, 0x10808080, 0xe0abcdef};
    const auto width = static_cast<int>(pixels.size());
    const Surface picture(SDL_CreateRGBSurfaceWithFormat(0, width, 1, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(picture);
    std::ranges::copy(pixels, rowOf<Uint32>(*picture, 0));
    // A window without alpha, and one with alpha, which stays opaque wherever a picture is laid on it.
    for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        const Surface target(SDL_CreateRGBSurfaceWithFormat(0, width + 2, 2, 32, format));
        ASSERT_TRUE(target && canBlend(*target, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_FALSE(canBlend(*target, SDL_PIXELFORMAT_ABGR8888));
        const Uint32 opaque = target->format->Amask;
        const Uint32 kept = 0xffffff | opaque; ///< What a target without alpha leaves unspecified is not compared.
        const auto at = [&](int x, int y) { return rowOf<Uint32>(*target, y)[x] & kept; };
        const Uint32 ground = 0x00406080 | opaque;
        const SDL_Rect everywhere{0, 0, width + 2, 2};

        for (const Uint8 alpha : {255, 128, 1}) {
            SDL_FillRect(target.get(), nullptr, ground);
            blend(*target, *picture, {1, 0}, everywhere, alpha, false);
            for (int x = 0; x < width; ++x)
                EXPECT_EQ(at(x + 1, 0), expectedOver(pixels[x], ground, alpha) | opaque)
                    << "pixel " << x << ", alpha " << int{alpha};
            EXPECT_EQ(at(0, 0), ground);
            EXPECT_EQ(at(width + 1, 0), ground);
            EXPECT_EQ(at(1, 1), ground);
        }

        // Only what lies within the clip is touched, and the picture may lie partly off the target.
        SDL_FillRect(target.get(), nullptr, ground);
        blend(*target, *picture, {-3, 1}, {2, 0, 4, 2}, 255, false);
        for (int x = 0; x < width + 2; ++x)
            EXPECT_EQ(at(x, 1), x >= 2 && x < 6 ? expectedOver(pixels[x + 3], ground, 255) | opaque : ground) << x;

        // A fill mixes one pixel everywhere in its area.
        SDL_FillRect(target.get(), nullptr, ground);
        fill(*target, 0x80ff0000, 24, {1, 0, 9, 2}, everywhere, 200);
        for (int x = 0; x < width + 2; ++x)
            EXPECT_EQ(at(x, 1), x >= 1 && x < 10 ? expectedOver(0x80ff0000, ground, 200) | opaque : ground) << x;
    }
}

TEST(DrawingByHand, PicturesAreLaidOnlyOnPixelsOfThirtyTwoBitsWithColoursOfEight) {
    const struct {
        Uint32 window;
        Uint32 pictures;
    } cases[]{
        {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888},
        {SDL_PIXELFORMAT_BGR888, SDL_PIXELFORMAT_ABGR8888},
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888},
        {SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_RGBA8888},
        // What the library converts, and the game leaves to it.
        {SDL_PIXELFORMAT_RGB565, SDL_PIXELFORMAT_UNKNOWN},
        {SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_UNKNOWN},
        {SDL_PIXELFORMAT_ARGB2101010, SDL_PIXELFORMAT_UNKNOWN},
    };
    for (const auto& [window, pictures] : cases) {
        const Surface target(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, SDL_BITSPERPIXEL(window), window));
        ASSERT_TRUE(target) << SDL_GetError();
        EXPECT_EQ(std::string_view(SDL_GetPixelFormatName(blendFormatFor(*target))),
                  std::string_view(SDL_GetPixelFormatName(pictures)))
            << SDL_GetPixelFormatName(window);
    }
}

TEST(DrawingByHand, ACrewOfThreadsLaysAndStretchesTheVeryPixelsOfOneThread) {
    std::mt19937 random(7);
    const auto noise = [&](int width, int height) {
        Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                // Runs of pixels that cover fully, not at all, or in part.
                rowOf<Uint32>(*surface, y)[x] = (x / 5 + y / 3) % 3 == 0   ? random() | 0xff000000
                                                : (x / 5 + y / 3) % 3 == 1 ? random() & 0x00ffffff
                                                                           : random();
        return surface;
    };
    const glm::ivec2 size{700, 500};
    const Surface big = noise(size.x, size.y);
    const Surface small = noise(61, 37);
    const Surface crewsStretch(SDL_CreateRGBSurfaceWithFormat(0, 333, 251, 32, SDL_PIXELFORMAT_ARGB8888));
    const Surface ownStretch(SDL_CreateRGBSurfaceWithFormat(0, 333, 251, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_EQ(SDL_SoftStretchLinear(small.get(), nullptr, ownStretch.get(), nullptr), 0);

    const SDL_Rect whole{0, 0, size.x, size.y};
    const SDL_Rect cut{13, 7, 600, 411};
    LayingCrew crew(3);
    std::vector<std::string> pictures;
    for (int run = 0; run < 3; ++run) {
        // With the crew, and then one by one; twice more to reuse the crew's threads.
        for (const bool isCrew : {true, false}) {
            const Surface target(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGB888));
            SDL_FillRect(target.get(), nullptr, 0x00406080);
            if (isCrew) {
                crew.stretch(*small, *crewsStretch);
                crew.blend(*big, {0, 0}, whole, 255, true);
                crew.fill(0x80ff0000, 24, {-20, 100, 500, 300}, cut, 200);
                crew.blend(*small, {-9, 480}, whole, 180, false);
                crew.blend(*crewsStretch, {400, -30}, cut, 255, false);
                crew.blend(*big, {351, 17}, cut, 77, false);
                crew.finish(*target);
            } else {
                blend(*target, *big, {0, 0}, whole, 255, true);
                fill(*target, 0x80ff0000, 24, {-20, 100, 500, 300}, cut, 200);
                blend(*target, *small, {-9, 480}, whole, 180, false);
                blend(*target, *ownStretch, {400, -30}, cut, 255, false);
                blend(*target, *big, {351, 17}, cut, 77, false);
            }
            pictures.push_back(pixelsOf(*target));
        }
        ASSERT_EQ(pictures[0], pictures[1]) << "in run " << run;
        pictures.clear();
    }
}

std::string nameOf(const testing::TestParamInfo<Screen>& screen) {
    return fmt::format("{}x{}", screen.param.width, screen.param.height);
}

INSTANTIATE_TEST_SUITE_P(Ratios, Drawing,
                         testing::Values(Screen{800, 600, 96}, Screen{960, 540, 96}, Screen{1000, 450, 96}), nameOf);

} // namespace
