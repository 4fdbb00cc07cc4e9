

/*
 * Runs the game at a range of screen sizes and measures the objects that are actually placed,
 * instead of comparing pictures. The fixture takes its screen from the test parameter, launches
 * the game once per language, and walks the active objects to check their place, size and
 * overlaps. Those checks read the live world, so they need a launched game with the wanted scene
 * or notice already showing. Further tests lay out the boards with and without ads, load the
 * sprites and add up the size of the resources.
 */
#include "core/lang.h"
#include "core/screen_manager.h"
#include "core/widget.h"
#include "ingame/board_game.h"
#include "ingame/faces.h"
#include "layouts/layoutname.h"
#include "ondevice/notices.h"
#include "ondevice/words.h"
#include "playtest/tour.h"
#include "support/game_test.h"

namespace {

bool isWithin(const Box& inner, const Box& outer) {
    // Shrinking the inner box by 0.01 on each side lets edges that coincide pass despite rounding.
    return outer.contains(inner.min + 0.01f) && outer.contains(inner.max - 0.01f);
}

/// The panel, the lock or the scene that an object belongs to. What shares one must not overlap.
const Object* layerOf(const Object* object) {
    // Stops at the latest just below the root, so the object passed in must not be the root
    // itself.
    while (object->parent()->parent() && !object->name.ends_with("Panel") && object->name != "lock_menu")
        object = object->parent();
    return object;
}

/// The nearest picture that an object stands on, unless that is a round button, whose tag may stick out.
const Object* groundOf(const Object& object) {
    const Object* ground = object.parent();
    // Inside a "reward" no picture counts, so the climb goes on to general_panel or ends in null,
    // which means there is no ground to check against.
    while (ground && (!ground->renderer() || object.parent()->name == "reward") && ground->name != "general_panel")
        ground = ground->parent();
    return ground;
}

class Screens : public GameTest, public testing::WithParamInterface<Screen> {
protected:
    void SetUp() override { options.screen = GetParam(); }

    /// The screen without the banner.
    Box view() const {
        // The banner's height comes in world units and is turned into pixels by the camera, so
        // this works only after a launch.
        return {{}, options.screen.size() - Vec2(0, screen_manager::bannerHeight() * world().camera.pixelsPerUnit())};
    }

    void checkLayout() const {
        std::vector<const Object*> placed;
        world().root().visitActive([&](const Object& object, const Placement& placement, float) {
            const bool isText =
                object.text() && !object.text()->words().empty() && object.parent()->name != "bonus_score";
            // A control whose collider is disabled can't be tapped, so neither its size nor its
            // place matters.
            const bool isControl = object.get<Widget>() && object.collider->enabled;
            if (isText)
                checkText(object, placement.scale.x);
            if (isControl) {
                EXPECT_TRUE(isWithin(*probe::hitOf(object), view())) << object.path();
                // The shorter side counts, and it is measured in world units: a control of 2 by
                // 0.4 fails.
                const Vec2 size = placement.toWorld(object.collider->area).size();
                EXPECT_GE(std::min(size.x, size.y), 0.42f) << object.path();
            }
            if (isText || isControl)
                placed.push_back(&object);
        });
        // Pairs can only be compared once the visit has collected everything.
        checkOverlaps(placed);
    }

    void checkText(const Object& object, float scale) const {
        const Box rect = *probe::rectOf(object);
        // The banner's own words lie outside view(), which ends where the banner begins.
        EXPECT_TRUE(layerOf(&object)->name == "Banner" || isWithin(rect, view())) << object.path();
        // The font size is the one the layout settled on, times the object's scale: 14 at a scale
        // of 0.5 gives 7 and just passes.
        EXPECT_GE(object.text()->layout()->fontSize * scale, 7) << object.path() << ": " << object.text()->words();
        if (const Object* ground = groundOf(object)) {
            EXPECT_TRUE(isWithin(rect, *probe::rectOf(*ground))) << object.path();
        }
    }

