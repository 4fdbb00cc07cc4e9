/*
 * Plays through advertising, leaderboards, achievements, social login and saved progress as a
 * player would, by tapping the controls of a launched game and reading its labels, coins and
 * clock. Tests that need a service to fail or to answer late script its outcome and put doubles
 * into `options`; the others leave those alone. Options are handed over at a launch and so are set
 * before it, while outcomes may change during a run. The data folder lasts for the whole test,
 * across its launches.
 */
#include "mahjong/game.h"
#include "services/ad_video_manager.h"
#include "services/admob.h"
#include "services/ads_manager.h"
#include "services/leaderboard_manager.h"
#include "support/game_test.h"

namespace {

class Services : public GameTest {
protected:
    Script& script = doubles.script;
};

TEST_F(Services, EveryPathOfTheRewardedVideoResumesTheGameWithTheRightCoins) {
    struct Path {
        const char* name;
        std::vector<std::string> failing;
        bool secondIsReady;
        int coins;
        bool claimsToBeLoaded = false;
    };
    const Path paths[] = {{"watched", {}, false, 5},
                          {"closed early", {"watch"}, false, 0},
                          {"fails to show", {"show rewarded"}, false, 0},
                          {"loaded only by the network's word", {"load rewarded"}, false, 0, true},
                          {"second network, finished", {"load rewarded"}, true, 5},
                          {"second network, skipped", {"load rewarded", "watch"}, true, 0},
                          {"second network, failed", {"load rewarded", "show second"}, true, 0},
                          {"no video", {"load rewarded"}, false, 0}};
    expectsErrors = true;
    useDoubles();
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        // The map is replaced on each pass, so no failure carries over from the path before.
        // Setting `fails` afterwards leaves the delay of 2 in place, also for a watch that fails.
        script.outcomes = {{"watch", {.delay = 2}}};
        for (const std::string& operation : path.failing)
            script.outcomes[operation].fails = true;
        doubles.ads.secondIsReady = path.secondIsReady;
        doubles.ads.claimsToBeLoaded = path.claimsToBeLoaded;
        launch();
        // Coins from earlier paths may still be in the data folder, so only the difference counts.
        const int before = CMain::s_iCoins;
        tap("cart_icon", PANEL);
        tap("but_video", 1);
        if (path.coins > 0) {
            EXPECT_EQ(world().timeScale + game->audio().globalVolume, 0);
        }
        wait(3);
        EXPECT_EQ(world().timeScale * game->audio().globalVolume, 1);
        EXPECT_EQ(CMain::s_iCoins - before, path.coins);
        EXPECT_EQ(text("text_coin"), std::to_string(CMain::s_iCoins));
        EXPECT_EQ(count("MessageBox"), &path == &paths[7] ? 1 : 0);
    }
}

TEST_F(Services, OnDeviceClipsPayOnlyWhenWatchedToTheEndAndKeepTheSoundOff) {
    launch();
    tap("toggle_audio");
    tap("cart_icon", PANEL);
    tap("but_video", 4.5);
    EXPECT_EQ(text("countdown"), "1");
    game->back();
    wait(0.1);
    EXPECT_EQ(count("RewardedVideo") + count("ConfirmPanel") + CMain::s_iCoins, 0);

    // Until the first network has loaded its next one, the second network plays.
    for (const auto& [seconds, wayOut, coins] : {std::tuple(1.0, "but_skip", 0), {5.1, "but_close", 5}}) {
        CAdsManager::s_oAdsManager->showRewarded({});
        game->tap("but_close");
        CAdVideoManager::s_oAdVideoManager->playVideo([] { CMain::s_iCoins += 5; });
        wait(seconds);
        // At 1.0 s the skip button is there and leaving by it pays 0; at 5.1 s it is gone and
        // closing pays 5.
        EXPECT_EQ(the("RewardedVideo").at("sheet/but_skip").isActive(), coins == 0);
        tap(wayOut, 0.1);
        EXPECT_EQ(CMain::s_iCoins, coins);
    }
    EXPECT_EQ(world().timeScale, 1);
    EXPECT_EQ(game->audio().globalVolume, 0);
}

