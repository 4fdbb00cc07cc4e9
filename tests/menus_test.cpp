/*
 * Walks through the title, mode and level menus, the shop and the dialogs with taps and back
 * presses, and compares scenes, labels, object counts, sounds and opened links with what each step
 * must leave. Many cases press too early, twice or too often, since a control must act once
 * however it is hit. A second fixture draws real frames on eight screens and measures how bright
 * the sky is behind the mode menu's title, in each language.
 */
#include "core/lang.h"
#include "layouts/layout_settings.h"
#include "layouts/layoutname.h"
#include "platform/image.h"
#include "support/game_test.h"

namespace {

class Menus : public GameTest {
protected:
    // Page 3 is the first that is locked at launch, two turns from page 1. It launches anew, so a
    // test that calls it twice also checks what outlives a launch.
    void turnToBase2() {
        launch();
        openLevelMenu();
        tap("r_arrow");
        tap("r_arrow");
    }

    /// Two taps on one spot, as fast as they can come.
    void doubleTap(std::string_view path) {
        // The spot is looked up once, so the second tap lands there even if the first has covered
        // or removed the control. value() throws if the control cannot be reached.
        const Vec2 pixel = probe::reach(path).value();
        game->tapAt(pixel);
        game->tapAt(pixel);
    }
};

TEST_F(Menus, FirstVisitHidesItsControlsUntilSynchronisedAndStartsTheMusicAfterThreeSeconds) {
    // The late answer leaves a second in which the controls are held back and the back key can be
    // pressed too early.
    doubles.script.outcomes["sign in"] = {.delay = 1};
    useDoubles();
    launch();
    EXPECT_EQ(count("but_play"), 0);
    EXPECT_EQ(count("preloader_anim") + count("splashscreen"), 2);
    game->back();

    wait(2.6);
    EXPECT_EQ(count("preloader_anim") + count("ConfirmPanel") + plays("soundtrack"), 0);
    EXPECT_EQ(game->web().posts.size(), 1U);
    EXPECT_TRUE(doubles.account.achievements.contains(std::string(settings::ACHIEVEMENTS_ID_WELCOME)));
    // 2.6 s was short of the three seconds after which the music starts, and 4.8 s is past them.
    wait(2.2);
    EXPECT_EQ(plays("soundtrack"), 1);
    EXPECT_EQ(count("splashscreen"), 0);
    game->back();
    EXPECT_EQ(count("ConfirmPanel"), 1) << "the early press has not disarmed the key";
}

TEST_F(Menus, MusicAlsoStartsForAPlayerWhoLeavesTheTitleAtOnce) {
    launch();
    tap("but_play", 3);
    EXPECT_EQ(plays("soundtrack"), 1);
}

TEST_F(Menus, PromotionOpensOnTheFirstReturnAndEveryTenthAfter) {
    launch();
    std::vector<int> promoted;
    for (int visit = 1; visit <= 21; ++visit) {
        tap("but_play", SCENE_CHANGE);
        tap("but_exit", SCENE_CHANGE);
        // The tap is also the question: it returns false where no promotion is open, and closes
        // the one that is.
        if (game->tap("but_negate"))
            promoted.push_back(visit);
        wait(PANEL);
    }
    EXPECT_EQ(promoted, (std::vector{1, 11, 21}));
    EXPECT_EQ(game->web().posts.size(), 1U);
}

TEST_F(Menus, EachLinkOpensFromItsOwnControlOnly) {
    launch();
    wait(1.2);
    for (const char* control : {"promoads", "moregames_icon"}) {
        tap(control, PANEL);
        tap("but_confirm", PANEL);
    }
    tap("credits_icon", PANEL);
    // A tap beside the panel must open nothing; the whole list of links is compared below, so one
    // too many would fail too.
    game->tapAt({60, 360});
    tap("CreditsPanel");
    tap("but_exit", PANEL);
    EXPECT_EQ(game->host().openedLinks,
              (std::vector{std::string(settings::PROMO_APP_LINK), std::string(settings::MORE_GAMES_LINK),
                           std::string(settings::WEB_SITE_LINK)}));
}

TEST_F(Menus, LanguageWrapsBothWaysAndLastsOnlyForTheRun) {
    launch();
    tap("config_icon", PANEL);
    tap("arrow_l");
    EXPECT_EQ(text("text_title"), "OPTIES");
    EXPECT_EQ(the("language_icon").renderer()->sprite()->path, "sprites/lang/but_dutch");
    // One step left of English wraps to Dutch, the last language. Three steps right wrap to
    // English again and go on through Italian to French.
    for (int press = 0; press < 3; ++press)
        tap("arrow_r");
    tap("but_exit", PANEL);
    tap("cart_icon", PANEL);
    EXPECT_EQ(text("text_desc"), "5 PIÈCES");
    launch();
    EXPECT_EQ(CMain::s_szLang, "english");
}

TEST_F(Menus, BackKeyWalksToTheQuitDialogOneStepAtATime) {
    startBoard("classic");
    game->back();
    wait(SCENE_CHANGE);
    EXPECT_EQ(world().sceneName(), "game");

    CMain::s_oMain->gotoLevelMenu();
    for (const char* scene : {"levelselection", "mode_menu", "menu"}) {
        // Nine presses in 1.8 s fall into the change of scene, and none of them may carry the game
        // past the scene that is due.
        for (int press = 0; press < 9; ++press) {
            wait(0.2);
            game->back();
        }
        wait(0.3);
        EXPECT_EQ(world().sceneName(), scene);
        EXPECT_EQ(count("LoadingScreen"), 0);
        game->back();
    }
    // Follows the last press of the loop with no time between, and still one dialog has to be open
    // afterwards.
    game->back();
    wait(PANEL);
    tap("ConfirmPanel/general_panel/but_negate", PANEL);
    EXPECT_EQ(count("ConfirmPanel"), 0);
    EXPECT_FALSE(game->host().hasQuit());
    game->back();
    wait(PANEL);
    tap("ConfirmPanel/general_panel/but_confirm");
    EXPECT_TRUE(game->host().hasQuit());
}

TEST_F(Menus, SevenPagesListEveryLayoutOnceAndLockedOnesCannotBeStarted) {
    launch();
    openLevelMenu();
    std::string bonuses;
    // A multiset keeps a layout that is listed twice, which a set would hide from the comparison
    // with the full list.
    std::multiset<std::string> listed;
    for (int page = 1; page <= 7; ++page) {
        EXPECT_EQ(text("cur_page"), fmt::format("{}/7", page));
        EXPECT_EQ(count("l_arrow"), page > 1 ? 1 : 0);
        EXPECT_EQ(count("coming_soon"), page == 1 ? 6 : 0);
        EXPECT_EQ(count("new"), page == 1 ? 2 : 0);
        for (const Object* preview : probe::find("preview")) {
            const Object& card = *preview->parent();
            listed.insert(card.name);
            bonuses += card.at("points/Text").text()->words()[0];
            EXPECT_EQ(preview->renderer()->sprite()->path, "sprites/level_preview/" + card.name);
            EXPECT_EQ(probe::reach(card).has_value(), page <= 2 || page == 7) << card.name;
        }
        // The last page has no right arrow, so the tap returns false there and true on the six
        // pages before.
        EXPECT_EQ(game->tap("r_arrow"), page < 7);
        bonuses += ' ';
    }
    EXPECT_TRUE(std::ranges::is_permutation(listed, layoutname::ALL));
    EXPECT_EQ(bonuses, "355133 315133 335153 315111 1135515 335553 315315 ");
}

TEST_F(Menus, ImpatientTapsStartTheFirstLayoutWithItsOwnMultiplier) {
    launch();
    openLevelMenu();
    // Found before the other layout is tapped, because the 25 impatient taps go to this spot
    // whatever covers it by then.
    const Vec2 easy = *probe::reach("cancer");
    tap("taurus");
    for (int taps = 0; taps < 25; ++taps) {
        game->tapAt(easy);
        game->back();
    }
    wait(1);
    EXPECT_EQ(world().sceneName() + " " + CMain::s_szLayoutSelected, "game taurus");
    EXPECT_EQ(CLayoutSettings::s_iScoreMultByDifficulty, 3);
    EXPECT_EQ(CLayoutSettings::s_iCoinsBonusForWin, 50);
    EXPECT_EQ(count("LoadingScreen"), 0);
}

TEST_F(Menus, PageIsBoughtOnceWithCoinsFromTheShopAndStaysBought) {
    turnToBase2();
    // Five coins short of the price of 1000. One video makes up exactly that, so a double tap that
    // paid twice would show 1005.
    CMain::s_iCoins = 995;
    doubleTap("but_buy");
    wait(PANEL);
    EXPECT_EQ(count("ShopPanel"), 1);
    doubleTap("but_video");
    wait(5.1);
    tap("but_close", 1);
    EXPECT_EQ(text("shop_panel/coin/text_coin") + " " + text("LevelMenu/coin/text_coin"), "1000 1000");
    tap("shop_panel/but_exit", PANEL);

    tap("but_buy", PANEL);
    tap("but_negate", PANEL);
    EXPECT_EQ(count("lock_menu"), 1);
    // Enough for two purchases, so that a double tap that was charged twice would leave 0 and not
    // 1000.
    CMain::s_iCoins = 2000;
    tap("but_buy", PANEL);
    doubleTap("but_confirm");
    wait(PANEL);
    EXPECT_EQ(text("LevelMenu/coin/text_coin"), "1000");

    turnToBase2();
    EXPECT_TRUE(canReach("fortress"));
    EXPECT_EQ(CMain::s_iCoins, 1000);
}

TEST_F(Menus, WalletThatShrinksUnderTheUnlockDialogIsNotOverdrawn) {
    turnToBase2();
    CMain::s_iCoins = 1000;
    tap("but_buy", PANEL);
    // The coins shrink after the dialog has opened, so the confirmation itself has to compare them
    // with the price again.
    CMain::s_iCoins = 999;
    tap("but_confirm", PANEL);
    EXPECT_EQ(CMain::s_iCoins, 999);
    EXPECT_EQ(count("lock_menu"), 1);
}

/// The brightest square of `side` pixels within `area` of a frame, as its mean luma from 0 to 1; 1 if none fits. A star
/// of the night sky stays far below half of a square of four design pixels; a crane, a blossom or the moon is well
/// above it.
float brightestPatch(const SDL_Surface& frame, const Box& area, int side) {
    const auto lumaAt = [&frame](int x, int y) {
        Uint8 red = 0, green = 0, blue = 0;
        SDL_GetRGB(rowOf<Uint32>(frame, y)[x], frame.format, &red, &green, &blue);
        // The three weights add up to 1, so white gives 1 and black 0.
        return (0.2126f * red + 0.7152f * green + 0.0722f * blue) / 255;
    };
    const glm::ivec2 low = glm::max(glm::ivec2(area.min), glm::ivec2(0));
    const glm::ivec2 high = glm::min(glm::ivec2(area.max), glm::ivec2(frame.w, frame.h));
    // Starts at 1 where no square fits, so that an area too small to measure fails the caller's
    // limit instead of passing as dark.
    float brightest = high.x - low.x < side || high.y - low.y < side ? 1 : 0;
    // Steps by half a square, so that a bright spot on the border of two squares is still caught.
    // A side of at least 2 is needed, or the step would be 0 and the loop would not end.
    for (int top = low.y; top + side <= high.y; top += side / 2) {
        for (int left = low.x; left + side <= high.x; left += side / 2) {
            float sum = 0;
            for (int y = top; y < top + side; ++y)
                for (int x = left; x < left + side; ++x)
                    sum += lumaAt(x, y);
            brightest = std::max(brightest, sum / static_cast<float>(side * side));
        }
    }
    return brightest;
}

class ModeMenuTitle : public GameTest, public testing::WithParamInterface<Screen> {};

TEST_P(ModeMenuTitle, StandsOnClearSkyInEveryLanguage) {
    options.screen = GetParam();
    launch();
    for (const std::string_view language : CLang::s_aLanguages) {
        CLang::setLanguage(language);
        // Loaded after the language is set, so that the title is built with the words of that
        // language.
        world().loadScene("mode_menu");
        game->step(2);
        auto& title = const_cast<Object&>(the("ModeMenu/text_title/Text"));
        const float designPixel = world().camera.pixelsPerUnit() / settings::PIXELS_TO_UNITS;
        const Box words = *probe::rectOf(title);
        const Box behind{words.min - 4 * designPixel, words.max + 4 * designPixel};
        // Hidden for the drawing, so that the sky is measured and not the letters.
        title.setActive(false);
        EXPECT_LT(brightestPatch(game->draw(), behind, std::max(2, static_cast<int>(4 * designPixel))), 0.45f)
            << title.text()->words();
        title.setActive(true);
    }
}

std::string nameOf(const testing::TestParamInfo<Screen>& screen) {
    // Both sizes are needed for distinct test names: the width 1280 occurs three times.
    return fmt::format("{}x{}", screen.param.width, screen.param.height);
}

// From 5:4 to 21:9, with both sides of the ratio at which the background is lowered.
INSTANTIATE_TEST_SUITE_P(Ratios, ModeMenuTitle,
                         testing::Values(Screen{1280, 1024, 96}, Screen{1024, 768, 96}, Screen{1280, 800, 96},
                                         Screen{1440, 800, 96}, Screen{1448, 800, 96}, Screen{1280, 720, 96},
                                         Screen{2400, 1080, 420}, Screen{2520, 1080, 96}),
                         nameOf);

} // namespace
