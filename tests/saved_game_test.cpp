/*
 * Plays whole runs of the game and checks that the coins and open pages of a `GameStateRecord`
 * outlive relaunches, conflicts, slow or failing requests, clock changes, kills, locks and damaged
 * files. A typical test puts one copy on the device and another on the account, launches, and
 * compares the record on show with both stored copies. After `useDoubles` the account is the
 * scripted one in `doubles`; without it, or once `options.services` is reset, it lives in
 * `account.db` beside `preferences.db`. Outcomes and copies must be set before the launch or tap
 * that meets them, and files on disk are touched only after `quit`. `LateAccount` adds an account
 * that answers late, and `Fuzz` random damage.
 */
#include <csignal>
#include <deque>
#include <fstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "core/kvn_utils.h"
#include "services/game_state_manager.h"
#include "services/game_state_record.h"
#include "services/wallet.h"
#include "support/game_test.h"
#include "support/raw_store.h"

namespace {

using namespace std::chrono_literals;

// What a new device with an empty account shows: no coins and the first page open.
constexpr GameStateRecord AT_LAUNCH{0, {true, false, false, false, false}};
constexpr GameStateRecord LOCAL{75, {true, true, false, false, false}};
// Differs from `LOCAL` in coins and in pages, so a comparison tells which copy won, and a mix of
// the two equals neither.
constexpr GameStateRecord ONLINE{300, {true, false, true, false, true}};

// Base of all the tests here: helpers that place a copy on either side, launch, and read back what
// the player would see.
class SavedGame : public GameTest {
protected:
    void TearDown() override {
        GameTest::TearDown();
        // `TZ` belongs to the process, not to the test, so a zone left set would shift the local
        // time of whichever test runs next.
        unsetenv("TZ");
    }

    static void save(const GameStateRecord& record) {
        // `setData` is given no record, so this one has to be the current one before the call.
        record.makeCurrent();
        gameStateManager::setData();
    }

    /// Leaves `LOCAL` on the device, stamped now, and the scripted account empty.
    void prepareLocalCopy() {
        useDoubles();
        coldLaunch();
        LOCAL.saveOnLocal();
        quit();
        // A launch saves to the account by itself, so the account and the list of calls are
        // emptied last, after the quit. Otherwise a test that counts commits would count that one
        // too.
        doubles.account.saved = {};
        doubles.script.calls.clear();
    }

    /// An online copy that was written this long after the local one.
    static SavedGameCopy onlineCopy(std::string data, std::chrono::minutes later) {
        // The time is counted from this call, not from the local copy's stamp. That serves because
        // the local copy is stamped moments before and the tests use offsets of ten minutes or
        // more. A negative offset such as -30min gives an older copy.
        const auto time = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now()) + later;
        return {{"tovaly_mahjong", data, {}, time}, data};
    }

    // The default wait suits an account that answers at once; tests whose account fails or stalls
    // pass 3.2 s, by which time the title has to open without it. The check is an EXPECT because
    // googletest's ASSERT macros cannot be used in a function that returns a value.
    GameStateRecord afterLaunch(double seconds = 0.3) {
        coldLaunch();
        wait(seconds);
        EXPECT_TRUE(canReach("but_play"));
        return GameStateRecord::current();
    }

    /// Plays on for that long on the wall clock, as another program may hold a lock meanwhile, a frame every 10 ms.
    void playInRealTime(std::chrono::milliseconds span) {
        // The end is taken from the steady clock, so a change of the system time does not stretch
        // or cut the span.
        for (const auto end = std::chrono::steady_clock::now() + span; std::chrono::steady_clock::now() < end;) {
            game->step();
            std::this_thread::sleep_for(10ms);
        }
    }

    int countInLog(std::string_view line) const {
        const std::string log = debugLogText();
        int found = 0;
        // The search goes on one character after each match, and stops when `find` returns `npos`,
        // so a line that never occurs gives 0.
        for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++found;
        return found;
    }

    /// Lets the launches that follow keep the data where SQLite cannot open a file, so that no store can be written.
    void keepDataWhereNothingCanBeWritten() {
        std::filesystem::path deep = folder.path();
        // Each turn adds 61 characters, a separator and 60 letters, so a folder of 30 characters
        // ends at 640. Every single name stays short enough for the file system to create, while
        // the whole path is longer than SQLite's Unix layer accepts by default.
        while (deep.string().size() < 600)
            deep /= std::string(60, 'd');
        std::filesystem::create_directories(deep);
        options.data = deep;
    }

    void clearFolder() {
        // The game has to let go of its stores before their files are removed. The folder itself
        // stays.
        quit();
        for (const auto& file : std::filesystem::directory_iterator(folder.path()))
            std::filesystem::remove_all(file);
    }
};

TEST_F(SavedGame, BothStoredFormsAreExact) {
    // In a POSIX zone the sign is what must be added to reach UTC, so `EAST-2` is two hours ahead
    // of it.
    setenv("TZ", "EAST-2", 1);
    useDoubles();
    launch();
    EXPECT_EQ(doubles.account.saved.data, "0;True;False;False;False;False");
    save(LOCAL);
    wait(0.1);
    EXPECT_EQ(doubles.account.saved.data, "75;True;True;False;False;False");
    EXPECT_TRUE(doubles.account.saved.metadata.description.starts_with("Saved game at 2"));

    const KeyValueStore& store = devices().preferences;
    std::string ints;
    // The order of the keys gives the order of the numbers expected below, each followed by a
    // space: the mark 1, 75 coins, then one number for each of the five pages.
    for (const char* key : {"tovaly_mahjong", "coins", "layout0", "layout1", "layout2", "layout3", "layout4"})
        ints += fmt::format("{} ", store.getInt(key));
    EXPECT_EQ(ints, "1 75 1 1 0 0 0 ");
    // The stamp counts ticks of 100 ns in local time. Dividing by 10'000'000 gives seconds, the
    // large constant is the span from year 1 to 1970, and the two hours are those of the zone set
    // above. Ten minutes of difference are allowed.
    const std::int64_t secondsSinceYearOne = 62'135'596'800 + std::time(nullptr) + 2 * 3600;
    EXPECT_LT(std::abs(kvn_utils::PlayerPrefsGetLong("timestamp") / 10'000'000 - secondsSinceYearOne), 600);

    quit();
    // Read from the file itself after the quit, so a key that the game would not ask for shows as
    // well. The `ledger` key, which the fuzz test fills, must be absent. The keys are sorted so
    // that the order in the file does not matter.
    std::vector<std::string> keys = raw_store::keys(folder.path() / "preferences.db");
    std::ranges::sort(keys);
    EXPECT_EQ(keys, (std::vector<std::string>{"coins", "layout0", "layout1", "layout2", "layout3", "layout4",
                                              "timestamp", "tovaly_mahjong"}))
        << "nothing waits, so nothing else is kept";
}