TEST_F(Services, OurNetworkFillsNoInterstitialInTheFirstThreeMinutesOfPlayNorInTheThreeAfterEach) {
    // A notice would stop the game's clock, so the frames are counted.
    const auto playUntil = [](double seconds) {
        // Keeps its own count from the clock's present value: from 20 to 40 that is about 200
        // steps, even if the clock stands still. A loop on gameTime() itself might then never end.
        for (double time = world().gameTime(); time < seconds; time += 0.1)
            world().step(0.1f);
    };
    launch();
    // Six minutes in front of a video are not play.
    tap("cart_icon", PANEL);
    tap("but_video");
    for (int tenth = 0; tenth < 10 * 6 * 60; ++tenth)
        world().step(0.1f);
    tap("but_close", PANEL);
    tap("shop_panel/but_exit", PANEL);

    startBoard("classic");
    playUntil(20);
    tap("but_config", PANEL);
    tap("but_restart");
    EXPECT_EQ(count("Interstitial"), 0);
    EXPECT_EQ(text("Time"), "00:00") << "the restart has not waited";
    playUntil(40);
    tap("but_exit", PANEL);
    tap("but_confirm", SCENE_CHANGE);
    EXPECT_EQ(world().sceneName(), "menu");
    EXPECT_EQ(count("Interstitial"), 0);
    tap("PromoPanel/general_panel/but_negate", PANEL);

    std::vector<double> shownAt;
    // Each round plays 20 s and leaves the board, by a restart in even rounds and to the menu in
    // odd ones. Forty rounds would be 800 s, so the limit of 480 s comes first unless the clock
    // stops.
    for (int round = 0; round < 40 && world().gameTime() < 8 * 60; ++round) {
        if (world().sceneName() != "game")
            startBoard("classic");
        playUntil(world().gameTime() + 20);
        tap(round % 2 == 0 ? "but_config" : "but_exit", PANEL);
        tap(round % 2 == 0 ? "but_restart" : "but_confirm");
        if (count("Interstitial") > 0) {
            shownAt.push_back(world().gameTime());
            tap("but_close");
        }
        wait(SCENE_CHANGE);
    }
    // The network is asked again at most 30 s after it last could not fill, and the board is left every 20 s or so.
    ASSERT_EQ(shownAt.size(), 2);
    // Two is also the most that 480 s allow: the first comes after 180 s, the second after 360 s
    // at the earliest, and a third would need 540 s.
    EXPECT_GE(shownAt[0], 3 * 60);
    EXPECT_LT(shownAt[0], 4 * 60);
    EXPECT_GE(shownAt[1] - shownAt[0], 3 * 60);
}

TEST_F(Services, FailedLoadsBackOffToThirtySecondsAndASuccessResetsThat) {
    script.outcomes["load interstitial"] = Script::FAILS;
    useDoubles();
    // launch() would already step 0.3 s and so run through the first retries, after 0.1 s and 0.2
    // s.
    coldLaunch();
    const auto secondsToNextRequest = [this] {
        int frames = 0;
        for (const int before = script.count("load interstitial"); script.count("load interstitial") == before;
             ++frames)
            game->step();
        return frames / 60.0;
    };
    // The wait doubles from 0.1 s up to 25.6 s; the next would be 51.2 s and is held at 30. The
    // tolerance is a little over two frames.
    for (const double expected : {0.1, 0.2, 0.4, 0.8, 1.6, 3.2, 6.4, 12.8, 25.6, 30.0, 30.0})
        EXPECT_NEAR(secondsToNextRequest(), expected, 0.04);

    script.outcomes.clear();
    secondsToNextRequest();
    game->step();
    script.outcomes["load interstitial"] = Script::FAILS;
    // Once the loaded interstitial is shown, the next load fails again. The first wait after it is
    // passed over, and the second must be 0.2 s, as in the list above; without the reset it would
    // be 30 s.
    CAdsManager::s_oAdsManager->showInterstitial();
    secondsToNextRequest();
    EXPECT_NEAR(secondsToNextRequest(), 0.2, 0.04);

    const std::string device(settings::ADMOB_TEST_DEVICE_ID);
    EXPECT_EQ(doubles.ads.requests["banner"].testDevices, (std::vector<std::string>{"SIMULATOR", device}));
    EXPECT_EQ(doubles.ads.requests["rewarded"].testDevices, std::vector{device});
    EXPECT_EQ(doubles.ads.requests["rewarded"].extras, (WebForm{{"max_ad_content_rating", "G"}}));
}

