/*
 * Plays the memory game through taps and simulated time, and compares the clock, score, cards and
 * dialogs with what that much time must leave. The fixture's start() ends with the first level
 * ready to play; clearLevel() taps each equal pair, after which a test waits out the next deal
 * before it touches new cards. The parameterised test clears nineteen levels on two screens, the
 * others each stage one dialog or timing case, and the last compares card positions without
 * playing.
 */
#include "core/sliding_panel.h"
#include "ingame/board_game.h"
#include "memory/card.h"
#include "memory/levels.h"
#include "support/game_test.h"

namespace {

class MemoryGame : public GameTest {
protected:
    static constexpr double DEAL = 3.75;

    /// Ends as the first cards have turned face down, 3.75 s into the game. Launches unless a game is running.
    void start() {
        if (!game)
            launch();
        tap("but_play", SCENE_CHANGE);
        // Waits 4.75 s in all: one second before the game runs and the 3.75 s of the deal.
        tap("Memory/button", 1 + DEAL);
    }

    void clearLevel() {
        // The list of pairs is made once, before the first tap, and the loop goes on with it while
        // the table empties.
        for (const moves::Pair& pair : moves::equalCardPairs())
            tapPair(pair, 0.25);
    }

    /// The clock's "MM:SS".
    static int secondsLeft() {
        const std::string clock = text("Time");
        // Skips the colon at index 2, so "01:01" gives 1 * 60 + 1 = 61.
        return std::stoi(clock.substr(0, 2)) * 60 + std::stoi(clock.substr(3));
    }

