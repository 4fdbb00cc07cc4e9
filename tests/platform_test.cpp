/*
 * Checks where the game meets the system: HTTP, the SQLite stores, the folder lock, sound,
 * drawing, the locale and the window. Simple cases run the game in the test's own process. Those
 * that give up rights, mount a disk or get killed do so in a forked child, and those about several
 * copies start the real program through Program. The store tests begin with a known record, harm
 * the files, launch again and compare the wallet, the errors logged and the files set aside.
 * Before a fork or a change of files the game is quit, unless a running game is the very point of
 * the case.
 */
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/securebits.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include "core/ui.h"
#include "ondevice/notices.h"
#include "platform/curl_web.h"
#include "platform/image.h"
#include "platform/mixer_audio.h"
#include "platform/system_host.h"
#include "platform/window.h"
#include "playtest/commands.h"
#include "services/game_state_manager.h"
#include "services/game_state_record.h"
#include "services/leaderboard_manager.h"
#include "services/wallet.h"
#include "support/game_test.h"
#include "support/raw_store.h"

#include <SDL_mixer.h>
#include <nlohmann/json.hpp>

namespace {

using Platform = GameTest;
using namespace std::chrono_literals;

/// A real HTTP server on loopback.
class Server {
public:
    // Takes whatever port is free and listens on a thread of its own. It returns only once the
    // server runs, so a post sent right afterwards is answered and the destructor stops a server
    // that is really listening.
    explicit Server(const httplib::Server::Handler& handler) {
        _server.Post("/mobileusers/", handler);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running())
            std::this_thread::sleep_for(1ms);
    }
    // stop() ends the listening, and only then can the thread be joined. A handler that is still
    // blocked would keep this waiting, so a test must release it first.
    ~Server() {
        _server.stop();
        _thread.join();
    }

    std::string url(std::string_view path = "/mobileusers/") const {
        return fmt::format("http://127.0.0.1:{}{}", _port, path);
    }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
};

/// Takes from root the rights that it has over every file, and with `inPrograms` from the programs that it runs too,
/// which would otherwise be given them again.
bool giveUpRightsOverEveryFile(bool inPrograms) {
    // Comes before capset, because setting these bits takes a capability that the next step gives
    // up. The lock keeps them set in the programs started later.
    if (inPrograms && prctl(PR_SET_SECUREBITS, SECBIT_NOROOT | SECBIT_NOROOT_LOCKED) != 0)
        return false;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // This version of the header takes two blocks of capability bits. Both stay zero, which
    // empties the effective, permitted and inheritable sets alike.
    __user_cap_data_struct none[2] = {};
    return syscall(SYS_capset, &header, none) == 0;
}

// Polls until the request is done and has no limit of its own, so it relies on the client's
// time-out. The reference belongs to the shared request, so a caller that passes a temporary must
// use the result within the same statement.
const WebRequest& finished(Web& web, const std::shared_ptr<const WebRequest>& request) {
    for (; !request->isDone; std::this_thread::sleep_for(1ms))
        web.poll();
    return *request;
}

TEST_F(Platform, TitleMenuPostsTheFiveFieldsInOrderAndLogsTheReply) {
    const Server server([](const httplib::Request& request, httplib::Response& response) {
        // Sends back the content type and the body, so that the reply shows exactly what was
        // posted.
        response.set_content(request.get_header_value("Content-Type") + " " + request.body, "text/plain");
    });
    // Checks the address the game wants to post to, sends the form to the local server instead,
    // and keeps the request so that the test can wait for it.
    struct Redirected : CurlWeb {
        std::string target;
        std::shared_ptr<const WebRequest> sent;
        std::shared_ptr<const WebRequest> post(const std::string& url, const WebForm& form) override {
            EXPECT_EQ(url, settings::GATHER_INFO_API_URL);
            return sent = CurlWeb::post(target, form);
        }
    } web;
    web.target = server.url();
    // The game keeps a pointer to a local object, which is why the test quits it at the end,
    // before that object is gone.
    options.web = &web;
    // Holds what a form must encode: the accented letter becomes %C3%A9, the space a plus, the
    // plus %2B and the ampersand %26. Left as they are, the last two would be read as a space and
    // as the start of another field.
    doubles.account.address = "é a+b&c@example.org";
    useDoubles();
    launch();

    ASSERT_TRUE(web.sent);
    const std::string echo = finished(web, web.sent).text;
    EXPECT_TRUE(
        echo.starts_with("application/x-www-form-urlencoded a=login&email=%C3%A9+a%2Bb%26c%40example.org&so=Linux+"))
        << echo;
    EXPECT_TRUE(echo.ends_with("&game=tovaly_mahjong&ip=")) << echo;
    // One more step, in which the game sees the finished request and logs the reply.
    game->step();
    EXPECT_NE(debugLogText().find("WWW Ok!: " + echo), std::string::npos);
    quit();
}

TEST_F(Platform, PostReportsAnErrorPageATimeOutAndARefusal) {
    std::atomic<bool> mayAnswer = false;
    std::string closedUrl;
    CurlWeb web(200ms);
    {
        // The handler blocks until the flag is set, so the second post can only end by the
        // client's limit of 200 ms. The first asks for a path that has no handler and gets an
        // error page.
        const Server server([&](const httplib::Request&, httplib::Response&) { mayAnswer.wait(false); });
        closedUrl = server.url();
        EXPECT_TRUE(finished(web, web.post(server.url("/elsewhere"), {{"a", "b"}})).error);
        EXPECT_TRUE(finished(web, web.post(server.url(), {{"a", "b"}})).error);
        // Set and announced before the block ends, since the server's destructor would otherwise
        // wait for the blocked handler.
        mayAnswer = true;
        mayAnswer.notify_all();
    }
    // The server is gone by now, so nothing listens on its old port and the connection is refused.
    EXPECT_TRUE(finished(web, web.post(closedUrl, {{"a", "b"}})).error);
}

TEST_F(Platform, HttpClientIsLoadedOnlyForAPostOrWhenAskedToBeLoadedSoon) {
    // Reads the list of what is mapped into this process, where the library appears once it has
    // been loaded.
    const auto hasHttpClient = [] {
        std::ifstream maps("/proc/self/maps");
        return std::string(std::istreambuf_iterator<char>(maps), {}).find("/libcurl") != std::string::npos;
    };
    EXPECT_FALSE(hasHttpClient()) << "linked, it and what it loads would cost each launch 10 ms before its first frame";
    CurlWeb().loadSoon();
    EXPECT_TRUE(hasHttpClient());
}