TEST_F(SavedGame, FirstLaunchWhoseFirstOpenFailsWaitsForTheAccountsCopy) {
    useDoubles();
    doubles.account.saved = onlineCopy(ONLINE.serialize(), -30min);
    // A queued outcome serves one call, so only the first open fails and the next one is answered.
    // An entry in `outcomes` holds for each call until it is cleared.
    doubles.script.queued["open"] = {Script::FAILS};
    coldLaunch();
    // Stops at the first frame on which the play button can be reached, so the record compared is
    // the one that the title opens with, not one that arrives later. After 600 frames it gives up,
    // and the comparison decides.
    for (int frame = 0; frame < 600 && !canReach("but_play"); ++frame)
        game->step();
    EXPECT_EQ(GameStateRecord::current(), ONLINE) << "the title opens on the account's copy, not on nothing";
}

TEST_F(SavedGame, FirstLaunchBecomesUsableOnlyOnceTheAccountHasTakenItsFirstCopy) {
    useDoubles();
    // The first commit takes 1 s, so the title must still be closed at 0.5 s and open at 1.5 s.
    doubles.script.outcomes["commit"] = {.delay = 1};
    coldLaunch();
    wait(0.5);
    EXPECT_FALSE(canReach("but_play"));
    EXPECT_EQ(debugLogText().find("INIT FINISH:"), std::string::npos);
    wait(1);
    EXPECT_TRUE(canReach("but_play"));
    EXPECT_EQ(doubles.account.saved.data, AT_LAUNCH.serialize());
    const std::string log = debugLogText();
    // If the save was never logged, its `find` returns `npos`, the largest value, and the
    // comparison fails as it should.
    EXPECT_LT(log.find("GAMESAVEDWITHCOIN"), log.find("INIT FINISH:"));
}

TEST_F(SavedGame, OnlineRecordIsReadWholeOrNotAtAll) {
    // The case of the words does not matter, and fields after the sixth are ignored.
    EXPECT_EQ(GameStateRecord::deserialize("75;TRUE;true;False;false;FALSE;more;fields"), LOCAL);
    // A record needs a coin count and five pages. The count must be digits only and fit in an
    // `int`, so a letter, an empty field, a minus sign and 2147483648, one more than the largest,
    // are all refused; a page is the word for true or false and nothing else.
    for (const char* text :
         {"", "75", "75;True;True;False;False", "7x;True;True;False;False;False", ";True;True;False;False;False",
          "-1;True;True;False;False;False", "2147483648;True;True;False;False;False", "75;True;True;False;False;No"})
        EXPECT_EQ(GameStateRecord::deserialize(text), std::nullopt) << text;
}

TEST_F(SavedGame, NewerCopyWinsInEveryTimeZoneAndTheOtherCatchesUp) {
    // The local copy is written in one zone and read in another. Were its stamp taken for the new
    // zone's local time, it would be off by 5 h 45 min in `UTC0` and 16 h 45 min in `WEST+11`, far
    // more than the 30 minutes between the copies, and the wrong one would win.
    for (const char* zone : {"HOME-5:45", "UTC0", "EAST-12", "WEST+11"}) {
        for (const auto& [later, winner] : {std::pair(30min, ONLINE), {-30min, LOCAL}}) {
            // Set again on each turn, before the copy is stamped, because the turn before left the
            // process in the zone it tested.
            setenv("TZ", "HOME-5:45", 1);
            prepareLocalCopy();
            setenv("TZ", zone, 1);
            doubles.account.saved = onlineCopy(ONLINE.serialize(), later);
            EXPECT_EQ(afterLaunch(), winner) << zone;
            // The winner has to reach both sides: whichever copy lost is overwritten within the
            // same short wait.
            EXPECT_EQ(GameStateRecord::loadFromLocal(), winner);
            EXPECT_EQ(doubles.account.saved.data, winner.serialize());
        }
    }
}

TEST_F(SavedGame, EmptyOrUnreadableOnlineCopyNeverReplacesTheLocalOne) {
    // Both texts are stamped 30 minutes after the local copy, so by time alone they would win. The
    // single commit is the local record going up to replace them.
    for (const char* data : {"", "999;True;garbage"}) {
        prepareLocalCopy();
        doubles.account.saved = onlineCopy(data, 30min);
        EXPECT_EQ(afterLaunch(), LOCAL);
        EXPECT_EQ(GameStateRecord::loadFromLocal(), LOCAL);
        EXPECT_EQ(doubles.script.count("commit"), 1);
    }
}

TEST_F(SavedGame, ConflictIsSettledByTimeAndAnsweredOnce) {
    // No page is open here, which together with the 9 coins makes this record unlike the other
    // two.
    constexpr GameStateRecord UNMERGED{9, {}};
    setenv("TZ", "EAST-12", 1);
    // The offsets are those of the original and the unmerged copy, with the local one at about 0.
    // In the third row the local copy is expected to win although the unmerged one is 20 minutes
    // newer, so the rule is not simply that the newest of the three wins. The first tuple is spelt
    // out because it fixes the type for the bare braces after it.
    for (const auto& [original, unmerged, winner] :
         {std::tuple(20min, 10min, ONLINE), {10min, 20min, UNMERGED}, {-10min, 20min, LOCAL}}) {
        prepareLocalCopy();
        doubles.account.saved = onlineCopy(ONLINE.serialize(), original);
        doubles.account.unmerged = onlineCopy(UNMERGED.serialize(), unmerged);
        EXPECT_EQ(afterLaunch(), winner);
        // Leaves time for a second answer to the conflict to show up, which would make a second
        // post.
        wait(5);
        EXPECT_EQ(game->web().posts.size(), 1U);
    }
}

TEST_F(SavedGame, LaterConflictOfARunIsLeftToTheServiceAndStillSynchronises) {
    constexpr GameStateRecord LATEST{2000, {true, true, true, false, false}};
    prepareLocalCopy();
    doubles.account.saved = onlineCopy(ONLINE.serialize(), 20min);
    doubles.account.unmerged = onlineCopy("9;True;False;False;False;False", 10min);
    // The first conflict has to be over within this run, as the test is about a second one before
    // the game is restarted.
    EXPECT_EQ(afterLaunch(), ONLINE);

    // Two other devices have since left the account in conflict again, and the player signs in once more.
    doubles.account.signedIn = false;
    // Both new copies are later than anything seen so far, and the unmerged one is the later of
    // the two, so 2000 coins have to win over 1000 and over the 300 now on show.
    doubles.account.saved = onlineCopy("1000;True;True;False;False;False", 40min);
    doubles.account.unmerged = onlineCopy(LATEST.serialize(), 50min);
    tap("config_icon", PANEL);
    tap("but_login", 4);
    EXPECT_EQ(GameStateRecord::current(), LATEST);
    EXPECT_TRUE(gameStateManager::isSynchronised());
}