    static int cardsOnTable() { return static_cast<int>(the("Board").children().size()); }
    static int facesShown() {
        return static_cast<int>(std::ranges::count_if(the("Board").children(), [](const auto& card) {
            return card->renderer()->sprite()->path != "sprites/tiles/back";
        }));
    }
};

class PerfectPlayer : public MemoryGame, public testing::WithParamInterface<Screen> {};

TEST_P(PerfectPlayer, ClearsAllNineteenLevelsAndIsPaidOnce) {
    options.screen = GetParam();
    useDoubles();
    start();
    int points = 0;
    std::vector<int> levelsWithInterstitial;
    for (int level = 1; level <= 19; ++level) {
        // Level n deals n + 1 pairs: 4 cards on level 1 and 40 on level 19.
        ASSERT_EQ(cardsOnTable(), 2 * level + 2);
        for (const auto& card : the("Board").children()) {
            const Box rect = *probe::rectOf(*card);
            EXPECT_TRUE(rect.min.y > 0 && rect.max.y < options.screen.size().y) << card->name;
        }
        const int interstitialsBefore = doubles.script.count("show interstitial");
        for (const moves::Pair& pair : moves::equalCardPairs()) {
            tapPair(pair, 0.25);
            // A matched pair adds two pop-ups, first the points and then the "+5" for the five
            // seconds it gives the clock. The order in which they were added tells them apart, so
            // they are read before either is gone.
            const auto& popUps = the("Interface").children();
            points += std::stoi(popUps[popUps.size() - 2]->at("Text").text()->words());
            EXPECT_EQ(popUps.back()->at("Text").text()->words(), "+5");
        }
        if (doubles.script.count("show interstitial") > interstitialsBefore)
            levelsWithInterstitial.push_back(level);
        wait(DEAL);
    }
    EXPECT_EQ(levelsWithInterstitial, (std::vector{5, 7, 9, 11, 13, 14, 15, 16, 17, 18}));
    // Level n has n + 1 pairs, and the sum for 1 to 19 is 190 + 19 = 209. Of these 19 come first
    // in their level and 190 follow another, and the tolerance on the points allows one point for
    // each pair.
    EXPECT_EQ(text("Couples"), "209");

    // Each level's first pair comes after the deal, and every other one 0.3 s after the last.
    EXPECT_NEAR(points, 19 * 79 + 190 * 116, 209);
    // At five seconds a pair, 209 pairs add at most 1045 s to a clock that began at about a
    // minute, so 1200 s outlast it.
    wait(1200);
    EXPECT_EQ(text("text_score"), fmt::format("SCORE: +{}", points));
    // One coin for each full 150 points, the rest being dropped by the integer division. A second
    // payment would double the wallet and fail here.
    EXPECT_EQ(CMain::s_iCoins, points / 150);
    EXPECT_EQ(text("text_num_coins"), std::to_string(points / 150));
}

INSTANTIATE_TEST_SUITE_P(Screens, PerfectPlayer, testing::Values(Screen{1024, 768, 96}, Screen{2520, 1080, 96}),
                         [](const auto& screen) { return std::to_string(screen.param.width); });

TEST_F(MemoryGame, IdlePlayerRunsOutOfTimeAndOnlyRestartPlaysAgain) {
    launchPastTheFirstMinutes();
    start();
    // start() has used 3.75 s of the game, so the end panel has to come between 59.75 and 60.75 s
    // into it.
    wait(56);
    EXPECT_EQ(count("EndPanel"), 0);
    wait(1);
    EXPECT_EQ(text("Time") + text("text_score") + text("text_num_coins_earned"), "00:00SCORE: +0+0");
    EXPECT_EQ(count("Interstitial"), 0);
    EXPECT_FALSE(canReach("but_config"));

    // Options that close while the end panel stands must not take it away.
    world().instantiate("prefab/memory/ConfigPanel").get<SlidingPanel>()->unload();
    wait(1);
    EXPECT_EQ(count("EndPanel"), 1);

    tap("but_restart", 1);
    tap("but_close", 1.5);
    EXPECT_EQ(text("Time"), "00:58");
    EXPECT_EQ(count("EndPanel") + count("Interstitial"), 0);
    EXPECT_EQ(cardsOnTable(), 4);
}

TEST_F(MemoryGame, TheGameStandsStillBehindANoticeAndThePreviewPlaysWholeAfterIt) {
    launchPastTheFirstMinutes();
    start();
    // Four levels are cleared and the next one dealt; clearing the fifth brings the notice, with
    // the 2 * 6 + 2 = 14 cards of level 6 still waiting outside the screen.
    for (int level = 1; level < 5; ++level) {
        clearLevel();
        wait(DEAL);
    }
    clearLevel();
    ASSERT_EQ(count("Interstitial"), 1);
    const int timeLeft = secondsLeft();
    const auto cardsOffScreen = [this] {
        const Box screen{{}, options.screen.size()};
        return std::ranges::count_if(the("Board").children(),
                                     [&](const auto& card) { return !probe::rectOf(*card)->overlaps(screen); });
    };
    wait(8);
    EXPECT_EQ(secondsLeft(), timeLeft);
    EXPECT_EQ(cardsOffScreen(), 14);

    tap("but_close", 1.6);
    EXPECT_EQ(cardsOffScreen(), 0);
    EXPECT_EQ(cardsOnTable(), 14);
    EXPECT_EQ(facesShown(), 14);
    wait(1.7);
    EXPECT_EQ(facesShown(), 14);
    wait(0.4);
    EXPECT_EQ(facesShown(), 0);
    // The waits since the notice closed add up to 1.6 + 1.7 + 0.4 = 3.7 s; the tolerance is for a
    // clock that shows whole seconds.
    EXPECT_NEAR(secondsLeft(), timeLeft - 3.7, 1);
}

TEST_F(MemoryGame, RestartClosesTheExitQuestionThatTheTimeRanOutUnder) {
    options.ads = false;
    start();
    // The clock runs on under the exit question, so 57 s later both panels are open.
    tap("but_exit", 57);
    ASSERT_EQ(count("EndPanel") + count("ConfirmPanel"), 2);
    tap("but_restart", PANEL);
    EXPECT_EQ(count("EndPanel") + count("ConfirmPanel"), 0);
    wait(DEAL);
    tapPair(moves::equalCardPairs().front());
    EXPECT_EQ(text("Couples"), "1");
}

TEST_F(MemoryGame, RestartShowsAnInterstitialAndPointsInFlightAddNothingAfterIt) {
    launchPastTheFirstMinutes();
    start();
    clearLevel();
    wait(DEAL);
    tapPair(moves::equalCardPairs().front(), 0.25);
    // Called directly 0.25 s after the pair, while its points are still on their way to the score.
    BoardGame::s_oCurrent->onRestartBoard();
    ASSERT_EQ(count("Interstitial"), 1);
    tap("but_close", 2);
    EXPECT_EQ(text("Score") + text("Couples"), "00");
}

TEST_F(MemoryGame, CardsRefuseTouchesUntilDealtAndUnequalOnesTurnBack) {
    start();
    clearLevel();
    // Stops short of the 3.75 s of the deal, so the touch that follows must be ignored.
    wait(3.3);
    tap("card_0", 0.6);
    EXPECT_EQ(facesShown(), 0);

    const std::vector<moves::Pair> pairs = moves::equalCardPairs();
    tap(pairs[0].first->name, 0.3);
    // A second touch on the card that is already up must neither turn it back nor match it with
    // itself.
    tap(pairs[0].first->name, 0.3);
    EXPECT_EQ(facesShown(), 1);
    tap(pairs[1].first->name, 0.5);
    EXPECT_EQ(facesShown(), 0);
    EXPECT_EQ(text("Couples"), "2");
}

TEST_F(MemoryGame, NoOrderOrSpeedOfTouchesMatchesTheWrongCardsOrLeavesOneStuck) {
    options.ads = false;
    start();
    clearLevel();
    wait(DEAL);

    // An unequal pair is turning back while an equal one finishes turning up.
    std::vector<moves::Pair> pairs = moves::equalCardPairs();
    for (const Object* card : {pairs[0].first, pairs[1].first, pairs[2].first, pairs[2].second})
        tap(card->name);
    wait(1);
    EXPECT_EQ(moves::equalCardPairs(), (std::vector{pairs[0], pairs[1]}));

    for (int burst = 0; burst < 25 && count("EndPanel") == 0; ++burst) {
        for (int touches = 0; touches < 8; ++touches) {
            // The level can have fewer than eight cards, and game->tap() only returns false for a
            // name that is not there.
            game->tap(fmt::format("card_{}", world().random.index(8)));
            game->step(static_cast<int>(world().random.index(8)));
        }
        // Long enough for each turn to finish, so that at most one card is left waiting for its
        // partner.
        wait(0.8);
        std::map<int, int> left;
        int faceUp = 0;
        for (const Memory::CCard* card : the("Board").getInChildren<Memory::CCard>()) {
            ++left[card->getType()];
            faceUp += card->isFolded() ? 0 : 1;
        }
        ASSERT_LE(faceUp, 1);
        ASSERT_TRUE(std::ranges::all_of(left, [](const auto& entry) { return entry.second == 2; }));
    }
}

TEST_F(MemoryGame, OptionsStopTheClockAndAPairTurnedUnderThemIsCheckedAfterwards) {
    start();
    // With no time after the second tap, the pair is still unchecked when the options open.
    tapPair(moves::equalCardPairs().front(), 0);
    tap("but_config", 10);
    EXPECT_EQ(text("Time") + " " + text("Couples"), "00:56 0");
    tap("general_panel/but_exit", PANEL);
    // The pair counts once the options are closed and adds its five seconds: 56 + 5 = 61, shown as
    // 01:01.
    EXPECT_EQ(text("Time") + " " + text("Couples"), "01:01 1");
}

TEST_F(MemoryGame, RowsAreCentredFromTheBottomUpAtTheScaleOfTheLevel) {
    coldLaunch();
    // From one card to the next: a card back of 49 x 65 pixels and a gap of 6, at the level's scale.
    const Vec2 pitch(0.55f, 0.71f);
    struct Case {
        int level;
        int slot;
        Vec2 pitchesFromTheMiddle;
        float scale;
    };
    for (const auto& [level, slot, pitches, scale] : {Case{1, 0, {-0.5f, -0.5f}, 1},
                                                      {1, 3, {0.5f, 0.5f}, 1},
                                                      {3, 0, {-1, -1}, 1},
                                                      {3, 7, {0.5f, 1}, 1},
                                                      {13, 27, {3, 1.5f}, 1},
                                                      {14, 0, {-2.5f, -2}, 0.9f},
                                                      {25, 39, {3.5f, 2}, 0.9f}}) {
        const Memory::CLevelInfo data = Memory::levelsettings::getLevelData(level);
        EXPECT_EQ(data.getZoomFactor(), scale) << "level " << level;
        // Level 14, slot 0 works out as x = 4 - 2.5 * 0.55 * 0.9 = 2.7625 and y = 3 - 2 * 0.71 *
        // 0.9 = 1.722.
        EXPECT_LT(glm::distance(data.getCardPos(slot), Vec2(4, 3) + pitches * pitch * scale), 1e-5)
            << "level " << level << ", slot " << slot;
    }
}

} // namespace