TEST_F(Services, FailingProviderHandsOverToTheNext) {
    script.otherwise = [] { return Script::FAILS; };
    // The provider added below works on these doubles, which go out of scope before TearDown()
    // runs. The test therefore quits the game itself at the end, while they still exist.
    ScriptedServices other;
    useDoubles();
    coldLaunch();
    CAdsManager::s_oAdsManager->initNewAds(std::make_unique<CAdMob>(other.ads, "b", "i", "r", 1));
    wait(1);
    std::string order;
    CAdsManager::s_oAdsManager->showInterstitial([&] { order += "shown "; });
    CAdsManager::s_oAdsManager->showInterstitial([&] { order += "none-left "; });
    wait(0.1);
    EXPECT_EQ(order, "none-left shown ");
    EXPECT_EQ(other.script.count("show interstitial") + other.script.count("show banner"), 2);
    quit();
}

TEST_F(Services, TotalsAddUpOnTheLeaderboardsAcrossLaunches) {
    options.ads = false;
    int total = 0;
    int ofHeart = 0;
    for (const char* layout : {"mac", "heart", "heart"}) {
        launch();
        startBoard(layout, settings::MODE_HARD);
        playBoardOut();
        // The size of the literal counts its closing null, so 7 characters are dropped: the six of
        // "SCORE:" and the one after them.
        const int score = std::stoi(text("text_score").substr(std::size("SCORE:")));
        total += score;
        ofHeart += layout == std::string("heart") ? score : 0;
    }
    CLeaderboardManager::s_oLeaderboardManager->sendMemoryScore(77);
    launch();
    tap("config_icon", PANEL);
    tap("but_leaderboard");
    std::map<std::string, int> shown;
    int boards = 0;
    // Turns the pages until the arrow can no longer be tapped. Boards at 0 are counted but left
    // out of `shown`, so the comparison also catches points on a wrong board.
    do {
        for (const Object* value : probe::find("total")) {
            ++boards;
            if (const int points = std::stoi(value->at("Text").text()->words()); points != 0)
                shown[value->parent()->at("name/Text").text()->words()] = points;
        }
    } while (game->tap("sheet/r_arrow"));
    EXPECT_EQ(boards, 47);
    EXPECT_EQ(shown, (std::map<std::string, int>{{"HARD", total}, {"HEART", ofHeart}, {"MEMORY", 77}}));
}