TEST_F(SavedGame, TitleBecomesUsableWhateverFailsAndUnseenProgressIsNeverOverwritten) {
    useDoubles();
    for (const char* operation : {"sign in", "open", "read"}) {
        for (const Script::Outcome outcome : {Script::FAILS, Script::STALLS}) {
            SCOPED_TRACE(operation);
            // The round before ended synchronised, with a copy on the device. This one expects
            // `AT_LAUNCH` and no local copy, so nothing of that may be left.
            options.data.reset();
            doubles.account.saved = onlineCopy(ONLINE.serialize(), -30min);
            doubles.script.outcomes = {{operation, outcome}};
            doubles.script.calls.clear();
            EXPECT_EQ(afterLaunch(3.2), AT_LAUNCH);
            wallet::earn(3);
            wait(60);
            // While the account's copy has not been seen, the 3 coins must reach neither the
            // device's copy nor the account, even after a minute. A record saved now would carry a
            // newer stamp than the 300 coins that are still unread.
            EXPECT_EQ(GameStateRecord::loadFromLocal(), std::nullopt);
            EXPECT_EQ(doubles.script.count("commit"), 0);

            doubles.script.outcomes.clear();
            // Entering the menu asks the account again, now with no failures. The account's 300
            // coins and the 3 earned meanwhile give 303, with the account's pages.
            CMain::s_oMain->gotoMenu();
            wait(SCENE_CHANGE);
            EXPECT_EQ(GameStateRecord::current(), (GameStateRecord{ONLINE.coins + 3, ONLINE.pages}))
                << "the next visit synchronises, and keeps what was earned before";
        }
    }
}

TEST_F(SavedGame, DevicesCopyShowsWhileTheAccountFailsButIsNeverWrittenOverTheNewerOne) {
    prepareLocalCopy();
    doubles.account.saved = onlineCopy(ONLINE.serialize(), 30min);
    doubles.script.outcomes = {{"read", Script::FAILS}};
    EXPECT_EQ(afterLaunch(3.2), LOCAL);
    wallet::earn(5);
    wait(120);
    // The player sees 80 coins while the copy on the device stays at 75, because a save is held
    // back until the account's newer copy has been read.
    EXPECT_EQ(CMain::s_iCoins, LOCAL.coins + 5);
    EXPECT_FALSE(gameStateManager::isSynchronised());
    EXPECT_EQ(doubles.script.count("commit"), 0);
    EXPECT_EQ(GameStateRecord::loadFromLocal(), LOCAL);
    EXPECT_GT(doubles.script.count("read"), 5) << "it keeps trying";
}

/// A device that holds an older copy, or none, and an account whose newer copy comes late.
class LateAccount : public SavedGame {
protected:
    // Has the same pages as `LOCAL` and enough coins to pay 1000 for a page and still keep more
    // than the other side.
    static constexpr GameStateRecord RICH{3000, {true, true, false, false, false}};

    // `local` is used only if `hasLocalCopy` is true, and only without a local copy is the folder
    // emptied; a test that runs several cases with one must clear the folder itself if the
    // leftovers matter. The online copy is set after the quit, since the launch in between may
    // write to the account.
    void prepare(bool hasLocalCopy, const GameStateRecord& local = LOCAL, const GameStateRecord& online = RICH) {
        if (!hasLocalCopy)
            clearFolder();
        useDoubles();
        coldLaunch();
        if (hasLocalCopy)
            local.saveOnLocal();
        quit();
        doubles.account.saved = onlineCopy(online.serialize(), 30min);
        doubles.script.calls.clear();
    }

    void launchAndWaitForTheTitle() {
        coldLaunch();
        wait(5.5);
        // A failed ASSERT leaves this helper only; the test that called it goes on.
        ASSERT_TRUE(canReach("but_play"));
    }

    // Starts and ends on the title with no panel open, and leaves the player `VIDEO_COINS_EARNED`
    // richer.
    void watchAVideo() {
        tap("cart_icon", PANEL);
        tap("but_video", 1);
        tap("shop_panel/but_exit", PANEL);
    }

    // Coming back to the title makes the game ask the account again, which is what the callers
    // want from it. It takes two scene changes and one panel, and a test below counts on exactly
    // that.
    void visitTheModeMenuAndComeBack() {
        tap("but_play", SCENE_CHANGE);
        tap("but_exit", SCENE_CHANGE);
        game->tap("but_negate");
        wait(PANEL);
    }

    /// What a relaunch with a prompt account shows.
    GameStateRecord relaunched() {
        // Both have to go: a queued outcome left over would still delay or fail the next call.
        doubles.script.outcomes.clear();
        doubles.script.queued.clear();
        return afterLaunch();
    }
};

TEST_F(LateAccount, NewerOnlineCopyIsLoadedWithTheRunsEarningsOnTopAndNeverOverwritten) {
    struct Case {
        const char* name;
        bool hasLocalCopy;
        float delay; ///< Of every request to the account.
        std::deque<Script::Outcome> failedOpens, failedReads;
        double wait;
    };
    // Used for the open in one case and for the read in another, so that either step is tried over
    // and over before it succeeds.
    const std::deque<Script::Outcome> twentyFailures(20, Script::FAILS);
    // The last number has to outlast the whole exchange. With 60 s for each request, a sign-in, an
    // open, a read and a commit in a row take 240 s, so 420 s leave room; at 10 s they take 40 s
    // of 90.
    for (const Case& c : {Case{"answers after 2 s", true, 2, {}, {}, 30},
                          {"answers after 2 s on a new device", false, 2, {}, {}, 30},
                          {"answers after 10 s", true, 10, {}, {}, 90},
                          {"answers after 60 s", true, 60, {}, {}, 420},
                          {"fails the open 20 times", true, 0, twentyFailures, {}, 600},
                          {"fails the read 20 times", true, 0, {}, twentyFailures, 600}}) {
        SCOPED_TRACE(c.name);
        prepare(c.hasLocalCopy);
        for (const char* operation : {"sign in", "open", "read", "commit"})
            doubles.script.outcomes[operation] = {.delay = c.delay};
        // Assigning the whole map also drops whatever the case before left in the queues.
        doubles.script.queued = {{"open", c.failedOpens}, {"read", c.failedReads}};
        launchAndWaitForTheTitle();
        watchAVideo();
        // Each return to the title asks the account again while earlier requests may still be
        // open. The earnings must still be added once, and the start-up be logged and posted once.
        for (int visit = 0; visit < 3; ++visit)
            visitTheModeMenuAndComeBack();
        wait(c.wait);

        const GameStateRecord expected{RICH.coins + settings::VIDEO_COINS_EARNED, RICH.pages};
        EXPECT_EQ(GameStateRecord::current(), expected);
        EXPECT_TRUE(gameStateManager::isSynchronised());
        EXPECT_EQ(countInLog("INIT FINISH:"), 1);
        EXPECT_EQ(game->web().posts.size(), 1U);
        // No commit may hold fewer coins than the account already had; one that did would have
        // come from the old local copy.
        for (const std::string& data : doubles.account.commits)
            EXPECT_GE(GameStateRecord::deserialize(data).value_or(GameStateRecord{}).coins, RICH.coins) << data;
        // A relaunch would show the video's coins twice if they were still kept aside after being
        // added.
        EXPECT_EQ(relaunched(), expected);
    }
}