TEST_F(Platform, StoreShowsOthersNothingUntilItCommitsEverything) {
    FileLog log(folder.path() / "log");
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    // The quote and the byte 0xFF, which no valid UTF-8 contains, have to survive as key and as
    // value.
    const std::string awkward("it's\0\xFF; DROP TABLE entry", 24);
    SqliteStore store(folder.path() / "store.db", log);
    // Too large for 32 bits, so a value that was narrowed on its way would come back changed.
    store.setInt("number", -5'000'000'000);
    store.setString(awkward, awkward);
    // A second connection must not see what the first has not committed, and gets the default of
    // 0.
    EXPECT_EQ(SqliteStore(folder.path() / "store.db", log).getInt("number"), 0);

    EXPECT_TRUE(store.commit());
    const SqliteStore other(folder.path() / "store.db", log);
    EXPECT_EQ(other.getInt("number"), -5'000'000'000);
    EXPECT_EQ(other.getString(awkward), awkward);
    // A number asked for as text gives an empty string and is not converted.
    EXPECT_EQ(other.getString("number"), "");
}

TEST_F(Platform, DamagedStoreIsSetAsideEachTimeAndNeverDeleted) {
    FileLog log(folder.path() / "log");
    // Damages the store twice. The second time the first name is taken, so the file has to go to a
    // new one and leave the earlier file alone.
    for (const char* aside : {"store.db.damaged", "store.db.damaged2"}) {
        std::ofstream(folder.path() / "store.db") << aside << std::string(5000, '!');
        EXPECT_TRUE(SqliteStore(folder.path() / "store.db", log).isPersistent());
        std::string start;
        // Reads up to the first exclamation mark and so gets the name written at the front, which
        // proves that each file set aside still holds its own content.
        std::getline(std::ifstream(folder.path() / aside), start, '!');
        EXPECT_EQ(start, aside);
    }
}

TEST_F(Platform, GameRunsWithoutAWritableFolderAndSaysSoOnce) {
    expectsErrors = true;
    // A path that leads through a plain file cannot become a folder, not even for root, so this
    // works whoever runs the test.
    std::ofstream(folder.path() / "file") << "not a folder";
    options.data = folder.path() / "file" / "data";
    launch();
    // The first synchronisation waits for its commit, which cannot succeed, until its deadline.
    wait(3);
    EXPECT_TRUE(canReach("but_play"));
    startBoard("heart");
    playBoardOut();
    EXPECT_EQ(game->log().errors().size(), 1U);
}

TEST_F(Platform, LanguageFollowsTheLocale) {
    options.language.reset();
    // These variables go before LANG, so any of them left set would decide the language in its
    // place.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        unsetenv(variable);
    for (const auto& [locale, language] :
         {std::pair("pt_BR.UTF-8", "portuguese"), {"nl", "dutch"}, {"ja_JP.UTF-8", "english"}, {"C", "english"}}) {
        setenv("LANG", locale, 1);
        coldLaunch();
        EXPECT_EQ(CMain::s_szLang, language);
    }
}

TEST_F(Platform, WindowKeepsTheDisplaysRatioWithinLimits) {
    // The window takes four fifths of the display: 1920 x 1080 gives 1536 x 864. The ratio is held
    // between 5:4 and 21:9, so 5120 x 1440 keeps its height of 1152 and gets 1152 * 21 / 9 = 2688
    // in width, and 1080 x 1920 keeps 864 and gets 864 / 1.25 = 691 in height.
    EXPECT_EQ(Window::sizeFor({1920, 1080}), glm::ivec2(1536, 864));
    EXPECT_EQ(Window::sizeFor({5120, 1440}), glm::ivec2(2688, 1152));
    EXPECT_EQ(Window::sizeFor({1080, 1920}), glm::ivec2(864, 691));
}

TEST_F(Platform, RendererDrawsColourAlphaTheGreyLookAndOutlines) {
    launch();
    // The overlay depth puts the stage in front of the menu, so that the middle pixel belongs to
    // it.
    Object& stage = world().create("stage", [](Object& object) { object.setDepth(depth::OVERLAY); });
    SpriteRenderer& ground = *ui::strip(stage, "ground", "ui/bar", ui::CANVAS_CENTRE, ui::CANVAS_SIZE).renderer();
    const auto centre = [this] {
        // The middle of a frame of 1280 x 720. A pixel has 32 bits, with red in bits 16 to 23,
        // then green, then blue.
        const Uint32 xrgb = rowOf<Uint32>(game->draw(), 360)[640];
        return glm::ivec3(xrgb >> 16 & 255, xrgb >> 8 & 255, xrgb & 255);
    };
    const glm::ivec3 gold = centre();
    EXPECT_GT(gold.r, gold.b + 80);

    ground.setMaterial(Material::Saturation);
    EXPECT_EQ(centre().r, centre().b);
    ground.setMaterial(Material::Default);
    ground.setColor({1, 0, 0});
    // The colour multiplies the picture, so pure red keeps the red of the gold and takes green and
    // blue to 0.
    EXPECT_EQ(centre(), glm::ivec3(gold.r, 0, 0));

    Text& letter = ui::label(stage, "letter", ui::CANVAS_CENTRE, {3, 3}, 100);
    letter.setWords("I");
    EXPECT_EQ(centre(), glm::ivec3(255, 216, 0));
    const Uint32* row = rowOf<Uint32>(game->draw(), 360);
    EXPECT_GT(std::count_if(row, row + 1280, [](Uint32 pixel) { return (pixel & 0xFFFFFF) == 0x002743; }), 20);
    // Walks up from row 600 until it meets the letter's own colour, and so finds the lowest row of
    // the letter. It gives 0 where the letter is not found.
    const auto footOf = [&](const char* words) {
        letter.setWords(words);
        const SDL_Surface& picture = game->draw();
        int y = 600;
        while (y > 0 && (rowOf<Uint32>(picture, y)[640] & 0xFFFFFF) != 0xFFD800)
            --y;
        return y;
    };
    EXPECT_EQ(footOf("Ï"), footOf("I")) << "an accent does not move the line";
    letter.setWords("I");
    letter.setColor(letter.color().withAlpha(0.5f));
    // Half of the letter's green of 216 over a ground whose green is 0: 216 * 0.5 = 108.
    EXPECT_NEAR(centre().g, 108, 2);
}

/// The threads of this process. The dummy audio driver runs one for an open device, and no other.
std::ptrdiff_t threadCount() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), {});
}

TEST_F(Platform, AllSixClipsPlayThroughTheMixerAndSoundOffClosesTheDevice) {
    // The override keeps an environment variable from choosing another driver, on which the thread
    // counts below would not hold.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    FileLog log(folder.path() / "log");
    {
        MixerAudio audio(resourceFolder());
        // The capture counts the threads now, before a device is open, so the lambda later returns
        // only those that came since.
        const auto audioThreads = [alone = threadCount()] { return threadCount() - alone; };
        audio.setGlobalVolume(0);
        audio.open(log);
        EXPECT_EQ(audioThreads(), 0) << "a game that starts with the sound off opens no device";
        audio.setGlobalVolume(1);
        EXPECT_EQ(audioThreads(), 1);

        std::vector<std::unique_ptr<AudioPlayer>> players;
        const auto playAll = [&] {
            for (const auto& player : players)
                player->play();
        };
        for (const char* clip : {"press_button", "game_over", "matching", "rollover_tile", "win"}) {
            players.emplace_back(audio.makePlayer(fmt::format("sounds/{}", clip), 1, false))->play();
            // The clips take the channels in order from 0, so the one just started plays on
            // channel size - 1. A null chunk would mean that it was never given a channel.
            EXPECT_NE(Mix_GetChunk(static_cast<int>(players.size()) - 1), nullptr) << clip;
        }
        // A sound without a file still yields a player, and playing it must do no harm to the
        // sounds that follow.
        players.emplace_back(audio.makePlayer("sounds/missing", 1, false))->play();
        players.emplace_back(audio.makePlayer("sounds/soundtrack", 1, true))->play();
        EXPECT_TRUE(Mix_PlayingMusic());

        // No thread wakes for silence, and every clip plays again once the sound is back on.
        audio.setGlobalVolume(0);
        EXPECT_EQ(audioThreads(), 0);
        // Plays while no device is open. These calls must be harmless and must not keep the clips
        // from playing once the sound returns.
        playAll();
        audio.setGlobalVolume(1);
        EXPECT_EQ(audioThreads(), 1);
        EXPECT_TRUE(Mix_PlayingMusic());
        playAll();
        for (int channel = 0; channel < 5; ++channel)
            EXPECT_NE(Mix_GetChunk(channel), nullptr) << channel;
        // The value -1 only asks for a volume. Music and channels must both be at the maximum
        // again, hence twice MIX_MAX_VOLUME.
        EXPECT_EQ(Mix_VolumeMusic(-1) + Mix_Volume(-1, -1), 2 * MIX_MAX_VOLUME);
        audio.setGlobalVolume(0);
    }
    // Comes after the block, so that the audio object has closed its device before SDL shuts down.
    SDL_Quit();
}

TEST_F(Platform, SilentSoundtrackIsNotDecodedAndGoesOnWhereItWouldHaveBeen) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    FileLog log(folder.path() / "log");
    {
        using Clock = std::chrono::steady_clock;
        const auto secondsSince = [](Clock::time_point start) {
            return std::chrono::duration<double>(Clock::now() - start).count();
        };
        // The mixer also reports paused music as playing, so both have to be asked.
        const auto isHeard = [] { return Mix_PlayingMusic() && !Mix_PausedMusic(); };
        const std::ptrdiff_t alone = threadCount();
        MixerAudio audio(resourceFolder());
        audio.open(log);
        const auto soundtrack = audio.makePlayer("sounds/soundtrack", 1, true);
        soundtrack->play();
        // Near its end, so that the silent time wraps it round to its beginning.
        const double length = Mix_MusicDuration(nullptr);
        // The mixer reports a length it cannot tell as a negative number, which this stops as well
        // before the position is set from it.
        ASSERT_GT(length, 1);
        Mix_SetMusicPosition(length - 0.1);

        // About 0.1 s before the end. After 0.2 s of silence the music must be near 0.1 s into its
        // next round, which is what the fmod below works out.
        const double from = Mix_GetMusicPosition(nullptr);
        const Clock::time_point silenced = Clock::now();
        audio.setGlobalVolume(0);
        EXPECT_FALSE(isHeard());
        EXPECT_EQ(threadCount(), alone) << "nothing is decoded for silence";
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // The time that the game is paused does not count.
        const Clock::time_point paused = Clock::now();
        audio.setPaused(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        audio.setPaused(false);
        // Measured by the clock, because a sleep can last longer than asked. It is taken off the
        // silent time: of about 0.5 s since the sound went off, 0.3 s were the pause and 0.2 s
        // count.
        const double pause = secondsSince(paused);
        audio.setGlobalVolume(1);
        const double silence = secondsSince(silenced) - pause;

        EXPECT_TRUE(isHeard());
        EXPECT_NEAR(Mix_GetMusicPosition(nullptr), std::fmod(from + silence, length), 0.08);

        // Sound that returns while the game is paused waits for the game, and the game's pause stops the stream
        // where it is.
        audio.setGlobalVolume(0);
        audio.setPaused(true);
        audio.setGlobalVolume(1);
        EXPECT_FALSE(isHeard());
        audio.setPaused(false);
        EXPECT_TRUE(isHeard());
        const double before = Mix_GetMusicPosition(nullptr);
        audio.setPaused(true);
        EXPECT_FALSE(isHeard());
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        audio.setPaused(false);
        EXPECT_TRUE(isHeard());
        // The tolerance is well below the 0.3 s of the pause, so a stream that ran on meanwhile
        // would be noticed.
        EXPECT_NEAR(Mix_GetMusicPosition(nullptr), before, 0.08);
    }
    SDL_Quit();
}