TEST_F(Services, TheWinThatCompletesTheDifficultiesGrantsMaster) {
    options.ads = false;
    // Relaunches before it reads, so an achievement counts only if it outlasts the run that earned
    // it. The names come in the order of the screen, not of the wins: BEGINNER stands before
    // INTERMEDIATE although it is won later.
    const auto earned = [this] {
        launch();
        tap("config_icon", PANEL);
        tap("but_achievements");
        std::string names;
        for (const Object* mark : probe::find("earned"))
            names += mark->parent()->at("name/Text").text()->words() + ",";
        return names;
    };
    // Wins in exactly so many seconds of game time, in steps that add up without rounding.
    const auto win = [this](int difficulty, int seconds) {
        // A sixteenth has an exact binary form, so 16 steps make exactly 1 s. Of the 9600 steps in
        // 600 s, the pairs take 72 * 7 = 504 and 9096 pass idle. Below 31.5 s the pairs alone
        // would overrun the time.
        constexpr float STEP = 1 / 16.0f;
        const auto press = [](const Object& tile) {
            world().input.touch(0, *probe::reach(tile));
            world().step(STEP);
            world().input.lift(0);
            world().step(STEP);
        };
        startBoard("temple", difficulty);
        tap("but_close");
        for (bool won = false; !won; won = text("text_congrats") != "OOPS!!!") {
            CGame::s_oGame->onShuffleBoard();
            // Each of the 72 pairs takes seven steps: two presses of two steps, and three more while it leaves.
            for (int step = 0; step < seconds * 16 - 72 * 7; ++step)
                world().step(STEP);
            while (count("EndPanel") == 0) {
                const moves::Pair pair = moves::freeTilePairs().back();
                press(*pair.first);
                press(*pair.second);
                for (int step = 0; step < 3; ++step)
                    world().step(STEP);
            }
            wait(PANEL);
        }
        EXPECT_EQ(text("Time"), fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
    };
    EXPECT_EQ(earned(), "WELCOME,");
    win(settings::MODE_MEDIUM, 600);
    EXPECT_EQ(earned(), "WELCOME,INTERMEDIATE,") << "ten minutes are not under ten minutes";
    win(settings::MODE_EASY, 599);
    EXPECT_EQ(earned(), "WELCOME,BEGINNER,INTERMEDIATE,SWIFT HANDS,");
    win(settings::MODE_HARD, 60);
    EXPECT_EQ(earned(), "WELCOME,BEGINNER,INTERMEDIATE,ADVANCED,MASTER,SWIFT HANDS,");
}

TEST_F(Services, EverySocialLoginReleasesTheOptionsAndPostsOnlyAKnownAddress) {
    struct Case {
        const char* failing;
        std::vector<std::string> grants;
        bool logsIn;
        std::size_t posts;
    };
    for (const Case& c : {Case{"start", {}, false, 0},
                          {"log in", {}, false, 0},
                          {"", {"user_friends"}, true, 0},
                          {"query", {"email"}, true, 0},
                          {"", {"public_profile"}, true, 0},
                          {"", {"public_profile", "email"}, true, 1}}) {
        // New doubles for each case, so no grant or outcome carries over. They end with the pass,
        // which is why quit() comes before its closing brace.
        ScriptedServices fresh;
        fresh.script.outcomes[c.failing] = Script::FAILS;
        fresh.social.grants = c.grants;
        options.services.emplace(fresh.all());
        launch();
        game->web().posts.clear();
        tap("config_icon", PANEL);
        tap("but_facebook");
        EXPECT_FALSE(canReach("but_exit"));
        wait(0.2);
        EXPECT_TRUE(canReach("but_exit"));
        EXPECT_EQ(canReach("but_facebook"), !c.logsIn);
        EXPECT_EQ(game->web().posts.size(), c.posts);
        quit();
    }
}

TEST_F(Services, OnePressOfShareLeadsThroughLoginShareAndInvitation) {
    startBoard("heart");
    playBoardOut();
    tap("but_share", 0.1);
    tap("SocialLogin/sheet/but_close", 0.1);
    EXPECT_EQ(count("sheet"), 0);

    tap("but_share", 0.1);
    tap("SocialLogin/sheet/but_confirm", 0.1);
    // The clipboard tells how far the chain has come: the store link belongs to the share step,
    // and "My High Score" replaces it once closing that step has led to the invitation.
    EXPECT_EQ(game->host().clipboard, settings::STORE_LINK);
    EXPECT_EQ(text("content"), settings::STORE_LINK);
    tap("but_close", 0.1);
    EXPECT_EQ(game->host().clipboard, "My High Score");
    tap("but_close", 0.1);
    EXPECT_TRUE(canReach("but_share"));
}

TEST_F(Services, AnswersThatOutliveTheirScreenTouchNothingOfItButStillCount) {
    script.outcomes = {{"sign in", Script::FAILS}, {"log in", {.delay = 5}}, {"watch", {.delay = 5}}};
    doubles.account.saved = {{"", "", {}, std::chrono::sys_days(std::chrono::year(2020) / 1 / 1)},
                             "70;True;True;False;False;False"};
    useDoubles();
    for (const auto& [opener, control, coins] : {std::tuple("config_icon", "but_facebook", 0),
                                                 {"cart_icon", "but_video", 5},
                                                 {"config_icon", "but_login", 70}}) {
        // Signing in must fail while launching, or the saved 70 coins could arrive before the
        // button is tapped and spoil the 0 and 5 expected first.
        script.outcomes["sign in"] = Script::FAILS;
        launch();
        script.outcomes["sign in"] = {.delay = 5};
        tap(opener, PANEL);
        tap(control);
        // Leaves the screen while the answer is still up to 5 s away; the wait of 6 s lets it
        // arrive. Since `expectsErrors` stays false, an error logged by the late answer fails the
        // test.
        world().loadScene("mode_menu");
        wait(6);
        EXPECT_EQ(CMain::s_iCoins, coins) << control;
    }
}

} // namespace