TEST_F(LateAccount, PageBoughtBeforeALateSynchronisationIsPaidOnceAndOnlyWithCoinsThatExist) {
    struct Case {
        GameStateRecord online;
        int arrows; ///< To the page that is bought.
        GameStateRecord expected;
    };
    // The page costs 1000. In the first row the account already has it, so nothing is charged and
    // 3000 coins remain. In the second it is new, so 3000 - 1000 = 2000 and the third page is
    // open. In the third the account has only 300 coins, so the purchase is dropped and its copy
    // stays as it was.
    for (const auto& [online, arrows, expected] :
         {Case{RICH, 2, RICH}, {RICH, 3, {RICH.coins - 1000, {true, true, true, false, false}}}, {ONLINE, 3, ONLINE}}) {
        prepare(true, {1200, settings::PAGES_OPEN_AT_LAUNCH}, online);
        // The open is answered long after the title appears, so the purchase is made on the
        // device's copy.
        doubles.script.outcomes["open"] = {.delay = 20};
        launchAndWaitForTheTitle();
        EXPECT_EQ(CMain::s_iCoins, 1200) << "the device's copy shows meanwhile";
        openLevelMenu();
        for (int arrow = 0; arrow < arrows; ++arrow)
            tap("r_arrow");
        tap("but_buy", PANEL);
        tap("but_confirm", PANEL);
        // On the screen the purchase is paid at once, 1200 - 1000, and only later reckoned against
        // the account's coins.
        EXPECT_EQ(CMain::s_iCoins, 200);
        wait(45);
        EXPECT_EQ(GameStateRecord::current(), expected);
        EXPECT_EQ(relaunched(), expected);
    }
}

TEST_F(LateAccount, RunsThatNeverReachTheAccountKeepWhatTheyEarnedAndBoughtAndPayItOnce) {
    constexpr GameStateRecord SAVINGS{1200, settings::PAGES_OPEN_AT_LAUNCH};
    constexpr GameStateRecord POOR{300, settings::PAGES_OPEN_AT_LAUNCH};
    constexpr GameStateRecord OTHER_DEVICE{4000, {true, true, false, false, true}};
    constexpr int VIDEO = settings::VIDEO_COINS_EARNED;
    struct Case {
        const char* name;
        std::optional<GameStateRecord> local, online;
        bool buysPackOne;
        std::optional<GameStateRecord> meanwhile; ///< Saved by another device before the account is reached.
        GameStateRecord expected;
    };
    // Each case earns three videos, two in the first run and one in the second. Where the page can
    // be paid, 1000 coins go and the third page is added to those the other device opened. Where
    // it cannot, the purchase falls away but the videos still count.
    for (const Case& c : {Case{"newer online copy", LOCAL, RICH, false, {}, {RICH.coins + 3 * VIDEO, RICH.pages}},
                          {"new device, empty account", {}, {}, false, {}, {3 * VIDEO, AT_LAUNCH.pages}},
                          {"new device", {}, ONLINE, false, {}, {ONLINE.coins + 3 * VIDEO, ONLINE.pages}},
                          {"a page bought, then another device saves",
                           SAVINGS,
                           RICH,
                           true,
                           OTHER_DEVICE,
                           {OTHER_DEVICE.coins + 3 * VIDEO - 1000, {true, true, true, false, true}}},
                          {"a page bought that the account's copy cannot pay",
                           SAVINGS,
                           POOR,
                           true,
                           {},
                           {POOR.coins + 3 * VIDEO, POOR.pages}}}) {
        SCOPED_TRACE(c.name);
        // The case before ended with synchronised copies on the device, and `prepare` empties the
        // folder only for a device without a copy, so it is done here for every case.
        quit();
        for (const auto& file : std::filesystem::directory_iterator(folder.path()))
            std::filesystem::remove(file);
        prepare(c.local.has_value(), c.local.value_or(LOCAL), c.online.value_or(RICH));
        // `prepare` always puts a copy online, so the case with an empty account takes it away
        // again.
        if (!c.online)
            doubles.account.saved = {};
        const GameStateRecord shownOffline = c.local.value_or(AT_LAUNCH);

        // For two whole runs, the account never answers an open.
        doubles.script.outcomes["open"] = Script::STALLS;
        // The account never answers an open, so the title has to appear with the device's copy or,
        // on a new device, with the launch record.
        launchAndWaitForTheTitle();
        EXPECT_EQ(GameStateRecord::current(), shownOffline);
        watchAVideo();
        watchAVideo();
        if (c.buysPackOne) {
            openLevelMenu();
            for (int arrow = 0; arrow < 3; ++arrow)
                tap("r_arrow");
            tap("but_buy", PANEL);
            tap("but_confirm", PANEL);
        }

        launchAndWaitForTheTitle();
        // For the case with a page, this is 1200 coins and two videos, less 1000, with the third
        // page open.
        GameStateRecord kept{shownOffline.coins + 2 * VIDEO, shownOffline.pages};
        if (c.buysPackOne) {
            kept.coins -= 1000;
            kept.pages[2] = true;
        }
        EXPECT_EQ(GameStateRecord::current(), kept) << "a relaunch still offline shows what the last run kept";
        watchAVideo();
        // The earnings are kept apart from the device's copy. If they were written into it, they
        // would be counted again when the account is reached, and the copy would look newer than
        // the account's.
        EXPECT_EQ(GameStateRecord::loadFromLocal(), c.local) << "the device's copy is left as it was";
        EXPECT_EQ(doubles.script.count("commit"), 0);

        // Stamped after the online copy from `prepare`, and later than the purchase, so the kept
        // earnings must be added to a record that did not exist when they were made.
        if (c.meanwhile)
            doubles.account.saved = onlineCopy(c.meanwhile->serialize(), 60min);
        EXPECT_EQ(relaunched(), c.expected);
        // Gives the merged record time to reach the account before its copy is compared.
        wait(1);
        EXPECT_EQ(doubles.account.saved.data, c.expected.serialize());
        EXPECT_EQ(relaunched(), c.expected) << "paid once";
    }
}

