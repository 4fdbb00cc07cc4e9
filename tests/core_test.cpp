/*
 * Plays the launched game in simulated time to check what its screens share: scene changes,
 * fitting to the screen, stored values, texts, buttons and dialogs. Tests that need the menu call
 * `launch`, while those that only need the services or a certain screen set their options and call
 * `coldLaunch`. Widgets under test are built through `stage`, then driven by touches and waits,
 * and judged by what is drawn, heard or reachable. Progress and texts live in statics of `CMain`
 * and `CLang`, so the order of steps within a test matters.
 */
#include "core/buttons.h"
#include "core/dialogs.h"
#include "core/kvn_utils.h"
#include "core/lang.h"
#include "core/performance_meter.h"
#include "core/screen_manager.h"
#include "core/ui.h"
#include "support/game_test.h"

namespace {

using namespace kvn_utils;

class Core : public GameTest {
protected:
    /// Builds in front of everything, with the origin in the middle of the screen.
    Object& stage(const Builder& build) {
        // The object is placed before `build` runs, so what `build` adds is laid out around the
        // middle of the screen, in front of the menu that `launch` brought up.
        return world().create("stage", [&](Object& object) {
            object.setPosition({ui::CANVAS_CENTRE, depth::OVERLAY});
            build(object);
        });
    }