TEST_F(Platform, PlaytestDescribesTheScreenAndRefusesBadCommands) {
    launch();
    const auto run = [this](const std::string& line) { return nlohmann::json::parse(runCommand(*game, line)); };
    // Each of these must be answered with a refusal and not with an exception. A name has to match
    // in full, so "ut_play" finds nothing; /dev/full opens but refuses the data; and the reply to
    // a byte that is no valid text must still parse as JSON.
    for (const char* line : {"", "dance", "wait", "wait -1", "wait nan", "wait 1 2", "tap nothing", "tap logo",
                             "tap ut_play", "touch 0 1", "coins -1", "coins 1.5", "play CLASSIC 0", "play classic 3",
                             "shot /no/such/folder/a.png", "shot /dev/full", "\xFF"})
        EXPECT_EQ(run(line)["ok"], false) << line;

    // The touch at the top right opens the options, on which the checks that follow rely.
    for (const char* line : {"coins 12", "touch 3 1230 50", "wait 0.02", "lift 3", "wait 0.6"})
        EXPECT_EQ(run(line)["ok"], true) << line;
    EXPECT_EQ(run("tap but_play")["ok"], false) << "the options are open over it";
    // Holds one finger down away from the controls, so that the next tap is that of a second
    // finger.
    run("touch 0 5 300");
    EXPECT_EQ(run("tap arrow_r")["ok"], false) << "a second finger presses nothing";
    run("lift 0");
    run("tap arrow_r");
    EXPECT_EQ(CMain::s_szLang, "italian");

    const nlohmann::json seen = run("look");
    EXPECT_EQ(seen["scene"], "menu");
    EXPECT_EQ(seen["coins"], 12);
    const auto& objects = seen["objects"];
    const auto play = std::find_if(objects.begin(), objects.end(),
                                   [](const auto& entry) { return entry["path"] == "Menu/but_play"; });
    ASSERT_NE(play, objects.end());
    EXPECT_EQ((*play)["sprite"], "sprites/ui/but_play");
    // The area that takes the touch is exactly the one that is drawn.
    EXPECT_EQ((*play)["rect"], (*play)["hit"]);
    EXPECT_NEAR((*play)["rect"][0].get<double>() + (*play)["rect"][2].get<double>(), 1280, 0.01);
}

// Coins other than zero and pages of both kinds, so that an emptied record or a swapped flag shows
// at once.
constexpr GameStateRecord PROGRESS{300, {true, false, true, false, true}};

/// The stores of a real data folder after each kind of harm.
class Stores : public GameTest {
protected:
    std::filesystem::path file(const std::string& name) const { return folder.path() / name; }

    /// Leaves `PROGRESS` in both copies, the local one a moment newer, and nothing else but the log and the lock.
    void saveProgress() {
        // Quits first, so that no open store is pulled away from under a running game. The folder
        // is then emptied, which also removes what an earlier case set aside.
        quit();
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directory(folder.path());
        launch();
        PROGRESS.makeCurrent();
        gameStateManager::setData();
        // Time for the save to reach the account. The local copy is written once more after it,
        // which makes that one the newer.
        wait(0.1);
        PROGRESS.saveOnLocal();
        quit();
    }

    // Launches and returns the record in use. The game is left running, so a caller has to quit
    // before it changes the files again.
    GameStateRecord shownAtLaunch() {
        launch();
        EXPECT_TRUE(canReach("but_play"));
        return GameStateRecord::current();
    }

    int coinsAfterEarningFiveAndRelaunching() {
        // The coins are read after a new launch, so they count only if a store has kept them. The
        // short wait lets the save happen before the game quits.
        wallet::earn(5);
        wait(0.1);
        quit();
        return shownAtLaunch().coins;
    }

    /// Runs `play` in a child process and fails if it fails there, or if it has not ended within a minute. `prepare`
    /// readies the child, or says why it cannot, and the test is skipped.
    template <class Prepare, class Play>
    void inChild(Prepare prepare, Play play) {
        // An exit status of its own, neither success nor the 1 of a failed check, so that the
        // parent can tell a case that cannot be run here.
        constexpr int CANNOT = 77;
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        // The child must not inherit a running game with its open stores and its hold on the
        // folder.
        quit();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ends[0]);
            // Ends the child by a signal after a minute, so a game that hangs becomes a failure
            // and does not stop the whole run.
            alarm(60);
            // Preparing happens in the child, because rights given up or a disk mounted there
            // vanish with it, and the parent keeps its own.
            if (const std::string reason = prepare(); !reason.empty()) {
                ssize_t ignored = write(ends[1], reason.data(), reason.size());
                static_cast<void>(ignored);
                _exit(CANNOT);
            }
            // An exception is caught here, or it would carry the child on into the parent's test
            // run, which would then go on twice.
            try {
                play();
                quit();
            } catch (const std::exception& error) {
                ADD_FAILURE() << error.what();
            }
            // Leaves without the exit handlers and destructors that the child has copied from the
            // parent, since they would clean up what the parent still uses.
            _exit(HasFailure() ? 1 : 0);
        }
        // The parent's own writing end has to be closed, or the read below would wait forever for
        // a child that gave no reason.
        close(ends[1]);
        int status = 0;
        waitpid(child, &status, 0);
        // All zero and read with one byte to spare, so the reason always ends as a C string.
        char reason[512] = {};
        ssize_t ignored = read(ends[0], reason, sizeof reason - 1);
        static_cast<void>(ignored);
        close(ends[0]);
        // Skipping returns from this helper only; the test that called it goes on with its next
        // statement.
        if (WIFEXITED(status) && WEXITSTATUS(status) == CANNOT)
            GTEST_SKIP() << reason;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "in the child, which " << (WIFSIGNALED(status) ? "was ended by a signal" : "failed");
    }

    /// As a player who has only the rights that the modes give to everyone: the owner itself, or root without the
    /// rights that it has over every file, or where that cannot reach the game's resources, their owner, to whom the
    /// data folder is then given.
    template <class Play>
    void asPlayer(Play play) {
        inChild(
            [this]() -> std::string {
                // Someone who is not root is already bound by the modes, so nothing has to be
                // given up.
                if (geteuid() != 0)
                    return "";
                const std::filesystem::path resources = resourceFolder();
                struct stat owner {};
                if (stat(resources.c_str(), &owner) != 0)
                    return "the game's resources cannot be found";
                if (owner.st_uid != 0) {
                    std::error_code error;
                    // What a case gave to another user stays that user's.
                    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path(), error)) {
                        struct stat file {};
                        // Hands over only what root owns. lchown changes a link itself and not the
                        // file it leads to.
                        if (lstat(entry.path().c_str(), &file) == 0 && file.st_uid == 0)
                            lchown(entry.path().c_str(), owner.st_uid, owner.st_gid);
                    }
                    // The folder first, then the group, then the user: after setuid the process
                    // has no right left to do the other two.
                    if (lchown(folder.path().c_str(), owner.st_uid, owner.st_gid) != 0 || setgid(owner.st_gid) != 0 ||
                        setuid(owner.st_uid) != 0)
                        return "root cannot become the owner of the game's resources";
                } else if (!giveUpRightsOverEveryFile(false)) {
                    return "root cannot give up its rights over every file";
                }
                // Checks the result, since a folder further up may still be closed to the new
                // user. The game could then draw nothing, and the case says so instead of failing.
                if (access((resources / "sprites").c_str(), R_OK | X_OK) != 0)
                    return fmt::format("the player cannot reach the game's resources in {}", resources.string());
                return "";
            },
            play);
    }

    /// Leaves what a run that was killed leaves: both stores with their companions, which hold the latest commits.
    void leaveAKilledRun() {
        quit();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            launch();
            PROGRESS.makeCurrent();
            gameStateManager::setData();
            wait(0.1);
            // No destructor runs after SIGKILL, so the stores are not closed and SQLite does not
            // remove the log and the index beside them.
            kill(getpid(), SIGKILL);
        }
        waitpid(child, nullptr, 0);
    }

    /// What a run that never reached the account earned on top of `PROGRESS`, which the device alone keeps.
    static constexpr GameStateRecord OFFLINE{PROGRESS.coins + 65, PROGRESS.pages};

    /// Leaves `OFFLINE` on the device, beside an account that lags with `PROGRESS`. A run that is killed right after
    /// it saved leaves the newest of it in the device's log alone. `filler` bytes that no run writes again make the
    /// device's store larger than a commit.
    void earnOffline(bool isKilled, std::size_t filler = 0) {
        // Both copies start from the same record, so all that differs afterwards comes from the
        // run below.
        saveProgress();
        if (filler > 0)
            raw_store::put(file("preferences.db"), "filler", fmt::format("'{}'", std::string(filler, '!')));
        const auto run = [this, isKilled] {
            useDoubles();
            // The account never finishes opening, so what is earned can reach the device's copy
            // only.
            doubles.script.outcomes["open"] = Script::STALLS;
            launch();
            wallet::earn(OFFLINE.coins - PROGRESS.coins);
            wait(0.1);
            // Killed before it quits, because closing the store would move the log into the main
            // file and remove it.
            if (isKilled)
                kill(getpid(), SIGKILL);
            quit();
            // Later launches get ordinary services again; with the stalled ones left in place the
            // account could not be read at all.
            doubles.script.outcomes.clear();
            options.services.reset();
        };
        if (!isKilled)
            return run();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never comes back from this call, as the run ends with its own SIGKILL.
        if (child == 0)
            run();
        waitpid(child, nullptr, 0);
    }

    /// The bytes of each of the files that are there.
    std::map<std::string, std::string> contents(const std::vector<std::string>& names) const {
        // A file that cannot be opened is left out of the map and not entered as empty, so the
        // size tells how many were found.
        std::map<std::string, std::string> found;
        for (const std::string& name : names)
            if (std::ifstream stream(file(name), std::ios::binary); stream)
                found[name] = {std::istreambuf_iterator<char>(stream), {}};
        return found;
    }

    /// The files that were set aside.
    std::vector<std::string> setAside() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path().filename().string().find(".damaged") != std::string::npos)
                names.push_back(entry.path().filename());
        // A folder lists its entries in no fixed order, so they are sorted to be compared as a
        // list.
        std::ranges::sort(names);
        return names;
    }
};