TEST_F(LateAccount, SignOutWhileTheAccountIsSlowIsHonouredAndTheNextSignInKeepsTheEarnings) {
    prepare(true);
    doubles.script.outcomes["open"] = {.delay = 10};
    coldLaunch();
    wait(1);
    // The player signs out at 1 s, while the open is still due at 10 s. The answer then arrives
    // for somebody who has left, and must neither load the record nor lead to a commit.
    doubles.account.signedIn = false;
    wait(4.5);
    EXPECT_FALSE(gameStateManager::isSynchronised());
    watchAVideo();
    wait(15);
    EXPECT_FALSE(gameStateManager::isSynchronised());
    EXPECT_EQ(doubles.script.count("commit"), 0);
    EXPECT_EQ(GameStateRecord::loadFromLocal(), LOCAL);

    tap("config_icon", PANEL);
    // The open still takes 10 s here, so the wait has to be longer than that.
    tap("but_login", 15);
    EXPECT_EQ(GameStateRecord::current(), (GameStateRecord{RICH.coins + settings::VIDEO_COINS_EARNED, RICH.pages}));
}

TEST_F(LateAccount, SaveHeldUpOnTheWayNeverLandsAfterANewerOne) {
    prepare(true);
    launchAndWaitForTheTitle();
    ASSERT_EQ(GameStateRecord::current(), RICH);
    // The first save is slow to reach the account; the second would overtake it.
    doubles.script.queued["commit"] = {{.delay = 10}, {.delay = 0.5}};
    // This save carries 3005 coins and the next one 3012. Sent side by side, the second would land
    // within a second and the first at 10 s, leaving 3005 on the account.
    wallet::earn(5);
    wait(0.1);
    wallet::earn(7);
    const GameStateRecord expected{RICH.coins + 12, RICH.pages};
    EXPECT_EQ(GameStateRecord::loadFromLocal(), expected) << "the device's copy is written at once";
    wait(5);
    EXPECT_EQ(doubles.script.count("commit"), 1) << "the second save waits for the first";
    // By now the first has landed and the second has been sent after it, so the last commit holds
    // both earnings.
    wait(15);
    ASSERT_FALSE(doubles.account.commits.empty());
    EXPECT_EQ(doubles.account.commits.back(), expected.serialize());
    EXPECT_EQ(relaunched(), expected);
}

TEST_F(LateAccount, SynchronisationWhileASaveIsOnItsWayKeepsTheDevicesNewerCopy) {
    prepare(true);
    // The first visit's sign-in answers after 10 s; a second visit asks again before that, and is answered at 25 s.
    doubles.script.queued["sign in"] = {{.delay = 10}, {.delay = 20}};
    coldLaunch();
    wait(3);
    visitTheModeMenuAndComeBack();
    // With the 3 s and the visit before it, this ends at 12 s whatever the lengths of a scene
    // change and a panel are, two seconds after the first answer.
    wait(10 - 3 - 2 * SCENE_CHANGE - PANEL + 2);
    ASSERT_EQ(GameStateRecord::current(), RICH);
    // The first save lands at 22 s, later than the device's copy of the second; the second lands at 32 s. In between,
    // the second answer synchronises again, and finds on the account the first save, stamped later than the device's.
    doubles.script.queued["commit"] = {{.delay = 10}, {.delay = 10}};
    // Earned at 12 s; the 7 coins follow at 15 s. When the second answer arrives at 25 s, the
    // account has 3005 coins stamped at about 22 s and the device 3012 stamped at 15 s, so
    // choosing by time alone would lose 7 coins.
    wallet::earn(5);
    wait(3);
    wallet::earn(7);
    wait(30);
    // One more save after everything has settled shows that the game goes on from 3012, not from
    // an older record.
    wallet::earn(1);
    wait(15);
    const GameStateRecord expected{RICH.coins + 13, RICH.pages};
    EXPECT_EQ(GameStateRecord::current(), expected);
    EXPECT_EQ(doubles.account.commits.back(), expected.serialize());
    EXPECT_EQ(relaunched(), expected);
}

TEST_F(LateAccount, SaveThatNeverAnswersHoldsBackNoLaterOneAndALateAnswerLeavesTheNewestCopy) {
    // With `INFINITY` the first save never lands. With 100 s it lands after the newer one, during
    // the second long wait, and would leave the account with one video's coins too few.
    for (const float late : {INFINITY, 100.0f}) {
        SCOPED_TRACE(late);
        prepare(true);
        launchAndWaitForTheTitle();
        ASSERT_EQ(GameStateRecord::current(), RICH);
        doubles.script.queued["commit"] = {{.delay = late}};
        watchAVideo();
        wait(1);
        watchAVideo();
        const GameStateRecord expected{RICH.coins + 2 * settings::VIDEO_COINS_EARNED, RICH.pages};
        // Long enough for the game to stop waiting for the first save and send the second.
        wait(40);
        EXPECT_EQ(doubles.account.saved.data, expected.serialize());
        wait(100);
        // `back` on an empty vector is undefined, so the test has to stop here if nothing was
        // committed.
        ASSERT_FALSE(doubles.account.commits.empty());
        EXPECT_EQ(doubles.account.commits.back(), expected.serialize());
        EXPECT_EQ(relaunched(), expected);
    }
}

TEST_F(LateAccount, SaveIsHeldBackOnlyByTheOneBeforeIt) {
    prepare(true);
    launchAndWaitForTheTitle();
    wallet::earn(1);
    // The second save leaves at 25 s and lands at 45 s, and the third is earned at 28 s. At 35 s
    // there must still be two commits, and at 55 s three.
    wait(25);
    // The second save is slow; the first one's time limit, which runs out meanwhile, does not let the third go.
    doubles.script.queued["commit"] = {{.delay = 20}};
    wallet::earn(2);
    wait(3);
    wallet::earn(3);
    wait(7);
    EXPECT_EQ(doubles.script.count("commit"), 2);
    wait(20);
    EXPECT_EQ(doubles.script.count("commit"), 3);
    const GameStateRecord expected{RICH.coins + 6, RICH.pages};
    EXPECT_EQ(doubles.account.saved.data, expected.serialize());
}

TEST_F(LateAccount, CoinsEarnedWhileSignedOutAreKeptByTheNextSignIn) {
    prepare(true);
    launchAndWaitForTheTitle();
    ASSERT_EQ(GameStateRecord::current(), RICH);
    doubles.account.signedIn = false;
    // Counted before the video, since earlier commits do not matter, only that being signed out
    // adds none.
    const int commits = doubles.script.count("commit");
    watchAVideo();
    EXPECT_EQ(doubles.script.count("commit"), commits);

    tap("config_icon", PANEL);
    tap("but_login", 1);
    const GameStateRecord expected{RICH.coins + settings::VIDEO_COINS_EARNED, RICH.pages};
    EXPECT_EQ(GameStateRecord::current(), expected);
    EXPECT_EQ(relaunched(), expected);
}

