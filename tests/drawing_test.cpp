// A frame that is painted again only where it changed has every pixel of the same frame painted whole.

#include "core/main.h"
#include "mahjong/game.h"
#include "support/game_test.h"

namespace {

class QuietLog : public Log {
public:
    void debug(std::string_view /*line*/) override {}
    void error(std::string_view line) override { ADD_FAILURE() << line; }
};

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

    void check() {
        picture.collect(world().root(), world().camera);
        const std::string patched = pixelsOf(canvas->draw(picture));
        canvas->forgetPicture();
        const std::string whole = pixelsOf(canvas->draw(picture));
        ++frames;
        if (patched != whole) {
            const std::size_t at = std::ranges::mismatch(patched, whole).in1 - patched.begin();
            const std::size_t pitch = 4 * static_cast<std::size_t>(options.screen.width);
            FAIL() << "frame " << frames << " differs first at pixel (" << at % pitch / 4 << ", " << at / pitch << ")";
        }
    }

    static std::string pixelsOf(const SDL_Surface& surface) {
        std::string pixels;
        for (int y = 0; y < surface.h; ++y)
            pixels.append(static_cast<const char*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch,
                          4 * static_cast<std::size_t>(surface.w));
        return pixels;
    }

    void wheel(float spread) {
        world().input.wheel(options.screen.size() / 2.0f, spread);
        watch(0.1);
    }

    QuietLog log;
    std::optional<Canvas> canvas;
    DrawList picture;
    int frames = 0;
};

TEST_P(Drawing, EveryScreenChangingIsPaintedAsIfWhole) {
    // The splash, the preloader, the badge sliding in and pulsing, and the options panel sliding over its shade.
    coldLaunch();
    watch(4.5);
    tap("config_icon");
    watch(GameTest::PANEL);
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

std::string nameOf(const testing::TestParamInfo<Screen>& screen) {
    return fmt::format("{}x{}", screen.param.width, screen.param.height);
}

INSTANTIATE_TEST_SUITE_P(Ratios, Drawing,
                         testing::Values(Screen{800, 600, 96}, Screen{960, 540, 96}, Screen{1000, 450, 96}), nameOf);

} // namespace