TEST_F(Stores, ValueOfAnotherKindMakesTheLocalCopyUnreadableNeverZero) {
    for (const char* key : {"coins", "layout2"}) {
        // Text, a fraction, null and a blob. Even the text that looks like the right number must
        // make the copy unreadable as a whole, so that the account's copy is used and no part is
        // taken for zero.
        for (const char* literal : {"'300'", "300.5", "NULL", "x'333030'"}) {
            SCOPED_TRACE(fmt::format("{} = {}", key, literal));
            saveProgress();
            raw_store::put(file("preferences.db"), key, literal);
            EXPECT_EQ(shownAtLaunch(), PROGRESS);
            EXPECT_EQ(coinsAfterEarningFiveAndRelaunching(), PROGRESS.coins + 5);
        }
    }
}

TEST_F(Stores, UnreadableTotalIsNotReplacedByTheNextScore) {
    const std::string total = fmt::format("leaderboard/{}", settings::LEADERBOARD_ID_MEMORY);
    launch();
    quit();
    raw_store::put(file("account.db"), total, "'135'");
    launch();
    CLeaderboardManager::s_oLeaderboardManager->sendMemoryScore(20);
    wait(0.5);
    quit();
    FileLog log(file("log"));
    // Read back as text. Had the score of 20 been added or written over it, the value would be a
    // number, for which getString() gives an empty string.
    EXPECT_EQ(SqliteStore(file("account.db"), log).getString(total), "135");
}

TEST_F(Stores, AnyCopyThatCanBeReadShowsTheProgressAndAnyThatCanBeWrittenKeepsTheEarnings) {
    expectsErrors = true;
    for (const char* name : {"account.db", "preferences.db"}) {
        SCOPED_TRACE(name);
        saveProgress();
        std::filesystem::remove(file(name));
        // A folder under the store's name can be neither read nor written as a database, not even
        // by root. The other copy has to show the progress and take the five coins alone.
        std::filesystem::create_directory(file(name));
        EXPECT_EQ(shownAtLaunch(), PROGRESS);
        EXPECT_EQ(game->log().errors().size(), 1U);
        EXPECT_EQ(coinsAfterEarningFiveAndRelaunching(), PROGRESS.coins + 5);
    }
}

TEST_F(Stores, PlayerWhoMayNotWriteSeesTheProgressIsToldOnceAndKeepsWhatCanBeKept) {
    expectsErrors = true;
    // Each mode gives everyone the same rights, so that they bind the player, whoever owns the files.
    struct Case {
        const char* harm;
        mode_t folderMode, preferencesMode, accountMode;
        int coinsAfterEarningFive;
    };
    for (const auto& [harm, folderMode, preferencesMode, accountMode, coins] :
         {Case{"an account that the player may not open", 0777, 0666, 0000, PROGRESS.coins + 5},
          Case{"a folder that the player may only read", 0555, 0444, 0444, PROGRESS.coins},
          Case{"stores that the player may only read, in a folder that it may write", 0777, 0444, 0444,
               PROGRESS.coins}}) {
        SCOPED_TRACE(harm);
        saveProgress();
        // The modes are set after saveProgress() has quit, so no open file keeps the rights it was
        // opened with.
        chmod(folder.path().c_str(), folderMode);
        chmod(file("preferences.db").c_str(), preferencesMode);
        chmod(file("account.db").c_str(), accountMode);
        asPlayer([this, coins] {
            EXPECT_EQ(shownAtLaunch(), PROGRESS);
            EXPECT_EQ(game->log().errors().size(), 1U);
            EXPECT_EQ(coinsAfterEarningFiveAndRelaunching(), coins);
            // A simulated minute in which nothing new may be logged: one message covers the whole
            // run, however often a save fails.
            wait(60);
            EXPECT_EQ(game->log().errors().size(), 1U);
        });
        // Gives the folder back its rights, or the next case could not empty it.
        chmod(folder.path().c_str(), 0700);
    }
}

TEST_F(Stores, StoreThatThePlayerMayOnlyReadIsKnownToBeSoWhenItOpens) {
    expectsErrors = true;
    saveProgress();
    chmod(folder.path().c_str(), 0777);
    chmod(file("preferences.db").c_str(), 0444);
    asPlayer([this] {
        FileLog log(file("log"));
        const SqliteStore store(file("preferences.db"), log);
        EXPECT_EQ(log.errors().size(), 1U);
        // Known at opening, before any write is tried, while the values can still be read.
        EXPECT_FALSE(store.isPersistent());
        EXPECT_EQ(store.getInt("coins"), PROGRESS.coins);
    });
    chmod(folder.path().c_str(), 0700);
}

TEST_F(Stores, CompanionsThatAKilledRunLeftAreNeverDamage) {
    expectsErrors = true;
    struct Case {
        const char* harm;
        std::function<bool(const std::filesystem::path& companion)> leave;
        int coinsAfterEarningFive;
    };
    // Another user is neither the one who runs the test, who may be nobody, nor the player it becomes: the owner of
    // the game's resources. Only root can give a file to another user.
    struct stat resources {};
    ASSERT_EQ(stat(resourceFolder().c_str(), &resources), 0);
    // Looks downwards from 65534 for a number that is neither this user nor the owner of the
    // resources.
    uid_t another = 65534;
    while (another == geteuid() || another == resources.st_uid)
        --another;
    const auto readOnlyOfAnother = [another](const std::filesystem::path& companion) {
        // Giving a file away works for root only. For others chown fails, and the false return
        // makes the loop pass the case over.
        return chown(companion.c_str(), another, another) == 0 && chmod(companion.c_str(), 0444) == 0;
    };
    // SQLite gives the companions it makes the rights of their database, which a run could only read.
    const auto readOnlyOfOwn = [](const std::filesystem::path& companion) {
        return chmod(companion.c_str(), 0444) == 0;
    };
    const auto folderInstead = [](const std::filesystem::path& companion) {
        std::filesystem::remove(companion);
        return std::filesystem::create_directory(companion);
    };
    for (const auto& [harm, leave, coins] :
         {Case{"left read-only by another user", readOnlyOfAnother, PROGRESS.coins},
          Case{"left read-only by the player's own run", readOnlyOfOwn, PROGRESS.coins + 5},
          Case{"that are folders", folderInstead, PROGRESS.coins + 5}}) {
        SCOPED_TRACE(harm);
        saveProgress();
        leaveAKilledRun();
        bool isLeft = true;
        // Both companions of both stores have to be there, or the case would harm nothing. Once
        // one cannot be changed, the others are left as they are.
        for (const char* name : {"preferences.db-wal", "preferences.db-shm", "account.db-wal", "account.db-shm"}) {
            ASSERT_TRUE(std::filesystem::exists(file(name))) << name;
            isLeft = isLeft && leave(file(name));
        }
        // Only someone other than root may fail to set up the harm; for root it would be an error
        // of the test.
        if (!isLeft) {
            ASSERT_NE(geteuid(), 0U);
            continue;
        }
        asPlayer([this, coins] {
            EXPECT_EQ(shownAtLaunch(), PROGRESS);
            wallet::earn(5);
            wait(0.1);
            EXPECT_EQ(game->log().hasSaveFailed(), coins == PROGRESS.coins) << "told only where no copy keeps them";
            quit();
            EXPECT_EQ(shownAtLaunch().coins, coins);
            // A main file set aside is named like preferences.db.damaged and contains ".db.",
            // while its companion becomes preferences.db-wal.damaged and does not. Only the
            // companions may have been moved.
            for (const std::string& name : setAside())
                EXPECT_EQ(name.find(".db."), std::string::npos) << name << " was sound";
        });
    }
}