TEST_F(SavedGame, FailedSaveIsRetriedWithGrowingPausesAndThenGivenUp) {
    useDoubles();
    launch();
    doubles.script.calls.clear();
    doubles.script.outcomes["commit"] = Script::FAILS;
    save(LOCAL);
    // Four attempts fall within the first 2 s and only five more in the ten minutes after, which
    // shows both that the pauses grow and that the retries end.
    wait(2);
    EXPECT_EQ(doubles.script.count("commit"), 4);
    wait(600);
    EXPECT_EQ(doubles.script.count("commit"), 9);

    // A new save starts attempts of its own although the last one was given up. The failures are
    // lifted after 1 s, so one of its retries must land in the 2 s that follow.
    save(ONLINE);
    wait(1);
    doubles.script.outcomes.clear();
    wait(2);
    EXPECT_EQ(doubles.account.saved.data, ONLINE.serialize());
}

TEST_F(SavedGame, ProgressSurvivesTheLossOfEitherFileInTurnAndAChangeOfTimeZone) {
    expectsErrors = true;
    setenv("TZ", "WEST+11", 1);
    launch();
    save(ONLINE);
    for (const char* zone : {"EAST-12", "WEST+11"}) {
        quit();
        setenv("TZ", zone, 1);
        EXPECT_EQ(afterLaunch(), ONLINE) << zone;
    }
    for (const bool loses : {true, false}) {
        // The files are damaged in turn, so each launch must also restore the one just lost: once
        // `account.db` goes, only a rewritten `preferences.db` can still hold the record.
        for (const char* file : {"preferences.db", "account.db"}) {
            quit();
            if (loses)
                std::filesystem::remove(folder.path() / file);
            else
                std::ofstream(folder.path() / file, std::ios::in) << "scribbled over";
            EXPECT_EQ(afterLaunch(), ONLINE) << file;
        }
    }
}

TEST_F(SavedGame, KillAtAnyMomentOfSavingLeavesTheRecordFromBeforeOrAfter) {
    // A fixed seed, so the moments drawn are the same in each run.
    std::mt19937 chance(1);
    // Runs `play` in a child and kills it at a moment after its first report. Each number that it reports is on the
    // device; the last one that arrived comes back.
    const auto killSomewhereIn = [&](const std::function<void(const std::function<bool(int)>&)>& play,
                                     std::chrono::microseconds within) {
        // The child must not inherit an open database, as SQLite connections may not be carried
        // across a fork.
        quit();
        int pipeEnds[2];
        EXPECT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        if (child == 0) {
            play([&](int number) { return write(pipeEnds[1], &number, sizeof number) > 0; });
            // Leaves without running exit handlers or the rest of the test in the copied process.
            _exit(1);
        }
        // The child must be the only writer left, or the reading loop below would never see the
        // end of the pipe.
        close(pipeEnds[1]);
        int reported = -1;
        // Blocks until the child's first report, so that start-up is over and the kill falls into
        // the part under test.
        EXPECT_GT(read(pipeEnds[0], &reported, sizeof reported), 0);
        // For 20 ms the count is 20000, so the pause lies between 0 and 19'999 microseconds.
        std::this_thread::sleep_for(std::chrono::microseconds(chance() % within.count()));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        // What the child wrote before it died is still in the pipe. The number read last stays in
        // `reported`, as the read that finds the end changes nothing.
        while (read(pipeEnds[0], &reported, sizeof reported) > 0) {
        }
        close(pipeEnds[0]);
        return reported;
    };

    // The pages spell the low bits of the coins, so a mix of two records shows.
    const auto recordOf = [](int coins) {
        // 6 is 00110 in bits, so pages two and three are open, and the first because the count is
        // even. The first page is turned round so that 0 coins give exactly the launch record,
        // with which the first round begins.
        return GameStateRecord{
            coins, {(coins & 1) == 0, (coins & 2) != 0, (coins & 4) != 0, (coins & 8) != 0, (coins & 16) != 0}};
    };
    for (int round = 0; round < 200; ++round) {
        const int saved = killSomewhereIn(
            [&](const auto& report) {
                launch();
                // The count is reported before the next save begins, so what was reported is
                // already kept, and a kill can leave that record or the one after it, nothing
                // else.
                while (report(CMain::s_iCoins)) {
                    save(recordOf(CMain::s_iCoins + 1));
                    game->step(1 + CMain::s_iCoins % 3);
                }
            },
            20ms);
        const GameStateRecord found = afterLaunch();
        ASSERT_TRUE(found == recordOf(saved) || found == recordOf(saved + 1))
            << found.serialize() << " after " << saved;
    }

    // A run that never reaches the account earns a coin at each step, and at the third buys a page. A kill while it
    // keeps that on the device, and another while the next run takes it up, may lose the last step, and no more.
    constexpr GameStateRecord BEFORE{1500, settings::PAGES_OPEN_AT_LAUNCH};
    // Two steps give 1502 coins. The third is the purchase and earns nothing, so its own coin is
    // taken off along with the price: 1502 less the cost, with the third page open.
    const auto afterSteps = [&](int steps) {
        GameStateRecord record{BEFORE.coins + steps, BEFORE.pages};
        if (steps >= 3) {
            record.coins -= 1 + settings::LAYOUT_PACK_COST[2];
            record.pages[2] = true;
        }
        return record;
    };
    doubles.script.outcomes["open"] = Script::STALLS;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        // The scripted account never answers an open, so the starting record is saved through the
        // files in the folder.
        options.services.reset();
        launch();
        save(BEFORE);
        wait(0.1);

        useDoubles();
        const int kept = killSomewhereIn(
            [&](const auto& report) {
                launch();
                wait(3);
                for (int steps = 0; report(steps); ++steps) {
                    // The step being taken is `steps + 1`, as `steps` of them were reported
                    // before.
                    if (steps + 1 == 3)
                        wallet::buyPage(2);
                    else
                        wallet::earn(1);
                    game->step(1 + steps % 3);
                }
            },
            40ms);
        // Still without the account, so this shows what the killed run had kept aside.
        const GameStateRecord shown = afterLaunch(3.2);
        ASSERT_TRUE(shown == afterSteps(kept) || shown == afterSteps(kept + 1))
            << shown.serialize() << " after " << kept;

        // From here the account can be reached, and the next run adds the kept steps to its
        // record. It is killed at a random moment of that.
        options.services.reset();
        killSomewhereIn(
            [&](const auto& report) {
                coldLaunch();
                for (int frame = 0; report(frame); ++frame)
                    game->step();
            },
            chance() % 2 == 0 ? 2ms : 20ms);
        // Equal to what was shown offline: a step lost in the merge, or added twice, would differ.
        // The second launch shows that nothing is left to be paid again.
        ASSERT_EQ(afterLaunch(), shown);
        quit();
        ASSERT_EQ(afterLaunch(), shown);
    }
}

