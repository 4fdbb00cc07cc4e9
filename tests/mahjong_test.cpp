/*
 * Plays the mahjong game from outside, by taps, touches, wheel turns and waiting, and reads the
 * result from the texts, tiles and sounds of the scene. A test starts a board first, because the
 * fixture's helpers look into the scene and the layout that are current at the call. Pairs to tap
 * come either from the game's own moves::freeTilePairs or from pairsByTheRules, which works them
 * out separately to check the game. The wallet, CMain::s_iCoins, is static and carries over from
 * one board to the next within a test.
 */
#include "ingame/faces.h"
#include "layouts/layoutname.h"
#include "mahjong/game.h"
#include "support/game_test.h"

namespace {

class Mahjong : public GameTest {
protected:
    // Tests that need ads switch them on before they start the game.
    void SetUp() override { options.ads = false; }

    // Relies on the tiles being the Board's children in index order. Taken tiles stay among them
    // and merely turn inactive, so indices hold for the whole game.
    static const Object& tile(int index) { return *world().root().at("Game/BoardContainer/Board").children()[index]; }
    static const Object& board() { return the("BoardContainer"); }
    static int tilesLeft() {
        return static_cast<int>(std::ranges::count_if(the("Board").children(), &Object::isActive));
    }

    static std::vector<std::string> deal() {
        std::vector<std::string> names;
        for (int i = 0; i < 144; ++i)
            names.push_back(tile(i).renderer()->sprite()->path.substr(std::size("sprites/tiles")));
        return names;
    }

    // In index order, so at(1) is the higher tile of a hinted pair.
    static std::vector<const Object*> blinking() {
        std::vector<const Object*> tiles;
        for (int i = 0; i < 144; ++i)
            if (tile(i).isActive() && tile(i).alpha() < 1)
                tiles.push_back(&tile(i));
        return tiles;
    }

    /// The free pairs by the rules, worked out from nothing but where the tiles lie and what they show.
    static std::vector<moves::Pair> pairsByTheRules() {
        const auto& layers = CLayoutSettings::s_aHeightTile;
        // Takes back the shift of (6, 8) per layer and divides by the tile size, so neighbours in
        // a layer lie exactly 1 apart. Classic's 82 at (559, 199.5) on layer 0 becomes (13, 3.5),
        // and its 143 at (255.5, 167.5) on layer 4 becomes (279.5, 199.5) / (43, 57) = (6.5, 3.5).
        const auto cell = [&](int i) {
            return (CLayoutSettings::s_aTilesPosition[i] + Vec2(6, 8) * static_cast<float>(layers[i])) / Vec2(43, 57);
        };
        std::vector<int> present;
        for (int i = 0; i < 144; ++i)
            if (tile(i).isActive())
                present.push_back(i);

        std::vector<int> free;
        for (const int i : present) {
            bool above = false, left = false, right = false;
            for (const int j : present) {
                const Vec2 step = cell(j) - cell(i);
                // Less than 1 on both axes means overlap, so a tile at (6.5, 3.5) covers those at
                // 6 and 7 by 3 and 4 one layer down. A tile compared with itself meets none of the
                // three conditions.
                above |= layers[j] == layers[i] + 1 && std::abs(step.x) < 1 && std::abs(step.y) < 1;
                // A side neighbour half a row higher or lower still blocks, one a full row away
                // does not.
                left |= layers[j] == layers[i] && step.x == -1 && std::abs(step.y) < 1;
                right |= layers[j] == layers[i] && step.x == 1 && std::abs(step.y) < 1;
            }
            if (!above && !(left && right))
                free.push_back(i);
        }

        std::vector<std::string> values = deal();
        // Without its last character a flower equals any other flower, and a season any other
        // season.
        for (std::string& value : values)
            if (value.starts_with("flower") || value.starts_with("season"))
                value.pop_back();
        std::vector<moves::Pair> pairs;
        // Ordered by first and then second index, which the hint test relies on. Four equal free
        // tiles give six pairs.
        for (const int i : free)
            for (const int j : free)
                if (i < j && values[i] == values[j])
                    pairs.emplace_back(&tile(i), &tile(j));
        return pairs;
    }