TEST_F(Stores, WhatIsNotAFileWhereTheGameWritesIsSetAsideAndNeverHangsIt) {
    expectsErrors = true;
    struct Kind {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Kind kinds[] = {
        {"a FIFO", [](const auto& path) { mkfifo(path.c_str(), 0600); }},
        {"a socket",
         [](const auto& path) {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             // The address is zeroed and one byte stays unused, so the copied path keeps its
             // closing zero.
             path.string().copy(address.sun_path, sizeof address.sun_path - 1);
             const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
             bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
             // Closing the descriptor leaves the socket's entry in the folder, which is all that
             // the case needs.
             close(socket);
         }},
        {"a link to a device", [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); }},
        {"a link to nowhere", [](const auto& path) { std::filesystem::create_symlink("/no/such/folder/x", path); }},
        {"a link to itself", [](const auto& path) { std::filesystem::create_symlink(path.filename(), path); }},
    };
    for (const Kind& kind : kinds) {
        for (const char* name : {"preferences.db", "account.db", "preferences.db-wal", "account.db-shm", "debug.log"}) {
            SCOPED_TRACE(fmt::format("{} is {}", name, kind.name));
            saveProgress();
            std::filesystem::remove(file(name));
            kind.make(file(name));
            // Nothing to prepare, but the child's alarm is needed: opening a FIFO can wait forever
            // for its other end, and reading /dev/zero never comes to an end.
            inChild([] { return std::string(); },
                    [this] {
                        EXPECT_EQ(shownAtLaunch(), PROGRESS);
                        EXPECT_EQ(coinsAfterEarningFiveAndRelaunching(), PROGRESS.coins + 5);
                    });
            // Cuts a companion's name back to its store, so account.db-shm gives account.db. A
            // name without a hyphen stays whole.
            const std::string store = std::string(name).substr(0, std::string(name).find('-'));
            EXPECT_EQ(setAside(), std::vector<std::string>{std::string(name) + ".damaged"});
            EXPECT_TRUE(std::filesystem::is_regular_file(file(store)));
        }
    }

    SCOPED_TRACE("a link to a store kept elsewhere is that store");
    saveProgress();
    std::filesystem::rename(file("preferences.db"), file("elsewhere"));
    // The target is relative to the folder of the link, so it names the file that was just moved.
    std::filesystem::create_symlink("elsewhere", file("preferences.db"));
    EXPECT_EQ(shownAtLaunch(), PROGRESS);
    EXPECT_EQ(coinsAfterEarningFiveAndRelaunching(), PROGRESS.coins + 5);
    EXPECT_TRUE(setAside().empty());
    EXPECT_TRUE(game->log().errors().empty());
    // The store was written through the link; a plain file in its place would leave the player's
    // real store behind.
    EXPECT_TRUE(std::filesystem::is_symlink(file("preferences.db")));

    SCOPED_TRACE("but the log, which is new at each launch, never writes through a link to a file");
    saveProgress();
    std::filesystem::remove(file("debug.log"));
    std::ofstream(file("kept")) << "the player's own";
    // The log is begun anew at each launch, so opening it through this link would empty the file
    // it leads to. The link itself is moved aside instead.
    std::filesystem::create_symlink("kept", file("debug.log"));
    EXPECT_EQ(shownAtLaunch(), PROGRESS);
    EXPECT_EQ(setAside(), std::vector<std::string>{"debug.log.damaged"});
    EXPECT_TRUE(std::filesystem::is_symlink(file("debug.log.damaged")));
    EXPECT_NE(debugLogText().find("GOININIT"), std::string::npos);
    std::string kept;
    std::getline(std::ifstream(file("kept")), kept);
    EXPECT_EQ(kept, "the player's own");
}

TEST_F(Stores, LockThatCannotBeOpenedLetsNoSecondCopyIn) {
    expectsErrors = true;
    struct Case {
        const char* lock;
        std::function<void(const std::filesystem::path&)> make;
        bool isSetAside;
    };
    for (const auto& [lock, make, isSetAside] :
         {Case{"a link to nowhere", [](const auto& path) { std::filesystem::create_symlink("/no/such/lock", path); },
               true},
          Case{"a link to itself", [](const auto& path) { std::filesystem::create_symlink("lock", path); }, true},
          Case{"a file closed to its owner",
               [](const auto& path) {
                   // A plain file without any rights. It is a sound lock file that merely cannot
                   // be opened, so it has to stay where it is, unlike the other four.
                   std::ofstream(path).close();
                   chmod(path.c_str(), 0);
               },
               false},
          Case{"a FIFO", [](const auto& path) { mkfifo(path.c_str(), 0600); }, true},
          Case{"a folder", [](const auto& path) { std::filesystem::create_directory(path); }, true}}) {
        SCOPED_TRACE(lock);
        saveProgress();
        std::filesystem::remove(file("lock"));
        make(file("lock"));
        asPlayer([this] {
            launch();
            // A second game in the same process and on the same folder, while the first one runs.
            // It must be refused even though the lock's place was unusable when the first began.
            EXPECT_THROW({ const Driver second(options); }, AlreadyRunning);
            EXPECT_TRUE(canReach("but_play"));
        });
        EXPECT_EQ(setAside(), isSetAside ? std::vector<std::string>{"lock.damaged"} : std::vector<std::string>{});
        std::filesystem::remove_all(file("lock"));
    }
}

TEST_F(Stores, LaunchThatFindsNoLockFileWhileAnotherMovesItsPlaceAsideIsRefusedAndMovesNothing) {
    expectsErrors = true;
    quit();
    std::filesystem::remove(file("lock"));
    mkfifo(file("lock").c_str(), 0600);
    {
        // As another launch holds the folder while it moves what it found: the one that moved it would otherwise lose
        // its new lock to this launch's move, and both would play.
        const int other = open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // Such a lock belongs to the opened descriptor and not to the process, so it also stands
        // against the launch made below in this very process.
        ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
        EXPECT_THROW({ const Driver second(options); }, AlreadyRunning);
        // Closing gives the folder free, so the launch further down may move the FIFO and make its
        // lock.
        close(other);
    }
    EXPECT_TRUE(std::filesystem::is_fifo(file("lock")));
    EXPECT_EQ(setAside(), std::vector<std::string>{});
    launch();
    EXPECT_TRUE(canReach("but_play"));
    EXPECT_EQ(setAside(), std::vector<std::string>{"lock.damaged"});
}

TEST_F(Stores, PlayerIsToldOnceInTheGameOnlyWhereNothingElseIsShownAndPlaysOn) {
    expectsErrors = true;
    // Longer than SQLite opens.
    std::filesystem::path deep = folder.path();
    // Grows by names of 60 characters, since one very long name would be refused by the file
    // system itself and the folder could not even be made.
    while (deep.string().size() < 600)
        deep /= std::string(60, 'd');
    std::filesystem::create_directories(deep);
    options.data = deep;
    options.language = "German";
    launch();
    // The message has to wait its turn: first for the splash to fade, then for the advertisement
    // to close. It comes within 1.2 s after that.
    wait(4.5);
    EXPECT_TRUE(canReach("but_play"));
    EXPECT_EQ(count("MessageBox"), 0) << "the splash is still fading";
    notices::showInterstitial(0);
    wait(3);
    EXPECT_EQ(count("MessageBox"), 0) << "an advertisement is shown";
    ServiceScreen::closeFrontmost();
    wait(1.2);
    ASSERT_EQ(count("MessageBox"), 1);
    EXPECT_NE(text("MessageBox/general_panel/text_expl").find("nicht gespeichert"), std::string::npos);
    tap("MessageBox", PANEL);
    EXPECT_EQ(count("MessageBox"), 0);

    startBoard("heart");
    playBoardOut();
    // Back on the title after a whole game, where the message could be shown again, five more
    // seconds must bring none.
    CMain::s_oMain->gotoMenu();
    wait(SCENE_CHANGE + 5);
    EXPECT_EQ(world().sceneName(), "menu");
    EXPECT_EQ(count("MessageBox"), 0) << "once a run";
}

TEST_F(Stores, PlayerIsWarnedOnlyWhereNoCopyKeepsTheCoins) {
    expectsErrors = true;
    struct Case {
        const char* harm;
        mode_t preferencesMode, accountMode;
        bool isAccountNewer; ///< So that the launch loads the account's copy, and writes only the device's.
        bool isWarned;
    };
    for (const auto& [harm, preferencesMode, accountMode, isAccountNewer, isWarned] :
         {Case{"an account that may only be read", 0666, 0444, false, false},
          {"preferences that may only be read", 0444, 0666, false, false},
          {"preferences that may only be read, and a newer account", 0444, 0666, true, false},
          {"both may only be read", 0444, 0444, false, true}}) {
        SCOPED_TRACE(harm);
        saveProgress();
        if (isAccountNewer) {
            // The device's copy is given 1 coin and the account's a time one hour ahead, in
            // milliseconds. If the older copy won, the wallet would show 1 and not 300.
            raw_store::put(file("preferences.db"), "coins", "1");
            raw_store::put(file("account.db"), "saved_game/tovaly_mahjong/modified",
                           std::to_string((std::time(nullptr) + 3600) * 1000));
        }
        chmod(folder.path().c_str(), 0777);
        chmod(file("preferences.db").c_str(), preferencesMode);
        chmod(file("account.db").c_str(), accountMode);
        // The log has to stay writable for the player, because the messages in it are counted
        // below.
        chmod(file("debug.log").c_str(), 0666);
        asPlayer([this, isWarned] {
            EXPECT_EQ(shownAtLaunch(), PROGRESS);
            wait(12);
            if (!isWarned) {
                EXPECT_EQ(count("MessageBox"), 0) << "a copy holds what the launch has written";
            }
            // Six times five coins over twelve seconds, so that several saves are tried and a
            // warning would have ample time to appear.
            for (int video = 0; video < 6; ++video) {
                wallet::earn(5);
                wait(2);
            }
            wait(8);
            EXPECT_EQ(count("MessageBox"), isWarned ? 1 : 0);
            const std::string log = debugLogText();
            int said = 0;
            // Counts how often the phrase occurs, starting each search one character after the
            // last hit.
            for (std::size_t at = log.find("cannot write"); at != std::string::npos;
                 at = log.find("cannot write", at + 1))
                ++said;
            EXPECT_EQ(said, isWarned ? 2 : 1) << "once for each store that cannot be written";
            quit();
            // 300 + 30 = 330 where one of the copies could be written, and still 300 where neither
            // could.
            EXPECT_EQ(shownAtLaunch().coins, PROGRESS.coins + (isWarned ? 0 : 30));
        });
        chmod(folder.path().c_str(), 0700);
    }
}