TEST_F(SavedGame, StampThatCannotBeReadDecidesNothingOnItsOwn) {
    constexpr GameStateRecord POOR{53, {true, true, false, false, false}};
    constexpr GameStateRecord RICHER{129, {true, true, false, false, false}};
    // The account's copy was written two hours ago; the device's at `deviceWritten` hours ago, where the store knows.
    struct Case {
        const char* stamp;
        GameStateRecord device, account;
        std::optional<int> deviceWritten;
        GameStateRecord expected;
    };
    // An unreadable stamp gives way to the time at which the store wrote the entry. Written 1 hour
    // ago, the device's copy beats the account's of 2 hours ago, even with 53 coins against 129;
    // written 3 hours ago, it loses. If that time is unknown too, the copy with more coins wins,
    // on whichever side it is.
    for (const auto& [stamp, device, account, deviceWritten, expected] :
         {Case{"638000000000000000", RICHER, POOR, 1, RICHER},
          {"'!!!!!!!!!!!='", POOR, RICHER, 3, RICHER},
          {"'AAAAAAAAAAAAAAAA'", POOR, RICHER, 1, POOR},
          {"x'00'", RICHER, POOR, {}, RICHER},
          {"5", POOR, RICHER, {}, RICHER}}) {
        SCOPED_TRACE(stamp);
        clearFolder();
        launch();
        save(device);
        wait(0.5);
        quit();
        const std::int64_t now = std::time(nullptr);
        const std::filesystem::path preferences = folder.path() / "preferences.db";
        const std::filesystem::path accountFile = folder.path() / "account.db";
        // The stamp goes in as SQL text, so the quotes and the `x` prefix decide whether the entry
        // becomes a number, a text or a blob.
        raw_store::put(preferences, "timestamp", stamp);
        // A written time of 0 stands for a store that does not know it.
        raw_store::run(preferences,
                       fmt::format("UPDATE entry SET written = {}", deviceWritten ? now - *deviceWritten * 3600 : 0));
        raw_store::put(accountFile, "saved_game/tovaly_mahjong/data", fmt::format("'{}'", account.serialize()));
        // The account's time is in milliseconds, hence the factor of 1000.
        raw_store::put(accountFile, "saved_game/tovaly_mahjong/modified", std::to_string((now - 2 * 3600) * 1000));
        EXPECT_EQ(afterLaunch(), expected);
        wait(0.5);
        quit();
        EXPECT_EQ(afterLaunch(), expected) << "the other copy has caught up";
        EXPECT_EQ(GameStateRecord::loadFromLocal(), expected);
    }
}

TEST_F(SavedGame, ClockSetBackNeverMakesTheNewestCopyLose) {
    expectsErrors = true;
    constexpr GameStateRecord SAVED{19, AT_LAUNCH.pages};
    for (const auto ahead : {48h, 3h}) {
        SCOPED_TRACE(ahead.count());
        clearFolder();
        coldLaunch();
        // The clock is moved before the save, so that both copies carry a stamp which still lies
        // ahead when the next run starts with the right time.
        game->host().countedTime = game->host().now() + ahead;
        wait(0.5);
        save(SAVED);
        wait(0.5);
        quit();

        // The clock is right again, and the account cannot be written in this run.
        {
            const raw_store::Lock lock(folder.path() / "account.db", 1500ms);
            coldLaunch();
        }
        wait(0.5);
        ASSERT_EQ(GameStateRecord::current(), SAVED);
        wallet::earn(50);
        wait(0.5);
        EXPECT_FALSE(game->log().hasSaveFailed()) << "the device keeps the coins";
        quit();
        // The account still has 19 coins stamped up to 48 hours ahead and the device 69 stamped
        // now, so the higher stamp must not win.
        EXPECT_EQ(afterLaunch().coins, SAVED.coins + 50);
        quit();

        // The clock is right again, and this time only the account takes the run's coins.
        {
            const raw_store::Lock lock(folder.path() / "preferences.db", 3000ms);
            coldLaunch();
            wait(0.5);
            wallet::earn(50);
            wait(0.5);
            quit();
        }
        // Now the other way round: the device was left with 69 coins, and the 119 are on the
        // account.
        EXPECT_EQ(afterLaunch().coins, SAVED.coins + 100);
    }
}

TEST_F(SavedGame, CommitThatALockHeldUpForAFewSecondsIsRetriedBeforeAnyoneIsTold) {
    // The account is never reached, so only the device can keep the coins.
    useDoubles();
    doubles.script.outcomes["open"] = Script::STALLS;
    coldLaunch();
    wait(3.2);
    {
        const raw_store::Lock lock(folder.path() / "preferences.db", 2500ms);
        wallet::earn(5);
        // Real time has to pass here, because the lock is held on the wall clock. It ends after
        // 2.5 s of these 4, so a later attempt can still write the coins.
        playInRealTime(4000ms);
    }
    wait(15);
    EXPECT_FALSE(game->log().hasSaveFailed());
    EXPECT_EQ(count("MessageBox"), 0);
    doubles.script.outcomes.clear();
    EXPECT_EQ(afterLaunch().coins, 5);
}

TEST_F(SavedGame, StoreThatALockHoldsUpSaysSoOnceAndTheOtherKeepsEveryCoin) {
    expectsErrors = true;
    launch();
    {
        const raw_store::Lock lock(folder.path() / "account.db", 14s);
        // 18 turns of 0.7 s make 12.6 s, so each coin is earned while the 14 s lock is held, yet
        // the log may complain just once.
        for (int coin = 0; coin < 18; ++coin) {
            wallet::earn(1);
            playInRealTime(700ms);
        }
    }
    wait(10);
    EXPECT_EQ(countInLog("cannot write"), 1);
    EXPECT_FALSE(game->log().hasSaveFailed());
    EXPECT_EQ(count("MessageBox"), 0);
    quit();
    EXPECT_EQ(afterLaunch().coins, 18);
}

TEST_F(SavedGame, WarningRaisedDuringASceneChangeIsShownOnceInTheNextScene) {
    expectsErrors = true;
    keepDataWhereNothingCanBeWritten();
    useDoubles();
    launch();
    wait(8);
    EXPECT_EQ(count("MessageBox"), 0) << "the account keeps the coins";
    EXPECT_FALSE(game->log().hasSaveFailed());

    doubles.script.outcomes["commit"] = Script::FAILS;
    // Only half a second is waited, so that the scene change is still under way when the save
    // fails; the next line makes sure of it.
    tap("but_play", 0.5);
    ASSERT_TRUE(CMain::s_oMain->isChangingScene());
    // Neither side can take these coins: the device has no store that can be opened, and commits
    // fail from now on.
    wallet::earn(5);
    wait(0.1);
    EXPECT_TRUE(game->log().hasSaveFailed());
    wait(SCENE_CHANGE + PANEL);
    EXPECT_EQ(world().sceneName(), "mode_menu");
    ASSERT_EQ(count("MessageBox"), 1);
    tap("MessageBox", PANEL);
    // Back on the title the commits still fail, and no second box may appear.
    tap("but_exit", SCENE_CHANGE);
    game->tap("but_negate");
    wait(5);
    EXPECT_EQ(world().sceneName(), "menu");
    EXPECT_EQ(count("MessageBox"), 0) << "once a run";
}