    static void checkOverlaps(const std::vector<const Object*>& placed) {
        // A button may carry words, as its children or beside it in a group of their own.
        const auto carries = [](const Object* button, const Object* words) {
            // A control named "button" shares its group with its words, so the group's path is the
            // prefix: "menu/play/button" carries "menu/play/words".
            return words->path().starts_with(button->name == "button" ? button->parent()->path() : button->path());
        };
        for (auto a = placed.begin(); a != placed.end(); ++a) {
            // Starting after a takes each pair once. Only a is tried as the button, so words are
            // let off when they were visited after it.
            for (auto b = a + 1; b != placed.end(); ++b) {
                const auto area = [](const Object* object) {
                    // An object with words is measured by its rectangle even if it is a control as
                    // well.
                    return object->text() ? *probe::rectOf(*object) : *probe::hitOf(*object);
                };
                if (layerOf(*a) == layerOf(*b) && !carries(*a, *b) && area(*a).overlaps(area(*b)))
                    ADD_FAILURE() << (*a)->path() << " overlaps " << (*b)->path();
            }
        }
    }
};

TEST_P(Screens, EveryScreenFitsInEveryLanguageWithAllItsResources) {
    for (const std::string_view language : CLang::s_aLanguages) {
        options.language = language;
        // Cleared before each launch, so that nothing from the previous language's run carries
        // over.
        options.data.reset();
        coldLaunch();
        takeTour(*game, [&](const std::string& name) {
            SCOPED_TRACE(fmt::format("{} in {}", name, language));
            checkLayout();
        });
    }
}

TEST_P(Screens, EveryNoticeAndBannerFitsTheGameItCoversInEveryLanguage) {
    for (const std::string_view language : CLang::s_aLanguages) {
        options.language = language;
        options.data.reset();
        launch();
        for (const auto& [scene, tips] :
             {std::pair("game", words::MAHJONG_TIPS.size()), {"game_memory", words::MEMORY_TIPS.size()}}) {
            world().loadScene(scene);
            wait(0.2);
            // Tips and pages of layouts take turns, and the banner takes its turns of the tips too.
            std::set<std::string> noticeTips;
            // With 5 tips at least 10 notices are shown, 5 of them with tips. If the banner used
            // up some turns, it goes on until all 5 were seen or 30 notices have passed.
            for (std::size_t number = 0; number < 2 * tips || (noticeTips.size() < tips && number < 6 * tips);
                 ++number) {
                SCOPED_TRACE(fmt::format("notice {} in {} in {}", number, scene, language));
                notices::showInterstitial(number);
                wait(0.2);
                checkLayout();
                // Odd numbers bring a page of layouts, which adds no tip.
                if (number % 2 == 0)
                    noticeTips.insert(text("Interstitial/sheet/words"));
                tap("but_close");
            }
            EXPECT_EQ(noticeTips.size(), tips) << scene << " in " << language;

            // The memory game would end, and its end panel slide in, while the banner goes through its tips.
            BoardGame::s_oCurrent->stopUpdate();
            // Without a banner the loop below is skipped and the expected count is 0.
            const bool hasBanner = canReach("Banner");
            std::set<std::string> bannerTips;
            for (std::size_t shown = 0; shown < tips && hasBanner; ++shown) {
                SCOPED_TRACE(fmt::format("banner in {} in {}", scene, language));
                checkLayout();
                bannerTips.insert(text("Banner/words"));
                // 300 steps of 0.1 make 30 seconds of game time, in which the banner has to move
                // on to a new tip.
                for (int tenth = 0; tenth < 300; ++tenth)
                    world().step(0.1f);
            }
            EXPECT_EQ(bannerTips.size(), hasBanner ? tips : 0) << scene << " in " << language;
        }
    }
}

std::string nameOf(const testing::TestParamInfo<Screen>& screen) {
    // GoogleTest needs unique names without punctuation. The third value is left out, so two
    // screens in one list must differ in width or height.
    return fmt::format("{}x{}", screen.param.width, screen.param.height);
}

INSTANTIATE_TEST_SUITE_P(Ratios, Screens,
                         testing::Values(Screen{1280, 1024, 96}, Screen{1024, 768, 96}, Screen{1280, 720, 96},
                                         Screen{2400, 1080, 420}, Screen{2520, 1080, 96}),
                         nameOf);

using Boards = Screens;

TEST_P(Boards, EveryTileIsOnScreenAndTheHudHidesNoSymbol) {
    for (const bool ads : {true, false}) {
        options.ads = ads;
        launch();
        for (const std::string_view layout : layoutname::ALL) {
            // Chosen before the scene loads, so that the board is built from this layout.
            CMain::s_szLayoutSelected = layout;
            world().loadScene("game");
            for (const auto& tile : the("Board").children()) {
                // The face is 43 x 57 of the tile's 49 x 65, and the symbol keeps 3 from its edge.
                const Box rect = *probe::rectOf(*tile);
                // The size on screen of one pixel of the tile's picture. A tile drawn at 98 x 130
                // gives 2, so its symbol spans 6 to 80 across and 6 to 108 down.
                const Vec2 pixel = rect.size() / Vec2(49, 65);
                const Box symbol{rect.min + pixel * 3.0f, rect.min + pixel * Vec2(40, 54)};
                // A tile off the screen ends the whole test, while a hidden symbol below is
                // reported and the search goes on.
                ASSERT_TRUE(isWithin(symbol, view())) << layout << ' ' << tile->name;
                for (const auto& element : the("Interface").children())
                    if (element->isActive() && probe::rectOf(*element)->overlaps(symbol))
                        ADD_FAILURE() << element->name << " hides " << tile->name << " of " << layout
                                      << (ads ? " with" : " without") << " ads";
            }
        }
    }
}

// Boards is the same fixture under a second name, which gives this test its own list of screens.
INSTANTIATE_TEST_SUITE_P(Ratios, Boards,
                         testing::Values(Screen{1024, 768, 96}, Screen{2048, 1536, 96}, Screen{1280, 800, 96},
                                         Screen{1920, 1200, 96}, Screen{1280, 720, 96}, Screen{2560, 1440, 96},
                                         Screen{1600, 720, 96}),
                         nameOf);

using Resources = GameTest;

TEST_F(Resources, EverythingThatTheCodeAsksForExistsWithinTheBudget) {
    coldLaunch();
    for (const std::string& face : faces::all())
        faces::sprite(face);
    for (const std::string_view layout : layoutname::ALL)
        world().loadSprite(fmt::format("sprites/level_preview/{}", layout));
    for (const std::string_view language : CLang::s_aLanguages)
        world().loadSprite(fmt::format("sprites/lang/but_{}", language));
    for (int background = 0; background < 6; ++background)
        world().loadSprite(fmt::format("sprites/bg_game_{}", background));
    world().loadSprite("sprites/icon");

    // Drawing the tour loads the files themselves, and whatever is missing is reported as an error.
    takeTour(*game, [this](const std::string&) { game->draw(); });

    std::uintmax_t bytes = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(resourceFolder()))
        bytes += file.is_regular_file() ? file.file_size() : 0;
    // The budget is 20 million bytes, not 20 MiB, and the total must stay below it.
    EXPECT_LT(bytes, 20'000'000U);
}

} // namespace