TEST_F(Platform, SystemsBoxSpeaksEnglishWhereTheLocaleCannotBeSet) {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE"})
        unsetenv(variable);
    const std::string german = "Tovaly Mahjong läuft bereits.", english = "Tovaly Mahjong is already running.";
    // The first case counts on a German locale that is not installed here, so the system's
    // character set stays unknown and English is shown. C.UTF-8 can show the umlaut, plain C
    // cannot.
    for (const auto& [locale, shown] : {std::pair("de_DE.UTF-8", english), {"C.UTF-8", german}, {"C", english}}) {
        setenv("LANG", locale, 1);
        EXPECT_EQ(textTheSystemCanShow(german, english), shown) << locale;
        EXPECT_EQ(textTheSystemCanShow(english, "?"), english) << locale;
    }
}

TEST_F(Stores, FullDiskAtLaunchStillShowsTheProgressAndSaysSoOnce) {
    expectsErrors = true;
    saveProgress();
    const std::filesystem::path disk = file("disk");
    std::filesystem::create_directory(disk);
    // A small disk of its own, which vanishes with the child.
    const auto mountDisk = [&disk]() -> std::string {
        // The namespace belongs to the child alone, so the disk is gone as soon as the child ends.
        if (unshare(CLONE_NEWNS) != 0)
            return fmt::format("no mount namespace of its own can be made here, which takes root: {}",
                               std::strerror(errno));
        // The disk must not be seen outside the namespace, which only a root folder that is a mount point allows.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return errno == EINVAL ? "/ is not a mount point, as in a chroot, so a disk mounted here would be seen "
                                     "outside too"
                                   : fmt::format("the mounts cannot be made private: {}", std::strerror(errno));
        if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0)
            return fmt::format("no small disk can be mounted: {}", std::strerror(errno));
        return "";
    };
    inChild(mountDisk, [this, &disk] {
        // Copied before the disk is filled, as there would be no room for them afterwards.
        for (const char* name : {"preferences.db", "account.db"})
            std::filesystem::copy_file(file(name), disk / name);
        std::ofstream filler(disk / "filler", std::ios::binary);
        // Flushes each block of 4096 bytes, so that the first write that finds no room ends the
        // loop at once.
        for (const std::string block(4096, '!'); filler << block << std::flush;) {
        }
        options.data = disk;
        EXPECT_EQ(shownAtLaunch(), PROGRESS);
        // Neither store can be written here, and still one message has to do for both.
        EXPECT_EQ(game->log().errors().size(), 1U);
    });
}

TEST_F(Stores, WhatARunThatNeverReachedTheAccountKeptIsPaidOnceTheDeviceCanForgetItAndOnlyOnce) {
    expectsErrors = true;
    const auto keepTenCoinsOffline = [this] {
        saveProgress();
        useDoubles();
        // With the account stalled, the ten coins stay on the device as earnings that the account
        // has not taken yet.
        doubles.script.outcomes["open"] = Script::STALLS;
        launch();
        wallet::earn(10);
        wait(0.1);
        quit();
        doubles.script.outcomes.clear();
    };
    const GameStateRecord paid{PROGRESS.coins + 10, PROGRESS.pages};

    // Where the device's store may only be read, what it keeps waits for a launch that can forget it, and is shown
    // meanwhile. What such a run earns on top goes to the account, without what waits.
    keepTenCoinsOffline();
    options.services.reset();
    chmod(folder.path().c_str(), 0777);
    // The device's store can be read but not changed, so it cannot note that its ten coins were
    // paid. Paying them into the account now would pay them again at the next launch.
    chmod(file("preferences.db").c_str(), 0444);
    chmod(file("account.db").c_str(), 0666);
    asPlayer([this, paid] {
        EXPECT_EQ(shownAtLaunch(), paid);
        wallet::earn(5);
        wait(0.1);
        EXPECT_FALSE(game->log().hasSaveFailed()) << "the account keeps the coins";
        quit();
        EXPECT_EQ(shownAtLaunch().coins, paid.coins + 5);
    });
    // The store can forget now, so the ten coins move to the account: 300 + 10 + 5 = 315. Paid
    // twice they would give 325, which the second launch below would show as well.
    chmod(file("preferences.db").c_str(), 0644);
    EXPECT_EQ(shownAtLaunch().coins, paid.coins + 5);
    quit();
    EXPECT_EQ(shownAtLaunch().coins, paid.coins + 5);
}

TEST_F(Stores, StoreWhoseTableCannotHoldARecordIsSetAsideAndBegunAgain) {
    expectsErrors = true;
    for (const std::string name : {"preferences.db", "account.db"}) {
        SCOPED_TRACE(name);
        saveProgress();
        std::filesystem::remove(file(name));
        // The table has the right name, but its key takes whole numbers only, so the file is a
        // sound database in which no record with a text key can be put.
        raw_store::run(file(name), "CREATE TABLE entry (key INTEGER PRIMARY KEY, value, written)");
        EXPECT_EQ(shownAtLaunch(), PROGRESS);
        wallet::earn(5);
        wait(0.1);
        ASSERT_EQ(game->log().errors().size(), 1U);
        EXPECT_NE(game->log().errors().begin()->find("damaged"), std::string::npos);
        quit();
        EXPECT_TRUE(std::filesystem::exists(file(name + ".damaged")));
        // The new store holds the five coins that were earned after the old one was moved.
        EXPECT_EQ(shownAtLaunch().coins, PROGRESS.coins + 5);
    }
}

TEST_F(Stores, StoreFoundDamagedBesideItsLogIsSetAsideWholeAndRebuiltFromTheLogWhereItCanBe) {
    expectsErrors = true;
    const std::vector<std::string> store = {"preferences.db", "preferences.db-wal", "preferences.db-shm"};
    struct Case {
        const char* harm;
        std::function<void()> make;
        GameStateRecord shown;
        std::size_t filler = 0;
    };
    // A fixed seed, so that the noise is the same in each run.
    std::mt19937 chance(1);
    for (const auto& [harm, make, shown, filler] : {
             Case{"spoiled by random bytes",
                  [&] {
                      std::string noise(5000, '\0');
                      std::ranges::generate(noise, [&] { return static_cast<char>(chance()); });
                      std::ofstream(file("preferences.db"), std::ios::binary) << noise;
                  },
                  OFFLINE},
             Case{"left empty, as a crash on a disk that allocates late leaves it",
                  [&] { std::filesystem::resize_file(file("preferences.db"), 0); }, OFFLINE},
             Case{"lost", [&] { std::filesystem::remove(file("preferences.db")); }, OFFLINE},
             Case{"spoiled, beside a log whose last commit was torn",
                  [&] {
                      // Opened with ios::in as well, an output stream does not empty the file:
                      // only the first bytes are written over.
                      std::ofstream(file("preferences.db"), std::ios::in) << "scribbled over";
                      std::string log = contents({"preferences.db-wal"})["preferences.db-wal"];
                      // The last mention of the key in the log belongs to the latest commit.
                      // Changing the byte after it breaks that commit's checksum, so the rebuilt
                      // store ends before it and shows the 300 coins from earlier, not the 365.
                      const std::size_t coins = log.rfind("coins");
                      ASSERT_NE(coins, std::string::npos);
                      ++log[coins + 5];
                      std::ofstream(file("preferences.db-wal"), std::ios::binary) << log;
                  },
                  PROGRESS},
             Case{"spoiled, beside a log that holds only part of the store",
                  [&] { std::ofstream(file("preferences.db"), std::ios::in) << "scribbled over"; }, PROGRESS, 20000},
         }) {
        SCOPED_TRACE(harm);
        earnOffline(true, filler);
        make();
        // Taken before the launch, to be compared byte for byte with what is set aside.
        const std::map<std::string, std::string> found = contents(store);
        // One of the three files may be lost, but the log has to be there for the case to mean
        // anything.
        ASSERT_GE(found.size(), 2U);
        EXPECT_EQ(shownAtLaunch(), shown);
        std::vector<std::string> expected;
        std::map<std::string, std::string> kept;
        for (const auto& [name, bytes] : found) {
            // The suffix comes last here: preferences.db-wal is expected as
            // preferences.db.damaged-wal, so that the files set aside still belong together as one
            // store.
            const std::string aside = "preferences.db.damaged" + name.substr(std::string("preferences.db").size());
            expected.push_back(aside);
            kept[name] = contents({aside})[aside];
        }
        std::ranges::sort(expected);
        EXPECT_EQ(setAside(), expected);
        EXPECT_TRUE(kept == found) << "what was found is set aside byte for byte";
        // The rebuilt store must also take new coins: 365 + 5 where the log could be used, 300 + 5
        // where only the account's copy was left.
        EXPECT_EQ(coinsAfterEarningFiveAndRelaunching(), shown.coins + 5);
    }

    for (const auto& [harm, make] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"a sound store whose log is lost", [&] { std::filesystem::remove(file("preferences.db-wal")); }},
             {"a store that only its log makes whole, as a checkpoint cut short leaves it",
              [&] {
                  std::fstream main(file("preferences.db"), std::ios::in | std::ios::out | std::ios::binary);
                  // Writes over the second 4096 bytes of the main file. The log still holds that
                  // part, so read together the two are whole and nothing may be called damaged.
                  main.seekp(4096) << std::string(4096, '!');
              }},
         }) {
        SCOPED_TRACE(harm);
        earnOffline(true);
        make();
        EXPECT_EQ(shownAtLaunch(), OFFLINE);
        EXPECT_TRUE(setAside().empty());
    }
}