TEST_F(SavedGame, WarningIsLiftedOnceASaveLandsAgain) {
    expectsErrors = true;
    keepDataWhereNothingCanBeWritten();
    useDoubles();
    launch();
    // The failure comes up during a board, and the commits work again before the menu is reached,
    // so no box may be left waiting there.
    startBoard("classic");
    doubles.script.outcomes["commit"] = Script::FAILS;
    wallet::earn(5);
    wait(1);
    EXPECT_TRUE(game->log().hasSaveFailed()) << "no copy has the coins";
    doubles.script.outcomes.clear();
    wait(60);
    EXPECT_FALSE(game->log().hasSaveFailed());
    EXPECT_EQ(doubles.account.saved.data, GameStateRecord::current().serialize());
    CMain::s_oMain->gotoMenu();
    wait(SCENE_CHANGE + 5);
    EXPECT_EQ(world().sceneName(), "menu");
    EXPECT_EQ(count("MessageBox"), 0);
}

class Fuzz : public SavedGame {
protected:
    std::string mangle(std::string bytes, std::size_t edits) {
        // The test for an empty text is needed because a cut at place 0 leaves nothing, and the
        // remainder by a size of 0 below is undefined.
        for (; edits > 0 && !bytes.empty(); --edits) {
            // Headers and the ends of pages are where a database keeps what matters.
            const std::size_t places[] = {chance() % bytes.size(), chance() % 200, bytes.size() - 1 - chance() % 300};
            // In a text shorter than the offset the subtraction above wraps round to a huge
            // unsigned number; this remainder brings every place back into range.
            const std::size_t place = places[chance() % 3] % bytes.size();
            // About one edit in twenty cuts the text off. The others change one byte, half of them
            // to a character that a stored record or stamp may contain, so that some results
            // remain readable but wrong.
            if (chance() % 20 == 0)
                bytes.resize(place);
            else
                bytes[place] = chance() % 2 == 0 ? static_cast<char>(chance()) : "0123456789;-/A"[chance() % 14];
        }
        return bytes;
    }

    void expectUsableAndSaving() {
        EXPECT_GE(afterLaunch().coins, 0);
        wallet::earn(5);
        // Earning must not wrap round: from a count near 2147483647, 5 more coins would turn it
        // negative.
        EXPECT_GT(CMain::s_iCoins, 0);
        tap("config_icon", PANEL);
        tap("but_leaderboard");
        // However damaged the start was, the device must end with a readable copy of exactly what
        // is on show.
        EXPECT_EQ(GameStateRecord::loadFromLocal(), GameStateRecord::current());
    }

    const char* anyValue() { return raw_store::EVERY_TYPE[chance() % std::size(raw_store::EVERY_TYPE)]; }

    // The fixed seed repeats the same sequence of draws, so a round that fails can be run again.
    std::mt19937 chance{1};
};

TEST_F(Fuzz, StoredFormsAlwaysLeadToAUsableTitle) {
    // 1 is listed twice and so drawn twice as often; it is the value that a sound record has under
    // `tovaly_mahjong`.
    constexpr std::int64_t NUMBERS[] = {0, 1, 1, 2, -1, INT32_MAX, INT32_MIN, INT64_MAX, INT64_MIN};
    useDoubles();
    for (int round = 0; round < 300; ++round) {
        coldLaunch();
        KeyValueStore& store = devices().preferences;
        // Each round starts from a sound record, so that just the entries changed below are wrong.
        LOCAL.saveOnLocal();
        store.setString("timestamp", mangle(store.getString("timestamp"), chance() % 4));
        for (const char* key : {"tovaly_mahjong", "coins", "layout0"}) {
            if (chance() % 3 == 0)
                store.setInt(key, NUMBERS[chance() % std::size(NUMBERS)]);
            else if (chance() % 8 == 0)
                store.setString(key, "1");
        }
        // Half the rounds also have earnings kept aside, with up to two bytes damaged; no edit at
        // all leaves them readable.
        if (chance() % 2 == 0)
            store.setString("ledger", mangle("5;False;True;False;False;False", chance() % 3));
        quit();
        // Written to the file after the quit, past the game's own store, so an entry can have a
        // type that its setters would not give it.
        for (const char* key : {"tovaly_mahjong", "timestamp", "coins", "layout0", "layout4", "ledger"})
            if (chance() % 6 == 0)
                raw_store::put(folder.path() / "preferences.db", key, anyValue());
        // One below the largest `int`, so adding kept or newly earned coins would overflow if it
        // were not held back.
        doubles.account.saved = onlineCopy(mangle("2147483646;True;False;True;False;True", chance() % 3),
                                           chance() % 2 == 0 ? 30min : -30min);
        expectUsableAndSaving();
    }
}

TEST_F(Fuzz, DamagedDatabasesAlwaysLeadToAUsableTitle) {
    expectsErrors = true;
    launch();
    save(ONLINE);
    // And what a run that never reached the account kept aside.
    useDoubles();
    // The stalled open makes the 5 coins below stay in `preferences.db` as earnings kept aside, so
    // the damage can hit those as well.
    doubles.script.outcomes["open"] = Script::STALLS;
    launch();
    wallet::earn(5);
    quit();
    options.services.reset();
    std::map<std::filesystem::path, std::string> sound;
    for (const char* name : {"preferences.db", "account.db"}) {
        // Read only after the quit, when the game no longer writes to the files.
        std::ifstream file(folder.path() / name, std::ios::binary);
        sound[folder.path() / name] = {std::istreambuf_iterator<char>(file), {}};
    }
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        // Both files are written anew from the sound bytes, so damage does not add up from round
        // to round.
        for (const auto& [path, bytes] : sound) {
            // Now and then a sound file whose values are of any type.
            const bool isSound = chance() % 4 == 0;
            // The temporary stream closes at the end of this statement, so the bytes are in the
            // file before `raw_store` opens it.
            std::ofstream(path, std::ios::binary) << (isSound ? bytes : mangle(bytes, chance() % 6));
            if (isSound)
                for (const std::string& key : raw_store::keys(path))
                    if (chance() % 3 == 0)
                        raw_store::put(path, key, anyValue());
        }
        expectUsableAndSaving();
        quit();
    }
}

} // namespace