    // Where the origin of `stage` appears, in the coordinates that touches use. The tests both
    // press here and compare the edges of hit areas with it.
    static constexpr Vec2 MIDDLE{640, 360};
};

TEST_F(Core, SceneChangesBehindTheLoadingScreenAndKeepsOneRoot) {
    launch();
    const CMain* root = CMain::s_oMain;
    // The press changes the state at once, but the old scene stays for 0.9 seconds under a cover
    // that already blocks its buttons. The scene is swapped in the next tenth of a second, while
    // the cover is still more than 0.7 opaque, so the swap is not seen.
    tap("but_play", 0.9);
    EXPECT_EQ(world().sceneName(), "menu");
    EXPECT_EQ(root->getState(), settings::STATE_MENUMODE);
    EXPECT_FALSE(canReach("config_icon"));
    wait(0.1);
    EXPECT_EQ(world().sceneName(), "mode_menu");
    EXPECT_GT(the("LoadingScreen").renderer()->color().a, 0.7f);
    wait(1);
    EXPECT_EQ(count("LoadingScreen"), 0);

    // Going back to the menu loads its scene again. The coins and the address of the root show
    // that the first `Main` lived on, and was neither doubled nor replaced by a fresh one.
    CMain::s_iCoins = 7;
    tap("but_exit", SCENE_CHANGE);
    EXPECT_EQ(count("Main"), 1);
    EXPECT_EQ(CMain::s_oMain.get(), root);
    EXPECT_EQ(CMain::s_iCoins, 7);
}

TEST_F(Core, FitCutsTheCanvasAndMovesAnchoredElementsInward) {
    // `cut` is how much of the canvas is lost at each side and at the top and bottom, and `banner`
    // is the height of the advertisement, both in world units.
    struct Case {
        Screen screen;
        bool ads;
        float halfHeight;
        Vec2 cut;
        float banner;
    };
    // The canvas is 8 units wide and 6 high, and the view never shows anything beyond it. At 1920
    // x 1080 the full width fits, so half the height is 4 * 1080 / 1920 = 2.25 and 3 - 2.25 = 0.75
    // is cut above and below. At 1280 x 1024 the full height fits, half the width is 3.75, and
    // 0.25 is cut at each side. A banner's pixels are scaled by 8 / width. The last case allows
    // advertisements and still expects no banner.
    for (const Case& c :
         {Case{{1920, 1080, 420}, true, 2.25f, {0, 0.75f}, 8 * 84 / 1920.0f},
          Case{{1280, 1024, 96}, false, 3, {0.25f, 0}, 0}, Case{{1024, 768, 160}, true, 3, {0, 0}, 8 * 90 / 1024.0f},
          Case{{1800, 1000, 0}, true, 2.2222f, {0, 0.7778f}, 0.4f}, Case{{2880, 1440, 96}, true, 2, {0, 1}, 0}}) {
        SCOPED_TRACE(c.screen.width);
        options.screen = c.screen;
        options.ads = c.ads;
        coldLaunch();
        Object& parent = world().create("parent", [](Object&) {});
        // Children are added in the order of the enumeration, so that `at` can use an anchor's
        // value as the index of its element.
        for (int anchor = 0; anchor < 9; ++anchor)
            screen_manager::anchorElement(parent.addChild("element"), static_cast<Anchor>(anchor));
        wait(0.3);

        EXPECT_NEAR(world().camera.halfHeight, c.halfHeight, 1e-3);
        const auto at = [&](Anchor anchor) { return Vec2(parent.children()[static_cast<int>(anchor)]->position()); };
        EXPECT_LT(glm::distance(at(Anchor::UpperLeft), Vec2(c.cut.x, -c.cut.y)), 1e-3);
        // Elements at the bottom move up by the cut and also by the banner, so that the banner
        // does not cover them.
        EXPECT_LT(glm::distance(at(Anchor::LowerRight), Vec2(-c.cut.x, c.cut.y + c.banner)), 1e-3);
        EXPECT_EQ(at(Anchor::MiddleCenter), Vec2());
        ASSERT_EQ(count("Banner"), c.banner > 0 ? 1 : 0);
        if (c.banner > 0) {
            EXPECT_NEAR(the("Banner").drawnBounds()->max.y, c.cut.y + c.banner, 1e-3);
        }
    }
}

TEST_F(Core, DensityConversionsRoundAsStored) {
    struct Case {
        float dpi;
        int dp, pixels, dpOf101;
        ResolutionType type;
    };
    using enum ResolutionType;
    // The rounding is pinned as it is, even where plain arithmetic differs: at 240 dpi, 50 dp give
    // 76 pixels although 50 * 1.5 is 75, and at 160 dpi, 101 pixels give 100 dp. A density of 0,
    // from a screen that does not tell it, counts as mdpi.
    for (const Case& c : {Case{0, 51, 52, 100, mdpi},
                          {160, 50, 50, 100, mdpi},
                          {120, 32, 24, 134, ldpi},
                          {240, 50, 76, 67, hdpi},
                          {420, 90, 237, 38, xxhdpi},
                          {640, 1, 4, 25, xxxhdpi}}) {
        options.screen.dpi = c.dpi;
        coldLaunch();
        EXPECT_EQ(DpToPixel(c.dp), c.pixels) << c.dpi;
        EXPECT_EQ(PixelToDp(101), c.dpOf101) << c.dpi;
        EXPECT_EQ(GetResolutionType(), c.type) << c.dpi;
        EXPECT_EQ(DpToPixel(GuiStyle{.padding = {.top = c.dp}}).padding.top, c.pixels);
    }
}

TEST_F(Core, StoredFormsAndTextFormats) {
    coldLaunch();
    KeyValueStore& store = devices().preferences;
    // 0 and -1 look the same in either byte order. The last value has eight different bytes, so it
    // is the one that pins the order on which stored data depends.
    for (const auto& [value, form] : {std::pair<std::int64_t, std::string>(0, "AAAAAAAAAAA="),
                                      {1, "AQAAAAAAAAA="},
                                      {-1, "//////////8="},
                                      {0x0102030405060708, "CAcGBQQDAgE="}}) {
        PlayerPrefsSetLong("key", value);
        EXPECT_EQ(store.getString("key"), form);
        EXPECT_EQ(PlayerPrefsGetLong("key"), value);
    }
    // Nothing at all, a text cut short, a character outside the alphabet, and one byte too few:
    // each reads as 0 instead of failing, and so can't be told from a stored 0.
    for (const char* malformed : {"", "AQAA", "AQAA!AAAAAA=", "AQAAAAAAAA=="}) {
        store.setString("key", malformed);
        EXPECT_EQ(PlayerPrefsGetLong("key"), 0) << malformed;
    }
    // A stored 2 is not true, so the reader does not take just any number other than 0 for a set
    // flag.
    store.setInt("key", 2);
    EXPECT_FALSE(PlayerPrefsGetBool("key"));

    // Two digits a channel, 27 being 39 and 43 being 67, and whatever follows the eighth digit is
    // ignored. Too few digits, a letter beyond F or a minus sign, which a lenient number parser
    // would accept, give the default colour.
    EXPECT_EQ(HexToColor("002743ffextra"), (Color{0, 39 / 255.0f, 67 / 255.0f, 1}));
    for (const char* malformed : {"", "FFD8", "00274GFF", "-0274300"})
        EXPECT_EQ(HexToColor(malformed), Color()) << malformed;

    // Milliseconds become minutes and seconds. 59,999 still shows 00:59, half a millisecond more
    // rounds up to 01:00, and a full hour starts again at 00:00, as hours are not shown.
    EXPECT_EQ(formatTime(59'999) + formatTime(59'999.5f) + formatTime(3'599'000) + formatTime(3'600'000),
              "00:5901:0059:5900:00");
    // Only the seconds within the minute, in two digits: 09, then 00 for 60, then 15 for 75.
    EXPECT_EQ(formatTime2(9) + formatTime2(60) + formatTime2(75), "090015");
    EXPECT_EQ(toUpper("5 Pièces, Münzen, groß"), "5 PIÈCES, MÜNZEN, GROSS");
}

TEST_F(Core, ShufflesReachEveryOrder) {
    coldLaunch();
    std::set<std::vector<int>> ofArrays;
    std::set<std::vector<int>> ofLists;
    // Three elements have six orders. With a fair shuffle, the chance that 200 runs miss one of
    // them is about 6 * (5/6)^200, far below one in a billion, so a failure means that an order
    // can't be reached.
    for (int run = 0; run < 200; ++run) {
        std::vector array{1, 2, 3};
        std::vector list = array;
        shuffle(std::span(array));
        shuffleList(list);
        ofArrays.insert(array);
        ofLists.insert(list);
    }
    EXPECT_EQ(ofArrays.size(), 6U);
    EXPECT_EQ(ofLists, ofArrays);
}

TEST_F(Core, EveryLanguageFillsEveryTextAndOthersGiveEnglish) {
    std::set<const std::string*> fields;
    for (const CLang::Row& row : CLang::table()) {
        fields.insert(row.field);
        EXPECT_EQ(std::ranges::count(row.texts, ""), 0) << row.texts[0];
    }
    // Being a set, `fields` comes out short if two rows fill the same text. Adding a text to the
    // table means raising this number.
    EXPECT_EQ(fields.size(), 107U);

    CLang::setLanguage("german");
    EXPECT_EQ(CLang::TEXT_OPTIONS, "OPTIONEN");
    // Names are matched with their case, so "German" is unknown. It does not leave the German
    // texts standing: both the texts and the language's name go back to English.
    CLang::setLanguage("German");
    EXPECT_EQ(CMain::s_szLang + CLang::TEXT_OPTIONS, "englishOPTIONS");
}

/// A text that must read exactly so, with its misspellings, stray capitals and doubled spaces.
struct GivenText {
    // A pointer, because `setLanguage` rewrites the texts in place: it is followed only after the
    // language has been set.
    const std::string* field;
    std::string_view english;
};

constexpr GivenText GIVEN_IN_ENGLISH[] = {
    {&CLang::TEXT_LOGIN, "LOGIN"},
    {&CLang::TEXT_SOCIAL, "SOCIAL"},
    {&CLang::TEXT_PACK_BASE1, "BASE 1"},
    {&CLang::TEXT_PACK_BASE2, "BASE 2"},
    {&CLang::TEXT_PACK_PACK1, "PACK 1"},
    {&CLang::TEXT_PACK_WONDER, "SEVEN WONDERS"},
    {&CLang::TEXT_PACK_WINTER, "WINTER"},
    {&CLang::TEXT_PACK_ANIMALS, "ANIMALS"},
    {&CLang::TEXT_SURE_BUY, "DO YOU REALLY WANT TO BUY THIS ITEM?"},
    {&CLang::TEXT_VIDEO, "VIDEO"},
    {&CLang::TEXT_OOPS, "OOPS!!!"},
    {&CLang::TEXT_EXIT, "EXIT"},
    {&CLang::TEXT_SCORE, "SCORE"},
    {&CLang::TEXT_HELP_1, "MATCH NOT-BLOCKED PAIRS OF EQUAL TILES AND REMOVE THEM FROM THE BOARD."},
    {&CLang::TEXT_HELP_2, "TRY TO MATCH TILES WITHIN BONUS TIME TO GAIN MORE POINTS!"},
    {&CLang::TEXT_TITLE_EXIT_FROM_GAME, "WARNING"},
    {&CLang::TEXT_MSG_EXIT_FROM_GAME, "DO YOU REALLY WANT TO LEAVE THE GAME?"},
    {&CLang::TEXT_CHOOSE_LAYOUT, "CHOOSE A LAYOUT"},
    {&CLang::TEXT_DIFF_0, "EASY"},
    {&CLang::TEXT_DIFF_1, "MEDIUM"},
    {&CLang::TEXT_DIFF_2, "HARD"},
    {&CLang::TEXT_NEWS, "NEW"},
    {&CLang::TEXT_GAME_MODE, "GAME MODE"},
    {&CLang::TEXT_MEMORY_MODE, "MEMORY"},
    {&CLang::TEXT_CIAO, "CIAO!"},
    {&CLang::TEXT_MORE_GAMES, "MORE GAMES"},
    {&CLang::TEXT_MORE_GAMES_EXPL, "Discover new games that you'll love for sure! You'll find all sort of gameplay!"},
    {&CLang::TEXT_LAYOUT_CLASSIC, "CLASSIC"},
    {&CLang::TEXT_LAYOUT_MONUMENT, "MONUMENT"},
    {&CLang::TEXT_LAYOUT_PYRAMIDS, "PYRAMIDS"},
    {&CLang::TEXT_LAYOUT_ARENA, "ARENA"},
    {&CLang::TEXT_LAYOUT_FOUR, "FOUR"},
    {&CLang::TEXT_LAYOUT_THE_WALL, "THE WALL"},
    {&CLang::TEXT_LAYOUT_FORTRESS, "FORTRESS"},
    {&CLang::TEXT_LAYOUT_SPIDER, "SPIDER"},
    {&CLang::TEXT_LAYOUT_CIRCLE, "CIRCLE"},
    {&CLang::TEXT_LAYOUT_SHIP, "SHIP"},
    {&CLang::TEXT_LAYOUT_HEART, "HEART"},
    {&CLang::TEXT_LAYOUT_RUINS, "RUINS"},
    {&CLang::TEXT_LAYOUT_ARROW, "ARROW"},
    {&CLang::TEXT_LAYOUT_TEMPLE, "TEMPLE"},
    {&CLang::TEXT_LAYOUT_WEST, "WEST"},
    {&CLang::TEXT_LAYOUT_HOURGLASS, "HOURGLASS"},
    {&CLang::TEXT_LAYOUT_FIGHTER, "TILE FIGHTER"},
    {&CLang::TEXT_LAYOUT_ARTEMIS_TEMPLE, "ARTEMIS TEMPLE"},
    {&CLang::TEXT_LAYOUT_ZEUS, "STATUE OF ZEUS"},
    {&CLang::TEXT_LAYOUT_HANGING_GARDENS, "HANGING GARDENS"},
    {&CLang::TEXT_LAYOUT_LIGHTHOUSE, "LIGHTHOUSE"},
    {&CLang::TEXT_LAYOUT_COLOSSUS, "COLOSSUS"},
    {&CLang::TEXT_LAYOUT_MAUSOLEUM, "MAUSOLEUM"},
    {&CLang::TEXT_LAYOUT_GREAT_PYRAMID, "GREAT PYRAMID"},
    {&CLang::TEXT_LAYOUT_SNOWFLAKE, "SNOWFLAKE"},
    {&CLang::TEXT_LAYOUT_SNOWMAN, "SNOWMAN"},
    {&CLang::TEXT_LAYOUT_UMBRELLA, "UMBRELLA"},
    {&CLang::TEXT_LAYOUT_ICE_SKATE, "ICE SKATE"},
    {&CLang::TEXT_LAYOUT_HOT_CHOCOLATE, "HOT CHOCOLATE MUG"},
    {&CLang::TEXT_LAYOUT_FIR_TREE, "FIR TREE"},
    {&CLang::TEXT_LAYOUT_SCORPION, "SCORPION"},
    {&CLang::TEXT_LAYOUT_TIGER, "TIGER"},
    {&CLang::TEXT_LAYOUT_DOG, "DOG"},
    {&CLang::TEXT_LAYOUT_TURTLE, "TURTLE"},
    {&CLang::TEXT_LAYOUT_OCTOPUS, "OCTOPUS"},
    {&CLang::TEXT_LAYOUT_BIRD, "BIRD"},
    {&CLang::TEXT_LAYOUT_ARIES, "ARIES"},
    {&CLang::TEXT_LAYOUT_TAURUS, "TAURUS"},
    {&CLang::TEXT_LAYOUT_GEMINI, "GEMINI"},
    {&CLang::TEXT_LAYOUT_CANCER, "CANCER"},
    {&CLang::TEXT_LAYOUT_LEO, "LEO"},
    {&CLang::TEXT_LAYOUT_VIRGO, "VIRGO"},
};

// The columns follow the order of `CLang::s_aLanguages`, since the test below uses one index for
// both. A language inserted in the middle there must be inserted at the same place here.
const CLang::Row GIVEN_IN_EVERY_LANGUAGE[] = {
    {&CLang::TEXT_OPTIONS, {"OPTIONS", "OPZIONI", "OPTIONS", "OPCIÓN", "OPÇÕES", "OPTIONEN", "OPTIES"}},
    {&CLang::TEXT_CONGRATULATIONS,
     {"CONGRATULATIONS!", "CONGRATULAZIONI!", "FÉLICITATIONS!", "CONGRATULACIONES!", "PARABÉNS!", "GLÜCKWÜNSCHE!",
      "GEFELICITEERD!"}},
    {&CLang::TEXT_COINS_EARNED,
     {"COINS EARNED:", "CREDITI GUADAGNATI", "PIÈCES GAGNÉES", "CRÉDITOS GANADOS", "OS CRÉDITOS OBTIDOS",
      "MÜNZEN VERDIENT", "MUNTEN VERDIEND"}},
    {&CLang::TEXT_BUY_COINS_AMOUNT,
     {"{0} COINS", "{0} MONETE", "{0} Pièces", "{0} MONEDAS", "{0} MOEDAS", "{0} Münzen", "{0} COINS"}},
    {&CLang::FACEBOOK_TEXT_MYHIGHSCORE,
     {"My High Score", "Il mio punteggio", "Mon Meilleur Score", "Mi puntaje más alto", "A minha melhor pontuacao",
      "Mein High Score", "My High Score"}},
    {&CLang::TEXT_LAYOUT_LETTERS, {"D M", "D M", "D M", "D M", "D M", "D M", "D M"}},
    {&CLang::TEXT_VIDEO_NOT_READY,
     {"The video is not ready! Try later...", "Il video non è pronto! Rirova più tardi...",
      "La video n'est pas prête! Veuillez essayer plus tard...",
      "El video no está listo! Por favor intente mas tarde...",
      "O vídeo não está pronto! Per favor tente mais tarde...",
      "Das Video ist nicht fertig! Bitte versuch es später...",
      "De video is nog  niet klaar! Probeer het later alstublieft..."}},
    {&CLang::TEXT_PROMO_ADS_CONFIRM,
     {"Have you already tried my amazing app Tovaly Games???\n\nDownload it now!",
      "Hai già provato la mia fantastica app Tovaly Games???\n\nScaricala ora!",
      "Avez-vous déjà essayé mon incroyable application Tovaly Games?\n\nTéléchargez-le maintenant!",
      "¿Ya probaste mi increíble aplicación Tovaly Games?\n\n¡Descárgalo ahora!",
      "Você já tentou meu incrível aplicativo Tovaly Games?\n\nBaixe agora!",
      "Hast du meine tolle App Tovaly Games bereits ausprobiert?\n\nJetzt herunterladen!",
      "Heb je mijn geweldige app Tovaly Games al geprobeerd?\n\nDownload het nu!"}},
};

TEST_F(Core, GivenTextsReadWordForWordInEveryLanguage) {
    for (std::size_t language = 0; language < CLang::s_aLanguages.size(); ++language) {
        CLang::setLanguage(CLang::s_aLanguages[language]);
        for (const CLang::Row& given : GIVEN_IN_EVERY_LANGUAGE)
            EXPECT_EQ(*given.field, given.texts[language]) << CMain::s_szLang;
    }
    // Japanese has no column of its own, so it must give the same English texts as English itself.
    for (const std::string_view language : {"english", "japanese"}) {
        CLang::setLanguage(language);
        for (const GivenText& given : GIVEN_IN_ENGLISH)
            EXPECT_EQ(*given.field, given.english) << language;
    }
}

TEST_F(Core, ButtonShrinksRaisesItsEventsAndSharesItsParameters) {
    launch();
    Object& object = stage([](Object& root) {
                         // A width of 2 tells a button that shrinks from its own scale from one
                         // that is simply set to 0.9.
                         ui::button(root, "button", "ui/but_hint", {}).setScale({2, 1, 1});
                     }).at("button");
    auto& button = *object.get<CGfxButton>();
    std::string heard;
    // Only the listener for the release brings a parameter, yet all three hear "left". The
    // listener added last brings none, and that must not clear what is shared, or `at(0)` would
    // throw.
    for (const int event : {settings::ON_MOUSE_DOWN, settings::ON_MOUSE_UP, settings::ON_MOUSE_OUT})
        button.addEventListener(
            event,
            [&heard, event](const Params& params) {
                heard += fmt::format("{}{} ", event, std::get<std::string>(params.at(0)));
            },
            event == settings::ON_MOUSE_UP ? Params{"left"} : Params());

    // The finger presses, slides off, slides back and lifts. Sliding off raises its event and
    // restores the size, coming back raises nothing, and the lift still counts as a release. The
    // sound is played only once.
    touch(0, MIDDLE);
    EXPECT_EQ(object.scale(), Vec3(2, 1, 1) * 0.9f);
    touch(0, {640, 100});
    EXPECT_EQ(object.scale(), Vec3(2, 1, 1));
    touch(0, MIDDLE);
    lift(0);
    EXPECT_EQ(heard, "0left 3left 1left ");
    EXPECT_EQ(plays("press_button"), 1);

    // Goes straight to the input without letting a frame pass, so that press and release arrive
    // together and neither may be lost.
    world().input.touch(0, probe::hitOf(object)->min + 1.0f);
    lift(0);
    EXPECT_TRUE(heard.ends_with("1left 0left 1left ")) << "a click on the very edge, within one frame";

    button.enable(false);
    EXPECT_FALSE(canReach("button"));
    EXPECT_EQ(object.renderer()->material(), Material::Saturation);

    // The pulse rests for about three seconds, swells from 2 to 2.15 and is back at 2 by 4.4
    // seconds. It runs although the button is disabled.
    button.setPulse();
    wait(2.9);
    EXPECT_EQ(object.scale().x, 2);
    wait(0.7);
    EXPECT_NEAR(object.scale().x, 2.15, 0.01);
    wait(0.8);
    EXPECT_EQ(object.scale().x, 2);
}

TEST_F(Core, TextButtonCutsItsFaceAndAlignsWithoutDrift) {
    launch();
    const auto build = [](Object& root) {
        Object& object = ui::group(root, "button");
        ui::label(object, "text_h2", {}, {8, 1}, 20);
        object.collider.emplace();
        object.add<CTextButton>();
    };
    auto& button = *stage(build).at("button").get<CTextButton>();
    // Aligned to the left, the face starts at the button's origin, so the left edge of the hit
    // area lies on the middle of the screen.
    button.setText("A LONG FACE", "left");
    EXPECT_NEAR(probe::hitOf(button.object())->min.x, MIDDLE.x, 0.01);

    // The limit counts characters, not bytes: each of these letters takes two bytes in UTF-8, and
    // three whole ones must remain. "Left" with a capital is no known alignment, so the face stays
    // aligned to the right, and setting it a second time must not shift it.
    button.setCharacterLimit(3);
    button.setText("ÉÀÜÖ", "right");
    button.setText("ÉÀÜÖ", "Left");
    EXPECT_EQ(text("text_h2"), "ÉÀÜ");
    EXPECT_NEAR(probe::hitOf(button.object())->max.x, MIDDLE.x, 0.01);
}

TEST_F(Core, ConfirmAnswersAtOnceAndOnlyOnceAndTheLaterDialogIsInFront) {
    launch();
    std::string answers;
    for (const char* name : {"lower", "upper"}) {
        auto& dialog = instantiate<CConfirmPanel>();
        dialog.setConfirmBut([&answers, name] { answers += name; });
        dialog.startScene();
    }
    wait(PANEL);
    EXPECT_FALSE(canReach("but_play"));
    // The point is looked up once, because after the first tap the upper dialog is on its way out.
    // The second tap on the same spot must neither answer again nor fall through to the dialog
    // below.
    const Vec2 confirm = *probe::reach("but_confirm");
    game->tapAt(confirm);
    game->tapAt(confirm);
    EXPECT_EQ(answers, "upper");

    wait(PANEL);
    // With the upper dialog gone, the lower one still stands in its place behind a full veil.
    // Refusing closes it without calling its handler, and the menu can be reached again.
    EXPECT_EQ(the("ConfirmPanel/general_panel").position().y, 3);
    EXPECT_EQ(the("blackscreen").renderer()->color().a, 0.7f);
    tap("but_negate", PANEL);
    EXPECT_EQ(answers, "upper");
    EXPECT_TRUE(canReach("but_play"));
}

TEST_F(Core, MessageBoxClosesOnAPressOnceItHasArrived) {
    launch();
    instantiate<CMessageBox>().startScene();
    // A press while the box is still arriving is dropped, not remembered: 1.2 seconds later the
    // box is still there. Afterwards a touch closes it without waiting for the lift.
    tap("MessageBox", 1.2);
    ASSERT_EQ(count("MessageBox"), 1);
    touch(0, MIDDLE);
    wait(PANEL);
    EXPECT_EQ(count("MessageBox"), 0);
}

TEST_F(Core, PerformanceOverlaySettlesOnTheFrameRate) {
    launch();
    world().create("Overlay", CPerformanceMeter::build);
    // The rate needs time to settle on the 60 frames a second that the test plays.
    wait(2);
    EXPECT_TRUE(text("Overlay/summary").starts_with("Version 1.05\n60 fps \nMemory Usage: "));
    EXPECT_NEAR(probe::rectOf(the("Overlay/summary/Text"))->min.x, 120, 0.1);
    // The line breaks around the count keep 6 from matching the start of a longer number such as
    // 60.
    EXPECT_NE(text("Overlay/counts").find("\nAudioClips 6\n"), std::string::npos);
}

} // namespace