TEST_F(Stores, StoreTakesNeitherTheFileNorTheLogOfTheOtherForItsOwn) {
    expectsErrors = true;
    leaveAKilledRun();
    // Kept in memory, because each case below begins by emptying the folder.
    const std::string accountLog = contents({"account.db-wal"})["account.db-wal"];
    ASSERT_FALSE(accountLog.empty());
    struct Case {
        const char* harm;
        const char* name;
        /// Puts what belongs elsewhere under `name`.
        std::function<void()> put;
        GameStateRecord shown;
    };
    for (const auto& [harm, name, put, shown] : {
             Case{"a log of the account beside the device's store", "preferences.db-wal",
                  [&] { std::ofstream(file("preferences.db-wal"), std::ios::binary) << accountLog; }, OFFLINE},
             Case{"a log of another program's database beside the device's store", "preferences.db-wal",
                  [&] {
                      sqlite3* other = nullptr;
                      sqlite3_open(file("other.db").c_str(), &other);
                      sqlite3_exec(other,
                                   "PRAGMA journal_mode = WAL;"
                                   "CREATE TABLE entry (key INTEGER PRIMARY KEY, value, written);"
                                   "INSERT INTO entry VALUES (1, 2, 3)",
                                   nullptr, nullptr, nullptr);
                      // Copied while the other database is open, since closing its last connection
                      // would remove the log.
                      std::filesystem::copy_file(file("other.db-wal"), file("preferences.db-wal"));
                      sqlite3_close(other);
                  },
                  OFFLINE},
             Case{"the account's file in place of the device's store", "preferences.db",
                  [&] {
                      std::filesystem::copy_file(file("account.db"), file("preferences.db"),
                                                 std::filesystem::copy_options::overwrite_existing);
                  },
                  PROGRESS},
         }) {
        SCOPED_TRACE(harm);
        // The run ends normally, so the device's store is complete in itself and the log put
        // beside it is the only foreign thing.
        earnOffline(false);
        put();
        const std::string found = contents({name})[name];
        EXPECT_EQ(shownAtLaunch(), shown);
        const std::string aside = std::string(name) + ".damaged";
        EXPECT_EQ(setAside(), std::vector<std::string>{aside});
        EXPECT_EQ(contents({aside})[aside], found);
        quit();
        // None of the account's entries may have got into the device's store, which they would if
        // the foreign log or file had been read as its own.
        for (const std::string& key : raw_store::keys(file("preferences.db")))
            EXPECT_FALSE(key.starts_with("saved_game/") || key.starts_with("leaderboard/")) << key;
    }

    SCOPED_TRACE("stores written before either was marked are each its own");
    earnOffline(false);
    // Takes the mark off both files, as a store has it that was written before there was one.
    // These must be accepted and not set aside.
    for (const char* name : {"preferences.db", "account.db"})
        raw_store::run(file(name), "PRAGMA application_id = 0");
    EXPECT_EQ(shownAtLaunch(), OFFLINE);
    EXPECT_TRUE(setAside().empty());
    EXPECT_EQ(coinsAfterEarningFiveAndRelaunching(), OFFLINE.coins + 5);
    EXPECT_TRUE(setAside().empty());
}

TEST_F(Stores, StoreThatAnotherProgramSpoilsDuringARunIsSetAsideWithItsLogAsFound) {
    expectsErrors = true;
    saveProgress();
    launch();
    // Changes the table through a second connection while the game has the store open, so the harm
    // is noticed only at the next write.
    raw_store::run(file("preferences.db"),
                   "DROP TABLE entry; CREATE TABLE entry (key INTEGER PRIMARY KEY, value, written)");
    // The index beside the log changes with every reader, and is set aside with it.
    const std::map<std::string, std::string> found = contents({"preferences.db", "preferences.db-wal"});
    ASSERT_EQ(found.size(), 2U);
    wallet::earn(5);
    wait(0.1);
    EXPECT_EQ(setAside(), (std::vector<std::string>{"preferences.db.damaged", "preferences.db.damaged-shm",
                                                    "preferences.db.damaged-wal"}));
    // Both files must be as they were when the game met the harm: nothing may be written to them
    // or moved from the log into the store on the way aside.
    EXPECT_EQ(contents({"preferences.db.damaged"})["preferences.db.damaged"], found.at("preferences.db"));
    EXPECT_EQ(contents({"preferences.db.damaged-wal"})["preferences.db.damaged-wal"], found.at("preferences.db-wal"));
    quit();
    EXPECT_EQ(shownAtLaunch().coins, PROGRESS.coins + 5);
}

TEST_F(Platform, DataFolderFollowsTheXdgRulesAndNeedsAHome) {
    struct Case {
        const char* data;
        const char* home;
        std::optional<std::filesystem::path> folder;
    };
    const std::filesystem::path homely = "/h/.local/share/tovaly-mahjong";
    // An empty or relative XDG_DATA_HOME counts as unset and the home folder is used instead. A
    // home that is empty or relative is no home either, and without one there is no folder at all.
    for (const auto& [data, home, expected] : {Case{"/d", "/h", "/d/tovaly-mahjong"},
                                               {"", "/h", homely},
                                               {"d", "/h", homely},
                                               {nullptr, "/h", homely},
                                               {"/d", nullptr, "/d/tovaly-mahjong"},
                                               {nullptr, nullptr, std::nullopt},
                                               {"", "", std::nullopt},
                                               {"d", "h", std::nullopt}}) {
        for (const auto& [variable, value] : {std::pair("XDG_DATA_HOME", data), {"HOME", home}})
            value ? setenv(variable, value, 1) : unsetenv(variable);
        EXPECT_EQ(userDataFolder(), expected) << (data ? data : "unset") << ", " << (home ? home : "unset");
    }
}

/// The real program in a process of its own, on SDL's dummy display and sound.
class Program {
public:
    /// Each variable is set, or with no value unset.
    Program(const std::filesystem::path& folder, const std::vector<std::pair<const char*, const char*>>& environment) {
        // The child's error output goes into this pipe, from which errors() reads it.
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("no pipe");
        _id = fork();
        if (_id == 0) {
            dup2(ends[1], STDERR_FILENO);
            close(ends[0]);
            close(ends[1]);
            // The statuses 126 and 127 can only come from a start that failed. They differ from
            // the 1 that a refused copy ends with, so the two cannot be confused.
            if (chdir(folder.c_str()) != 0)
                _exit(126);
            // Root keeps only the rights that the modes give to the owner, as a player has.
            if (geteuid() == 0)
                giveUpRightsOverEveryFile(true);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            // Comes after the defaults above, so that a test can replace them.
            for (const auto& [variable, value] : environment)
                value ? setenv(variable, value, 1) : unsetenv(variable);
            // Returns only if the program could not be started.
            execl(GAME_PROGRAM, GAME_PROGRAM, nullptr);
            _exit(127);
        }
        // Only the child may keep the writing end, so that the pipe ends when the program does.
        close(ends[1]);
        _errors = ends[0];
        // A read must not wait, because errors() is also called while the program runs and has
        // nothing to say.
        fcntl(_errors, F_SETFL, O_NONBLOCK);
    }
    ~Program() {
        // Once the status has been collected, the number may belong to another process, so no
        // signal is sent to it any more.
        if (!_status) {
            kill(_id, SIGKILL);
            waitpid(_id, nullptr, 0);
        }
        close(_errors);
    }
    // A copy would kill the same process and close the same descriptor a second time.
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void signal(int number) const { kill(_id, number); }

    /// Waits at most that long for it to end by itself.
    std::optional<int> exitStatus(std::chrono::seconds patience) {
        // Asks for the status before it looks at the clock, so a patience of 0 s still makes one
        // check. Once known, the status is kept, as a process can be waited for only once.
        for (const auto end = std::chrono::steady_clock::now() + patience; !_status;) {
            int status = 0;
            if (waitpid(_id, &status, WNOHANG) == _id)
                _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            else if (std::chrono::steady_clock::now() > end)
                break;
            else
                std::this_thread::sleep_for(20ms);
        }
        return _status;
    }

    /// What it has written to the terminal so far.
    const std::string& errors() {
        char buffer[4096];
        // Ends at the close of the pipe and also where nothing is waiting. The text is added to
        // what was read before, so the result holds all that has been said.
        for (ssize_t size = 0; (size = read(_errors, buffer, sizeof buffer)) > 0;)
            _said.append(buffer, static_cast<std::size_t>(size));
        return _said;
    }

private:
    pid_t _id = -1;
    int _errors = -1;
    std::optional<int> _status;
    std::string _said;
};

std::string contentOf(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

/// Every file of a folder, with what it holds and when it was written.
std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>>
snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename()] = {contentOf(entry.path()), entry.last_write_time()};
    return files;
}

/// Until the file holds the words, or for 60 seconds at most.
bool awaitWords(const std::filesystem::path& file, std::string_view words) {
    // 3000 tries at 20 ms each make the 60 seconds.
    for (int tries = 0; tries < 3000; ++tries, std::this_thread::sleep_for(20ms))
        if (contentOf(file).find(words) != std::string::npos)
            return true;
    return false;
}