    /// Earns points, and lets them land.
    void earnPoints() { tapPair(moves::freeTilePairs().back(), 2); }
};

class EveryLayout : public Mahjong, public testing::WithParamInterface<std::string_view> {};

TEST_P(EveryLayout, PlaysByTapsToItsEndAndPaysOnce) {
    const std::string_view layout = GetParam();
    // Spreads the difficulties over the layouts by the length of the key: spider gets 0, classic 1
    // and heart 2.
    const int difficulty = static_cast<int>(layout.size() % 3);
    startBoard(layout, difficulty);
    std::map<std::string, int> dealt;
    for (const std::string& face : deal())
        ++dealt[faces::matchValue(face)];
    // 36 values of four tiles each make up the 144.
    EXPECT_EQ(dealt.size(), 36U);
    EXPECT_TRUE(std::ranges::all_of(dealt, [](const auto& entry) { return entry.second == 4; }));

    // The first pair comes when the bonus clock has run out, and each later one 27 frames after the last: 11.55 s.
    wait(12);
    int pairsTaken = 0;
    for (; count("EndPanel") == 0; ++pairsTaken) {
        // The grid in pairsByTheRules does not fit mac: its tiles 14 and 27 lie 142 apart, which
        // is no multiple of half a tile width. The game's own pairs stand in for it there.
        const std::vector<moves::Pair> pairs = layout == "mac" ? moves::freeTilePairs() : pairsByTheRules();
        ASSERT_FALSE(pairs.empty());
        ASSERT_EQ(text("Couples"), std::to_string(pairs.size()));
        tapPair(pairs.back(), 23 / 60.0);
    }
    EXPECT_EQ(text("Couples"), "0");
    EXPECT_EQ(tilesLeft(), 144 - 2 * pairsTaken);

    const bool won = pairsTaken == 72;
    // One coin for every two pairs, rounded down, and a bonus for a cleared board: 72 pairs on
    // difficulty 1 pay 36 + 30 = 66.
    const int coins = pairsTaken / 2 + (won ? 10 + 20 * difficulty : 0);
    // The first pair earns nothing, hence the minus one. Each later one has 12 - 0.45 = 11.55 s
    // left, which counts as 115 tenths: a cleared board on difficulty 1 scores 71 * 115 * 2 =
    // 16330.
    const int score = (pairsTaken - 1) * 115 * (difficulty + 1);
    // Read before the long wait to show that the game clock stands still once the board has ended.
    const std::string clock = text("Time");
    wait(8);
    EXPECT_EQ(text("text_congrats"), won ? "CONGRATULATIONS!" : "OOPS!!!");
    EXPECT_EQ(text("text_score"), fmt::format("SCORE: +{}", score));
    EXPECT_EQ(text("Score"), std::to_string(score));
    EXPECT_EQ(text("text_num_coins_earned"), fmt::format("+{}", coins));
    EXPECT_EQ(text("text_num_coins"), std::to_string(coins));
    EXPECT_EQ(CMain::s_iCoins, coins);
    EXPECT_EQ(text("Time"), clock);
    EXPECT_EQ(plays("game_over"), 1);
}

INSTANTIATE_TEST_SUITE_P(Listed, EveryLayout, testing::ValuesIn(layoutname::ALL),
                         [](const auto& layout) { return std::string(layout.param); });
// Mac can be built but is missing from layoutname::ALL, so it needs a suite of its own.
INSTANTIATE_TEST_SUITE_P(Unlisted, EveryLayout, testing::Values("mac"),
                         [](const auto& layout) { return std::string(layout.param); });

TEST_F(Mahjong, BothEndingsAndTheEndPanelsRestartAndRedeal) {
    startBoard("heart", settings::MODE_HARD);
    const std::vector<std::string> first = deal();
    playBoardOut();
    EXPECT_EQ(text("text_congrats"), "OOPS!!!");
    EXPECT_FALSE(canReach("hint_but"));
    tap("but_restart", PANEL);
    EXPECT_EQ(deal(), first);
    EXPECT_EQ(tilesLeft(), 144);

    startBoard("temple", settings::MODE_MEDIUM);
    int walletBefore = CMain::s_iCoins;
    // A deal may run out of moves, so the board is shuffled and played again until one is cleared.
    // The wallet is read anew each time because a lost board pays coins too.
    for (playBoardOut(); tilesLeft() > 0; playBoardOut()) {
        walletBefore = CMain::s_iCoins;
        tap("but_shuffle", PANEL);
    }
    EXPECT_EQ(text("text_congrats"), "CONGRATULATIONS!");
    // 72 pairs pay 36, and clearing on medium pays 10 + 20 * 1 = 30.
    EXPECT_EQ(CMain::s_iCoins, walletBefore + 36 + 30);
    tap("EndPanel/general_panel/but_exit", SCENE_CHANGE);
    EXPECT_EQ(world().sceneName(), "menu");
}

// Pyramids opens with 16 free tiles, the fewest of all the layouts, and there are 36 different
// values, so a plain random deal could well start without a pair. Many rounds are played since
// each deal differs.
TEST_F(Mahjong, EveryDealOpensWithAPair) {
    launch();
    for (int round = 0; round < 60; ++round) {
        // Loading the scene directly passes by the menu, so the difficulty and the layout are set
        // by hand.
        CLayoutSettings::s_iScoreMultByDifficulty = 1;
        CMain::s_szLayoutSelected = "pyramids";
        world().loadScene("game");
        ASSERT_NE(text("Couples"), "0");
        CGame::s_oGame->onShuffleBoard();
        ASSERT_NE(text("Couples"), "0");
        ASSERT_EQ(the("Board").children().size(), 144U);
    }
}

TEST_F(Mahjong, SelectionTogglesAndIgnoresBlockedTilesAndUnequalPairs) {
    startBoard("classic");
    tap("tile_1");
    // Neither number can be negative, so a sum of 0 means no selection and no sound.
    EXPECT_EQ(count("selection") + plays("rollover_tile"), 0);
    tap("tile_0");
    EXPECT_EQ(count("tile_0/selection"), 1);
    tap("tile_0");
    EXPECT_EQ(count("selection"), 0);

    // With equal faces the pair below would be taken, and the test would show nothing about
    // unequal ones.
    ASSERT_NE(faces::matchValue(deal()[0]), faces::matchValue(deal()[143]));
    tapPair({&tile(0), &tile(143)});
    EXPECT_EQ(count("selection"), 0);
    EXPECT_EQ(tilesLeft(), 144);
    // Two taps on tile_0 alone and one on each tile of the unequal pair; the blocked tile adds
    // none.
    EXPECT_EQ(plays("rollover_tile"), 4);
}

TEST_F(Mahjong, PointsCountWhenTheyLandAndNeverOnALaterBoard) {
    startBoard("classic");
    tapPair(moves::freeTilePairs().back(), 0);
    const std::string points = text("bonus_score");
    EXPECT_FALSE(canReach("tile_0")) << "the board is blocked while the pair leaves";
    wait(1.7);
    EXPECT_EQ(text("Score"), "0");
    wait(0.1);
    EXPECT_EQ(text("Score"), points);

    // A pair is worth the whole tenths of a second left on the bonus clock, which the pair before it started again.
    tapPair(moves::freeTilePairs().back(), 0);
    // The times lie in the middle of a tenth, so a frame's rounding cannot tip them over: 0.45 s
    // is worth 4, and 0.05 s has no whole tenth and shows no label.
    for (const auto& [secondsLeft, worth] : {std::pair(0.45, "4"), {0.15, "1"}, {0.05, ""}}) {
        // From the press that takes one pair to the press that takes the next: a frame, the wait and three frames.
        wait(std::round((12 - secondsLeft) * 60 - 4) / 60);
        tapPair(moves::freeTilePairs().back(), 0);
        EXPECT_EQ(count("bonus_score") == 0 ? "" : text("bonus_score"), worth) << secondsLeft << " s left";
        EXPECT_EQ(text("Bonus_Time"), "12");
    }
    wait(0.3);

    for (const char* button : {"but_restart", "but_shuffle"}) {
        const std::vector<std::string> before = deal();
        tapPair(moves::freeTilePairs().back(), 0);
        tap("but_config", PANEL);
        tap(button, 2);
        // The points of the pair taken just before must not turn up here, and a time of two
        // seconds shows that the clock began again.
        EXPECT_EQ(text("Score") + " " + text("Time"), "0 00:02");
        EXPECT_EQ(tilesLeft(), 144);
        // Restart deals the same faces again, shuffle deals others. One side is made a std::string
        // so that the text is compared and not the pointers.
        EXPECT_EQ(deal() == before, button == std::string("but_restart"));
    }
}

TEST_F(Mahjong, HintsWalkTheCouplesCostTenAndForfeitTheBonus) {
    startBoard("classic");
    earnPoints();
    int score = std::stoi(text("Score"));
    const std::vector<moves::Pair> couples = pairsByTheRules();
    // Goes 13 presses beyond one round, so the hints have to start over: with 5 couples, press 5
    // shows couple 0 again.
    for (std::size_t press = 0; press <= couples.size() + 12; ++press) {
        tap("hint_but", 0.2);
        score = std::max(0, score - 10);
        const auto [first, second] = couples[press % couples.size()];
        ASSERT_EQ(blinking(), (std::vector{first, second}));
        ASSERT_EQ(text("Score"), std::to_string(score));
        // Shows a label only if points remain after the deduction. The wait below has to outlast
        // it, or the next press would count two.
        ASSERT_EQ(count("bonus_score"), score > 0 ? 1 : 0);
        wait(1.5);
    }
    EXPECT_EQ(text("Bonus_Time"), "00");

    tap("hint_but", 0.2);
    const std::vector<const Object*> hinted = blinking();
    const std::vector<moves::Pair> pairs = pairsByTheRules();
    // Picks a pair that shares no tile with the hinted one, since tapping a hinted tile would take
    // that pair at once.
    const moves::Pair other = *std::ranges::find_if(pairs, [&](const moves::Pair& pair) {
        return std::ranges::count(hinted, pair.first) + std::ranges::count(hinted, pair.second) == 0;
    });
    tap(other.first->name, 0.2);
    EXPECT_TRUE(blinking().empty()) << "selecting a tile ends the hint";

    // Right after a pair, with the bonus clock nearly full.
    tap(other.second->name, 0.32);
    // The pair just taken earned nothing but started the bonus clock again, and this hint empties
    // it. Taking the hinted pair does not refill it, so the next pair still scores 0, and only the
    // one after that earns points.
    tap("hint_but", 0.2);
    tap(blinking().at(1)->name);
    // Three pairs are gone: the first one, the one tapped by hand and the hinted one, so 144 - 6 =
    // 138.
    EXPECT_EQ(tilesLeft(), 138) << "a hinted pair goes at once";
    earnPoints();
    EXPECT_EQ(text("Score"), "0");
    earnPoints();
    EXPECT_NE(text("Score"), "0");
}

TEST_F(Mahjong, HintDoesNothingAndCostsNothingWhileAPairIsLeaving) {
    startBoard("classic");
    // Points are needed first, as a hint's cost could not be seen on a score of 0.
    earnPoints();
    const std::string score = text("Score");
    tapPair(moves::freeTilePairs().front(), 0);
    tap("hint_but");
    tap("hint_but", 0.3);
    EXPECT_EQ(text("Score"), score);
    EXPECT_EQ(text("Bonus_Time"), "12");
    EXPECT_EQ(tilesLeft(), 140);
    EXPECT_TRUE(blinking().empty());
    EXPECT_EQ(count("Interface/blockpanel"), 0);
}

TEST_F(Mahjong, SelectionThatAHintHasUndoneIsForgotten) {
    startBoard("classic");
    const moves::Pair couple = pairsByTheRules().front();
    tap(couple.first->name);
    // Hints until one of them has undone the selection; the first press comes before the tile is
    // asked.
    for (std::size_t press = 0; press == 0 || couple.first->get<CTile>()->isSelected(); ++press)
        tap("hint_but");
    // Goes on to a hint for other tiles, because a tap on a blinking tile would take its pair and
    // not just select it.
    while (std::ranges::count(blinking(), couple.first) > 0)
        tap("hint_but", 0.2);
    tap(couple.first->name, 0.4);
    EXPECT_EQ(tilesLeft(), 144) << "a tile is never matched with itself";
    EXPECT_EQ(count("selection"), 1);

    CGame::s_oGame->onRestartBoard();
    tap(couple.first->name);
    tap("hint_but");
    tap(couple.second->name);
    // A tile still remembered from the hinted pair would be matched against this pair's first tile
    // and spoil it, leaving more than 140.
    tapPair(pairsByTheRules().back());
    EXPECT_EQ(tilesLeft(), 140) << "nor with one that has left";
}

TEST_F(Mahjong, PinchAndWheelZoomWithinLimitsAndTheResetButtonUndoesThem) {
    startBoard("fortress");
    // The layout's start scale less a quarter: 0.7, which is also the lower limit.
    const float fitted = 0.95f - 1.5f / 6;
    EXPECT_FLOAT_EQ(board().scale().x, fitted);
    EXPECT_EQ(count("but_pan"), 0);

    const Vec2 first = *probe::reach(*moves::freeTilePairs().front().first);
    touch(0, first);
    touch(1, first + Vec2(100, 0));
    EXPECT_EQ(count("selection"), 0);
    touch(1, first + Vec2(200, 0));
    // The fingers moved from 100 to 200 pixels apart, and each pixel of spread adds 0.005 to the
    // scale.
    EXPECT_NEAR(board().scale().x, fitted + 0.5f, 1e-4);
    touch(2, {5, 300});
    touch(1, first + Vec2(300, 0));
    EXPECT_NEAR(board().scale().x, fitted + 0.5f, 1e-4) << "three fingers do nothing";
    lift(2);
    // Widens the pinch far beyond what the upper limit of 1.75 needs.
    touch(1, first + Vec2(900, 0));
    EXPECT_EQ(board().scale().x, 1.75f);
    lift(1);
    touch(0, first + Vec2(300, 0));
    EXPECT_EQ(board().position(), Vec3(4, 3, 0)) << "the finger that is left does not pan";
    lift(0);

    // The wheel uses the same 0.005, so this asks for a change of -5 and has to stop at the fitted
    // scale.
    world().input.wheel({640, 360}, -1000);
    game->step();
    EXPECT_FLOAT_EQ(board().scale().x, fitted);
    world().input.wheel({640, 360}, 50);
    tap("but_pan");
    EXPECT_FLOAT_EQ(board().scale().x, fitted);
    EXPECT_EQ(count("but_pan"), 0);
}

TEST_F(Mahjong, WheelZoomsAboutThePointerInBothGamesWithinTheSameLimits) {
    // Where a point of the board, in the container's own space, stands on the screen.
    const auto pixelOf = [](Vec2 onBoard) { return world().camera.toScreen(board().placement().toWorld(onBoard)); };
    const auto onBoardAt = [](Vec2 pixel) { return board().placement().toLocal(world().camera.toWorld(pixel)); };
    const auto turnWheel = [this](Vec2 pointer, float spread) {
        world().input.wheel(pointer, spread);
        game->step();
    };
    const auto zoomAboutThePointer = [&](Vec2 pointer, Vec2 elsewhere) {
        const float fitted = board().scale().x;
        const Vec2 held = onBoardAt(pointer);
        const Vec2 corner = onBoardAt({0, 0});
        turnWheel(pointer, 25);
        EXPECT_NEAR(board().scale().x, fitted + 0.125f, 1e-4);
        EXPECT_LT(glm::distance(pixelOf(held), pointer), 0.01f) << "the point under the pointer stays";
        // The corner lies at -pointer as seen from the pointer, and that distance has to grow with
        // the scale: from 0.7 to 0.825 it becomes 1.18 times as long.
        EXPECT_LT(glm::distance(pixelOf(corner) - pointer, -pointer * board().scale().x / fitted), 0.01f)
            << "and the rest grows away from it";

        turnWheel(pointer, 1000);
        EXPECT_EQ(board().scale().x, 1.75f);
        // The turn asks for 5 more but gets only what is left up to 1.75, so the shift has to
        // follow the scale reached and not the one asked for.
        EXPECT_LT(glm::distance(pixelOf(held), pointer), 0.01f) << "up to the largest scale";
        const Vec3 zoomedIn = board().position();
        turnWheel(elsewhere, 25);
        EXPECT_EQ(board().position(), zoomedIn) << "beyond it nothing moves";

        // Zooms out about a different point than it zoomed in, so the board ends up away from its
        // starting place and but_pan has something to undo.
        const Vec2 below = onBoardAt(elsewhere);
        turnWheel(elsewhere, -1000);
        EXPECT_FLOAT_EQ(board().scale().x, fitted);
        EXPECT_LT(glm::distance(pixelOf(below), elsewhere), 0.01f) << "down to the fitted scale";
    };

    startBoard("fortress");
    zoomAboutThePointer(probe::rectOf(tile(0))->centre(), {900, 500});
    tap("but_pan");
    EXPECT_EQ(board().position(), Vec3(4, 3, 0));

    CMain::s_oMain->gotoMemoryGame();
    wait(SCENE_CHANGE + 1);
    zoomAboutThePointer(probe::rectOf(*the("Board").children().front())->centre(), {1000, 200});
}

TEST_F(Mahjong, DragPansPastItsThresholdUnlessAPanelOrTheSwitchForbidsIt) {
    startBoard("classic");
    // Returns how far the container moved along x from its resting place at 4, so 0 means that the
    // drag did nothing. The finger is lifted at the end, so each drag has to pass the threshold
    // anew.
    const auto drag = [this] {
        for (const float x : {200.0f, 280.0f, 312.0f, 472.0f})
            touch(0, {x, 400});
        lift(0);
        return board().position().x - 4;
    };
    EXPECT_NEAR(drag(), 1.2f, 1e-4) << "the first half unit is not made up";
    tap("but_pan");

    tap("but_config", PANEL);
    EXPECT_EQ(drag(), 0);
    tap("toggle_pan");
    EXPECT_EQ(the("toggle_pan").renderer()->material(), Material::Saturation);
    tap("general_panel/but_exit", PANEL);
    EXPECT_EQ(drag(), 0);
    // The switch outlives the board: it is still off on the next one.
    startBoard("classic");
    EXPECT_EQ(drag(), 0);
}

TEST_F(Mahjong, TileBeyondTheScreensEdgeCannotBeTouchedFromTheBarsOfAResizedWindow) {
    startBoard("classic");
    world().input.wheel({640, 360}, 1000);
    game->step();
    const Vec2 beyond = probe::hitOf(tile(84))->centre();
    // Makes sure that the zoom has pushed the tile past the right edge, as the tap below proves
    // nothing otherwise.
    ASSERT_GT(beyond.x, 1280);
    game->tapAt(beyond);
    EXPECT_EQ(count("selection"), 0);
}

TEST_F(Mahjong, OptionsShareTheSoundSwitchAndLeaveTheClocksRunning) {
    startBoard("classic");
    tap("but_config", 4);
    tap("general_panel/toggle_audio");
    EXPECT_EQ(game->audio().globalVolume, 0);
    EXPECT_EQ(the("Interface/toggle_audio").renderer()->sprite()->path, "sprites/ui/but_audio_off");
    // Five seconds have passed, most of them under the open panel, and the bonus clock shows 12 -
    // 5 = 7.
    EXPECT_EQ(text("Time") + " " + text("Bonus_Time"), "00:05 07");
    tap("general_panel/but_exit", PANEL);
    tap("toggle_audio");
    EXPECT_EQ(game->audio().globalVolume, 1);

    // 36,100 steps of 0.1 s are 3610 s, ten more than an hour, so the clock has to stop at 59:59
    // and not go on or start over.
    for (int tenth = 0; tenth < 36'100; ++tenth)
        world().step(0.1f);
    EXPECT_EQ(text("Time") + " " + text("Bonus_Time"), "59:59 00");
}

TEST_F(Mahjong, RestartWaitsForTheInterstitialButLeavingDoesNot) {
    options.ads = true;
    launchPastTheFirstMinutes();
    startBoard("classic");
    earnPoints();
    earnPoints();
    tap("but_config", PANEL);
    tap("but_restart", 1);
    // The board is still the old one, two pairs short, until the interstitial is closed.
    EXPECT_EQ(tilesLeft(), 140);
    tap("but_close", PANEL);
    EXPECT_EQ(tilesLeft(), 144);

    // The network has no second interstitial so soon.
    earnPoints();
    earnPoints();
    tap("but_exit", PANEL);
    tap("but_confirm", SCENE_CHANGE);
    EXPECT_EQ(world().sceneName(), "menu");
    EXPECT_EQ(count("Interstitial"), 0);
    // Two pairs would be worth one coin, but a board left halfway pays nothing.
    EXPECT_EQ(CMain::s_iCoins, 0);
}

TEST_F(Mahjong, LeavingEitherGameUnderANoticeGoesOnToTheTitleBehindItWhileTheBoardStandsStill) {
    options.ads = true;
    struct Case {
        const char* scene;
        bool fromTheEndPanel;
        bool closedByTheBackKey;
    };
    for (const auto& [scene, fromTheEndPanel, closedByTheBackKey] : {Case{"game", false, false},
                                                                     {"game", true, true},
                                                                     {"game_memory", false, true},
                                                                     {"game_memory", true, false}}) {
        SCOPED_TRACE(fmt::format("{}{}", scene, fromTheEndPanel ? ", from the end panel" : ""));
        launchPastTheFirstMinutes();
        const bool isMemory = scene == std::string("game_memory");
        if (isMemory) {
            CMain::s_oMain->gotoMemoryGame();
            // Left alone for 62 seconds, the memory game reaches its end panel.
            wait(SCENE_CHANGE + (fromTheEndPanel ? 62 : 4));
        } else {
            startBoard("heart");
            if (fromTheEndPanel)
                playBoardOut();
            else
                tapPair(moves::freeTilePairs().back(), 0.1);
        }
        if (fromTheEndPanel) {
            tap("EndPanel/general_panel/but_exit");
        } else {
            tap("but_exit", PANEL);
            tap("but_confirm");
        }
        ASSERT_EQ(count("Interstitial"), 1);

        // The clocks must read the same 0.9 s later, while the notice is open and the old scene is
        // still there.
        const std::string clocks = text("Time") + text("Bonus_Time");
        wait(0.9);
        EXPECT_EQ(world().sceneName(), scene);
        EXPECT_EQ(text("Time") + text("Bonus_Time"), clocks);
        // The rest of the usual time for a scene change: the notice does not delay the title, and
        // it stays open across the change.
        wait(SCENE_CHANGE - 0.9);
        EXPECT_EQ(world().sceneName(), "menu");
        EXPECT_EQ(count("LoadingScreen"), 0);
        EXPECT_EQ(count("Interstitial"), 1);

        if (closedByTheBackKey)
            game->back();
        else
            tap("but_close");
        EXPECT_EQ(count("Interstitial") + count("LoadingScreen"), 0);
        EXPECT_EQ(world().sceneName(), "menu");
        // Ends the game so that the next case launches a fresh one.
        quit();
    }
}

TEST_F(Mahjong, RestartAndRedealCloseThePanelsThatTheBoardEndedUnder) {
    for (const auto& [opener, panel, playAgain] :
         {std::tuple("but_exit", "ConfirmPanel", "but_restart"), {"but_config", "ConfigPanel", "but_shuffle"}}) {
        SCOPED_TRACE(panel);
        startBoard("heart");
        // The panel is opened right after every pair, without waiting, so the last pair ends the
        // board with that panel open. After any other pair it is closed again, by a different
        // button for each of the two panels.
        while (count("EndPanel") == 0) {
            tapPair(moves::freeTilePairs().back(), 0);
            tap(opener, PANEL);
            if (count("EndPanel") == 0)
                tap(fmt::format("{}/general_panel/{}", panel,
                                opener == std::string("but_exit") ? "but_negate" : "but_exit"),
                    PANEL);
        }
        // The panel is still there together with the end panel, which is the state that this test
        // is about.
        ASSERT_EQ(count(panel), 1);
        wait(PANEL);
        tap(fmt::format("EndPanel/general_panel/{}", playAgain), PANEL);
        EXPECT_EQ(count("EndPanel") + count(panel), 0);
        EXPECT_EQ(tilesLeft(), 144);
        EXPECT_TRUE(canReach(moves::freeTilePairs().back().first->name));
    }
}

TEST_F(Mahjong, EndPanelTotalEndsOnTheWalletWhenAVideoPaysDuringTheCountUp) {
    options.ads = true;
    startBoard("temple");
    // A float holds every whole number only up to 16,777,216 and has no value for 20,000,001, so a
    // total counted up in floats would end beside the wallet.
    CMain::s_iCoins = 20'000'001;
    playBoardOut();
    const int afterBoard = CMain::s_iCoins;
    // The count-up is still on its way here, so the video's five coins arrive in the middle of it.
    EXPECT_LT(std::stoi(text("text_num_coins")), afterBoard);
    tap("but_video", 5.1);
    tap("but_close", 6);
    EXPECT_EQ(CMain::s_iCoins, afterBoard + 5);
    EXPECT_EQ(text("text_num_coins"), std::to_string(afterBoard + 5));
}

TEST_F(Mahjong, HelpBoardTeachesTheRuleInTheSamePlaceAfterAnyLayout) {
    // A layout is built first because its positions stay in the static members, where the help
    // board must not pick them up.
    startBoard("the_wall");
    CMain::s_oMain->gotoLevelMenu();
    wait(SCENE_CHANGE);
    tap("but_help");
    EXPECT_FALSE(canReach("r_arrow"));
    EXPECT_LT(glm::distance(the("tile_11").position(), Vec3(4.7f, 4.68f, -0.11f)), 1e-5);
    EXPECT_FALSE(probe::rectOf(the("tile_0"))->overlaps(*probe::rectOf(the("tile_1"))));
    EXPECT_FALSE(probe::rectOf(the("tile_0"))->overlaps(*probe::rectOf(the("tile_4"))));

    for (const char* name : {"tile_1", "tile_0", "tile_3"})
        tap(name);
    // None of these taps leaves a selection. Tile_1 is tapped again below, after tile_0 and tile_7
    // have gone, and only then stays selected.
    EXPECT_EQ(count("selection"), 0);
    tap("tile_0");
    tap("tile_7", 0.4);
    EXPECT_EQ(count("tile_0") + count("tile_7"), 0);
    tap("tile_1");
    EXPECT_EQ(count("tile_1/selection"), 1);
    tap("exit_but");
    EXPECT_TRUE(canReach("r_arrow"));
}

} // namespace