TEST_F(Platform, SecondCopyOnTheSameFolderSaysSoAndLeavesHavingWrittenNothing) {
    const std::vector<std::pair<const char*, const char*>> environment{{"XDG_DATA_HOME", folder.path().c_str()}};
    const std::filesystem::path data = folder.path() / "tovaly-mahjong";
    // The first copy's probe of OpenGL, which a stop does not reach, would write the display's record whenever a busy
    // machine lets it; with a renderer chosen, the first copy starts none.
    std::vector<std::pair<const char*, const char*>> chosen = environment;
    chosen.emplace_back("SDL_RENDER_DRIVER", "software");
    std::optional<Program> first(std::in_place, folder.path(), chosen);
    // Waits for the first copy's save, so that its files are at rest before they are compared.
    ASSERT_TRUE(awaitWords(data / "debug.log", "GAMESAVEDWITHCOIN"));
    // Stopped, it still owns the folder but cannot write to it.
    first->signal(SIGSTOP);
    const auto before = snapshot(data);
    Program second(folder.path(), environment);
    EXPECT_EQ(second.exitStatus(60s), 1);
    EXPECT_NE(second.errors().find("already running"), std::string::npos) << second.errors();
    // Compares names, contents and times of the whole folder: the refused copy may not even have
    // touched the log.
    EXPECT_TRUE(snapshot(data) == before);
    first->signal(SIGCONT);
    EXPECT_EQ(first->exitStatus(1s), std::nullopt) << "the first copy plays on";

    // Kills the first copy. The log is then removed, so that the words awaited next can come from
    // the third copy only.
    first.reset();
    std::filesystem::remove(data / "debug.log");
    Program third(folder.path(), environment);
    EXPECT_TRUE(awaitWords(data / "debug.log", "GOININIT")) << "a killed copy leaves no claim behind";
    EXPECT_EQ(third.exitStatus(0s), std::nullopt);
}

/// The program's environment on the data folder in `folder`, with the locks of another file system where `locks` names
/// one: "records" for a network folder's, an errno for one that keeps none.
std::vector<std::pair<const char*, const char*>> onFolder(const std::filesystem::path& folder,
                                                          const std::string& locks) {
    const bool isDouble = !locks.empty();
    // The pairs point into the two arguments, so both have to live until the program has been
    // started. A null value unsets the variable, which keeps the library out where no file system
    // is imitated.
    return {{"XDG_DATA_HOME", folder.c_str()},
            {"LD_PRELOAD", isDouble ? FILE_LOCKS_DOUBLE : nullptr},
            {"FILE_LOCKS", isDouble ? locks.c_str() : nullptr},
            // The sanitizers' library would otherwise insist on coming first.
            {"ASAN_OPTIONS", isDouble ? "verify_asan_link_order=0" : nullptr}};
}

TEST_F(Platform, HomeOfEveryKindPlaysAndKeepsASecondCopyOutWhereItHasLocks) {
    struct Home {
        const char* kind;
        std::string locks;
        mode_t mode;
        bool keepsOut;
    };
    const Home homes[] = {
        {"on a network folder", "records", 0700, true},
        {"on a file system without locks", std::to_string(ENOLCK), 0700, false},
        {"on a file system that does not support locks", std::to_string(EOPNOTSUPP), 0700, false},
        {"on a file system that has no locks built in", std::to_string(ENOSYS), 0700, false},
        {"that may be written but not read", "", 0300, true},
        {"that may be read but not written", "", 0500, true},
        {"on a network folder that may be read but not written", "records", 0500, false},
    };
    const std::filesystem::path data = folder.path() / "tovaly-mahjong";
    // A folder that may only be read keeps a second copy out on this machine's own file system but
    // not on a network folder, where a folder opened for reading cannot be locked.
    for (const Home& home : homes) {
        SCOPED_TRACE(home.kind);
        std::filesystem::create_directory(data);
        // Where the folder may not be written, the log of an earlier run is still written.
        std::ofstream(data / "debug.log").close();
        chmod(data.c_str(), home.mode);
        const auto environment = onFolder(folder.path(), home.locks);
        {
            Program first(folder.path(), environment);
            EXPECT_TRUE(awaitWords(data / "debug.log", "GOININIT")) << first.errors();
            // Empties the log, so that the words looked for next are those of the second copy.
            std::ofstream(data / "debug.log").close();
            Program second(folder.path(), environment);
            if (home.keepsOut) {
                EXPECT_EQ(second.exitStatus(60s), 1) << second.errors();
                EXPECT_NE(second.errors().find("already running"), std::string::npos) << second.errors();
            } else {
                EXPECT_TRUE(awaitWords(data / "debug.log", "GOININIT")) << second.errors();
                // Where there are no locks the second copy plays as well, and has to say in the
                // log that nothing keeps it out.
                EXPECT_NE(contentOf(data / "debug.log").find("a second copy of the game is not kept out"),
                          std::string::npos);
                EXPECT_EQ(second.exitStatus(0s), std::nullopt) << second.errors();
            }
            EXPECT_EQ(first.exitStatus(0s), std::nullopt) << first.errors();
        }
        // Reached after both programs are gone. Without the right to read and write, the folder
        // could not be removed.
        chmod(data.c_str(), 0700);
        std::filesystem::remove_all(data);
    }
}

TEST_F(Platform, TwentyLaunchesAtOnceOnOneFolderLetExactlyOneIn) {
    constexpr int LAUNCHES = 20;
    struct Case {
        const char* kind;
        std::string locks;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"on this machine's folder", "", [](const auto&) {}},
        {"on a network folder", "records", [](const auto&) {}},
        {"with a FIFO for a lock", "", [](const auto& lock) { mkfifo(lock.c_str(), 0600); }},
        {"with a link to nowhere for a lock", "",
         [](const auto& lock) { std::filesystem::create_symlink("/no/such/lock", lock); }},
    };
    const std::filesystem::path data = folder.path() / "tovaly-mahjong";
    for (const auto& [kind, locks, make] : cases) {
        SCOPED_TRACE(kind);
        std::filesystem::create_directory(data);
        make(data / "lock");
        const auto environment = onFolder(folder.path(), locks);
        std::vector<std::unique_ptr<Program>> launches;
        for (int launch = 0; launch < LAUNCHES; ++launch)
            launches.push_back(std::make_unique<Program>(folder.path(), environment));
        const auto refused = [&] {
            return std::ranges::count_if(launches,
                                         [](const auto& program) { return program->exitStatus(0s).has_value(); });
        };
        // Waits until all but one have ended, or for two minutes if that never happens.
        for (const auto end = std::chrono::steady_clock::now() + 120s;
             refused() < LAUNCHES - 1 && std::chrono::steady_clock::now() < end;)
            std::this_thread::sleep_for(50ms);
        // One more second, in which the last copy would show if it were about to leave as well.
        std::this_thread::sleep_for(1s);
        EXPECT_EQ(refused(), LAUNCHES - 1);
        for (const auto& program : launches) {
            if (program->exitStatus(0s)) {
                EXPECT_NE(program->errors().find("already running"), std::string::npos) << program->errors();
            }
        }
        // Kills the one that plays, so that nothing writes into the folder while it is checked and
        // removed.
        launches.clear();
        // Looks at the entry itself and follows no link, so a link that was left in the lock's
        // place would fail.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(data / "lock")));
        std::filesystem::remove_all(data);
    }
}

TEST_F(Platform, LaunchOnANetworkFolderSetsAsideWhatIsNotALockFileThoughItCannotTakeTurns) {
    // There a folder opened to be read cannot be locked, so nothing says that another launch holds it.
    const std::filesystem::path data = folder.path() / "tovaly-mahjong";
    std::filesystem::create_directory(data);
    // With the FIFO in the way the launch has to make a new lock file, and it must do so although
    // it cannot first lock the folder.
    mkfifo((data / "lock").c_str(), 0600);
    Program launch(folder.path(), onFolder(folder.path(), "records"));
    EXPECT_TRUE(awaitWords(data / "debug.log", "GOININIT")) << launch.errors();
    EXPECT_EQ(launch.exitStatus(0s), std::nullopt) << launch.errors();
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(data / "lock")));
    EXPECT_TRUE(std::filesystem::is_fifo(data / "lock.damaged"));
}

TEST_F(Platform, GameWithoutAHomeRunsWithoutSavingAndSaysSoOnce) {
    Program homeless(folder.path(), {{"HOME", nullptr}, {"XDG_DATA_HOME", nullptr}});
    // Waits up to 20 s for the message in the terminal, the only place left for it where no folder
    // can hold a log.
    for (int tries = 0; tries < 1000 && homeless.errors().find("saved") == std::string::npos; ++tries)
        std::this_thread::sleep_for(20ms);
    std::this_thread::sleep_for(3s);
    EXPECT_EQ(homeless.exitStatus(0s), std::nullopt);
    const std::string& said = homeless.errors();
    const std::size_t first = said.find("tovaly-mahjong: ");
    EXPECT_NE(first, std::string::npos) << said;
    // The program's name stands at the front of each message, so finding it once more would mean a
    // second one. The three seconds before gave it time to appear.
    EXPECT_EQ(said.find("tovaly-mahjong: ", first + 1), std::string::npos) << said;
    // The program was started inside this folder, so a store or log written to a relative path
    // would have ended up here.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

} // namespace
