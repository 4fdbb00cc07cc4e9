#include <csignal>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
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
    explicit Server(const httplib::Server::Handler& handler) {
        _server.Post("/mobileusers/", handler);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running())
            std::this_thread::sleep_for(1ms);
    }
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

const WebRequest& finished(Web& web, const std::shared_ptr<const WebRequest>& request) {
    for (; !request->isDone; std::this_thread::sleep_for(1ms))
        web.poll();
    return *request;
}

TEST_F(Platform, TitleMenuPostsTheFiveFieldsInOrderAndLogsTheReply) {
    const Server server([](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.get_header_value("Content-Type") + " " + request.body, "text/plain");
    });
    struct Redirected : CurlWeb {
        std::string target;
        std::shared_ptr<const WebRequest> sent;
        std::shared_ptr<const WebRequest> post(const std::string& url, const WebForm& form) override {
            EXPECT_EQ(url, settings::GATHER_INFO_API_URL);
            return sent = CurlWeb::post(target, form);
        }
    } web;
    web.target = server.url();
    options.web = &web;
    doubles.account.address = "é a+b&c@example.org";
    useDoubles();
    launch();

    ASSERT_TRUE(web.sent);
    const std::string echo = finished(web, web.sent).text;
    EXPECT_TRUE(
        echo.starts_with("application/x-www-form-urlencoded a=login&email=%C3%A9+a%2Bb%26c%40example.org&so=Linux+"))
        << echo;
    EXPECT_TRUE(echo.ends_with("&game=tovaly_mahjong&ip=")) << echo;
    game->step();
    EXPECT_NE(debugLogText().find("WWW Ok!: " + echo), std::string::npos);
    quit();
}

TEST_F(Platform, PostReportsAnErrorPageATimeOutAndARefusal) {
    std::atomic<bool> mayAnswer = false;
    std::string closedUrl;
    CurlWeb web(200ms);
    {
        const Server server([&](const httplib::Request&, httplib::Response&) { mayAnswer.wait(false); });
        closedUrl = server.url();
        EXPECT_TRUE(finished(web, web.post(server.url("/elsewhere"), {{"a", "b"}})).error);
        EXPECT_TRUE(finished(web, web.post(server.url(), {{"a", "b"}})).error);
        mayAnswer = true;
        mayAnswer.notify_all();
    }
    EXPECT_TRUE(finished(web, web.post(closedUrl, {{"a", "b"}})).error);
}

TEST_F(Platform, StoreShowsOthersNothingUntilItCommitsEverything) {
    FileLog log(folder.path() / "log");
    const std::string awkward("it's\0\xFF; DROP TABLE entry", 24);
    SqliteStore store(folder.path() / "store.db", log);
    store.setInt("number", -5'000'000'000);
    store.setString(awkward, awkward);
    EXPECT_EQ(SqliteStore(folder.path() / "store.db", log).getInt("number"), 0);

    EXPECT_TRUE(store.commit());
    const SqliteStore other(folder.path() / "store.db", log);
    EXPECT_EQ(other.getInt("number"), -5'000'000'000);
    EXPECT_EQ(other.getString(awkward), awkward);
    EXPECT_EQ(other.getString("number"), "");
}

TEST_F(Platform, DamagedStoreIsSetAsideEachTimeAndNeverDeleted) {
    FileLog log(folder.path() / "log");
    for (const char* aside : {"store.db.damaged", "store.db.damaged2"}) {
        std::ofstream(folder.path() / "store.db") << aside << std::string(5000, '!');
        EXPECT_TRUE(SqliteStore(folder.path() / "store.db", log).isPersistent());
        std::string start;
        std::getline(std::ifstream(folder.path() / aside), start, '!');
        EXPECT_EQ(start, aside);
    }
}

TEST_F(Platform, GameRunsWithoutAWritableFolderAndSaysSoOnce) {
    expectsErrors = true;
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
    EXPECT_EQ(Window::sizeFor({1920, 1080}), glm::ivec2(1536, 864));
    EXPECT_EQ(Window::sizeFor({5120, 1440}), glm::ivec2(2688, 1152));
    EXPECT_EQ(Window::sizeFor({1080, 1920}), glm::ivec2(864, 691));
}

TEST_F(Platform, RendererDrawsColourAlphaTheGreyLookAndOutlines) {
    launch();
    Object& stage = world().create("stage", [](Object& object) { object.position.z = depth::OVERLAY; });
    SpriteRenderer& ground = *ui::strip(stage, "ground", "ui/bar", ui::CANVAS_CENTRE, ui::CANVAS_SIZE).renderer;
    const auto centre = [this] {
        const Uint32 xrgb = rowOf<Uint32>(game->draw(), 360)[640];
        return glm::ivec3(xrgb >> 16 & 255, xrgb >> 8 & 255, xrgb & 255);
    };
    const glm::ivec3 gold = centre();
    EXPECT_GT(gold.r, gold.b + 80);

    ground.material = Material::Saturation;
    EXPECT_EQ(centre().r, centre().b);
    ground.material = Material::Default;
    ground.color = {1, 0, 0};
    EXPECT_EQ(centre(), glm::ivec3(gold.r, 0, 0));

    Text& letter = ui::label(stage, "letter", ui::CANVAS_CENTRE, {3, 3}, 100);
    letter.text = "I";
    EXPECT_EQ(centre(), glm::ivec3(255, 216, 0));
    const Uint32* row = rowOf<Uint32>(game->draw(), 360);
    EXPECT_GT(std::count_if(row, row + 1280, [](Uint32 pixel) { return (pixel & 0xFFFFFF) == 0x002743; }), 20);
    const auto footOf = [&](const char* words) {
        letter.text = words;
        const SDL_Surface& picture = game->draw();
        int y = 600;
        while (y > 0 && (rowOf<Uint32>(picture, y)[640] & 0xFFFFFF) != 0xFFD800)
            --y;
        return y;
    };
    EXPECT_EQ(footOf("Ï"), footOf("I")) << "an accent does not move the line";
    letter.text = "I";
    letter.color.a = 0.5f;
    EXPECT_NEAR(centre().g, 108, 2);
}

TEST_F(Platform, AllSixClipsPlayThroughTheMixerAndMutingKeepsThemRunning) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    FileLog log(folder.path() / "log");
    {
        MixerAudio audio(resourceFolder());
        audio.open(log);
        std::vector<std::unique_ptr<AudioPlayer>> players;
        for (const char* clip : {"press_button", "game_over", "matching", "rollover_tile", "win"}) {
            players.emplace_back(audio.makePlayer(fmt::format("sounds/{}", clip), 1, false))->play();
            EXPECT_NE(Mix_GetChunk(static_cast<int>(players.size()) - 1), nullptr) << clip;
        }
        players.emplace_back(audio.makePlayer("sounds/missing", 1, false))->play();
        players.emplace_back(audio.makePlayer("sounds/soundtrack", 1, true))->play();
        audio.setGlobalVolume(0);
        EXPECT_TRUE(Mix_PlayingMusic());
        EXPECT_EQ(Mix_VolumeMusic(-1) + Mix_Volume(-1, -1), 0);
    }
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
        MixerAudio audio(resourceFolder());
        audio.open(log);
        const auto soundtrack = audio.makePlayer("sounds/soundtrack", 1, true);
        soundtrack->play();
        // Near its end, so that the silent time wraps it round to its beginning.
        const double length = Mix_MusicDuration(nullptr);
        ASSERT_GT(length, 1);
        Mix_SetMusicPosition(length - 0.1);

        const double from = Mix_GetMusicPosition(nullptr);
        const Clock::time_point silenced = Clock::now();
        audio.setGlobalVolume(0);
        EXPECT_TRUE(Mix_PausedMusic()) << "nothing is decoded for silence";
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // The time that the game is paused does not count.
        const Clock::time_point paused = Clock::now();
        audio.setPaused(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        audio.setPaused(false);
        const double pause = secondsSince(paused);
        EXPECT_TRUE(Mix_PausedMusic());
        audio.setGlobalVolume(1);
        const double silence = secondsSince(silenced) - pause;

        EXPECT_FALSE(Mix_PausedMusic());
        EXPECT_NEAR(Mix_GetMusicPosition(nullptr), std::fmod(from + silence, length), 0.08);

        // Sound that returns while the game is paused waits for the game.
        audio.setGlobalVolume(0);
        audio.setPaused(true);
        audio.setGlobalVolume(1);
        EXPECT_TRUE(Mix_PausedMusic());
        audio.setPaused(false);
        EXPECT_FALSE(Mix_PausedMusic());
    }
    SDL_Quit();
}

TEST_F(Platform, PlaytestDescribesTheScreenAndRefusesBadCommands) {
    launch();
    const auto run = [this](const std::string& line) { return nlohmann::json::parse(runCommand(*game, line)); };
    for (const char* line : {"", "dance", "wait", "wait -1", "wait nan", "wait 1 2", "tap nothing", "tap logo",
                             "tap ut_play", "touch 0 1", "coins -1", "coins 1.5", "play CLASSIC 0", "play classic 3",
                             "shot /no/such/folder/a.png", "shot /dev/full", "\xFF"})
        EXPECT_EQ(run(line)["ok"], false) << line;

    for (const char* line : {"coins 12", "touch 3 1230 50", "wait 0.02", "lift 3", "wait 0.6"})
        EXPECT_EQ(run(line)["ok"], true) << line;
    EXPECT_EQ(run("tap but_play")["ok"], false) << "the options are open over it";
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
    EXPECT_EQ((*play)["rect"], (*play)["hit"]);
    EXPECT_NEAR((*play)["rect"][0].get<double>() + (*play)["rect"][2].get<double>(), 1280, 0.01);
}

constexpr GameStateRecord PROGRESS{300, {true, false, true, false, true}};

/// The stores of a real data folder after each kind of harm.
class Stores : public GameTest {
protected:
    std::filesystem::path file(const std::string& name) const { return folder.path() / name; }

    /// Leaves `PROGRESS` in both copies, the local one a moment newer, and nothing else but the log and the lock.
    void saveProgress() {
        quit();
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directory(folder.path());
        launch();
        PROGRESS.makeCurrent();
        gameStateManager::setData();
        wait(0.1);
        PROGRESS.saveOnLocal();
        quit();
    }

    GameStateRecord shownAtLaunch() {
        launch();
        EXPECT_TRUE(canReach("but_play"));
        return GameStateRecord::current();
    }

    int coinsAfterEarningFiveAndRelaunching() {
        wallet::earn(5);
        wait(0.1);
        quit();
        return shownAtLaunch().coins;
    }

    /// Runs `play` in a child process and fails if it fails there, or if it has not ended within a minute. `prepare`
    /// readies the child, or says why it cannot, and the test is skipped.
    template <class Prepare, class Play>
    void inChild(Prepare prepare, Play play) {
        constexpr int CANNOT = 77;
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        quit();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ends[0]);
            alarm(60);
            if (const std::string reason = prepare(); !reason.empty()) {
                ssize_t ignored = write(ends[1], reason.data(), reason.size());
                static_cast<void>(ignored);
                _exit(CANNOT);
            }
            try {
                play();
                quit();
            } catch (const std::exception& error) {
                ADD_FAILURE() << error.what();
            }
            _exit(HasFailure() ? 1 : 0);
        }
        close(ends[1]);
        int status = 0;
        waitpid(child, &status, 0);
        char reason[512] = {};
        ssize_t ignored = read(ends[0], reason, sizeof reason - 1);
        static_cast<void>(ignored);
        close(ends[0]);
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
                        if (lstat(entry.path().c_str(), &file) == 0 && file.st_uid == 0)
                            lchown(entry.path().c_str(), owner.st_uid, owner.st_gid);
                    }
                    if (lchown(folder.path().c_str(), owner.st_uid, owner.st_gid) != 0 || setgid(owner.st_gid) != 0 ||
                        setuid(owner.st_uid) != 0)
                        return "root cannot become the owner of the game's resources";
                } else {
                    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
                    __user_cap_data_struct none[2] = {};
                    if (syscall(SYS_capset, &header, none) != 0)
                        return "root cannot give up its rights over every file";
                }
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
            kill(getpid(), SIGKILL);
        }
        waitpid(child, nullptr, 0);
    }

    /// The files that were set aside.
    std::vector<std::string> setAside() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path().filename().string().find(".damaged") != std::string::npos)
                names.push_back(entry.path().filename());
        std::ranges::sort(names);
        return names;
    }
};

TEST_F(Stores, ValueOfAnotherKindMakesTheLocalCopyUnreadableNeverZero) {
    for (const char* key : {"coins", "layout2"}) {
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
    EXPECT_EQ(SqliteStore(file("account.db"), log).getString(total), "135");
}

TEST_F(Stores, AnyCopyThatCanBeReadShowsTheProgressAndAnyThatCanBeWrittenKeepsTheEarnings) {
    expectsErrors = true;
    for (const char* name : {"account.db", "preferences.db"}) {
        SCOPED_TRACE(name);
        saveProgress();
        std::filesystem::remove(file(name));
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
          Case{"a folder that the player may only read", 0555, 0444, 0444, PROGRESS.coins}}) {
        SCOPED_TRACE(harm);
        saveProgress();
        chmod(folder.path().c_str(), folderMode);
        chmod(file("preferences.db").c_str(), preferencesMode);
        chmod(file("account.db").c_str(), accountMode);
        asPlayer([this, coins] {
            EXPECT_EQ(shownAtLaunch(), PROGRESS);
            EXPECT_EQ(game->log().errors().size(), 1U);
            EXPECT_EQ(coinsAfterEarningFiveAndRelaunching(), coins);
            wait(60);
            EXPECT_EQ(game->log().errors().size(), 1U);
        });
        chmod(folder.path().c_str(), 0700);
    }
}

TEST_F(Stores, CompanionsThatAKilledRunLeftAreNeverDamage) {
    expectsErrors = true;
    struct Case {
        const char* harm;
        std::function<bool(const std::filesystem::path& companion)> leave;
        int coinsAfterEarningFive;
    };
    constexpr uid_t NOBODY = 65534;
    // Only root can give a file to another user.
    const auto readOnlyOfAnother = [](const std::filesystem::path& companion) {
        return chown(companion.c_str(), NOBODY, NOBODY) == 0 && chmod(companion.c_str(), 0444) == 0;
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
        for (const char* name : {"preferences.db-wal", "preferences.db-shm", "account.db-wal", "account.db-shm"}) {
            ASSERT_TRUE(std::filesystem::exists(file(name))) << name;
            isLeft = isLeft && leave(file(name));
        }
        if (!isLeft) {
            ASSERT_NE(geteuid(), 0U);
            continue;
        }
        asPlayer([this, coins] {
            EXPECT_EQ(shownAtLaunch(), PROGRESS);
            EXPECT_EQ(coinsAfterEarningFiveAndRelaunching(), coins);
            for (const std::string& name : setAside())
                EXPECT_EQ(name.find(".db."), std::string::npos) << name << " was sound";
            EXPECT_EQ(game->log().hasSaveFailed(), coins == PROGRESS.coins);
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
             path.string().copy(address.sun_path, sizeof address.sun_path - 1);
             const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
             bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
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
            inChild([] { return std::string(); },
                    [this] {
                        EXPECT_EQ(shownAtLaunch(), PROGRESS);
                        EXPECT_EQ(coinsAfterEarningFiveAndRelaunching(), PROGRESS.coins + 5);
                    });
            const std::string store = std::string(name).substr(0, std::string(name).find('-'));
            EXPECT_EQ(setAside(), std::vector<std::string>{std::string(name) + ".damaged"});
            EXPECT_TRUE(std::filesystem::is_regular_file(file(store)));
        }
    }

    SCOPED_TRACE("a link to a store kept elsewhere is that store");
    saveProgress();
    std::filesystem::rename(file("preferences.db"), file("elsewhere"));
    std::filesystem::create_symlink("elsewhere", file("preferences.db"));
    EXPECT_EQ(shownAtLaunch(), PROGRESS);
    EXPECT_EQ(coinsAfterEarningFiveAndRelaunching(), PROGRESS.coins + 5);
    EXPECT_TRUE(setAside().empty());
    EXPECT_TRUE(game->log().errors().empty());
    EXPECT_TRUE(std::filesystem::is_symlink(file("preferences.db")));
}

TEST_F(Stores, LockThatCannotBeOpenedLetsNoSecondCopyIn) {
    struct Case {
        const char* lock;
        std::function<void(const std::filesystem::path&)> make;
    };
    for (const auto& [lock, make] :
         {Case{"a link to nowhere", [](const auto& path) { std::filesystem::create_symlink("/no/such/lock", path); }},
          Case{"a link to itself", [](const auto& path) { std::filesystem::create_symlink("lock", path); }},
          Case{"a file closed to its owner",
               [](const auto& path) {
                   std::ofstream(path).close();
                   chmod(path.c_str(), 0);
               }},
          Case{"a FIFO", [](const auto& path) { mkfifo(path.c_str(), 0600); }},
          Case{"a folder", [](const auto& path) { std::filesystem::create_directory(path); }}}) {
        SCOPED_TRACE(lock);
        saveProgress();
        std::filesystem::remove(file("lock"));
        make(file("lock"));
        asPlayer([this] {
            launch();
            EXPECT_THROW({ const Driver second(options); }, AlreadyRunning);
            EXPECT_TRUE(canReach("but_play"));
        });
        std::filesystem::remove_all(file("lock"));
    }
}

TEST_F(Stores, PlayerIsToldOnceInTheGameOnlyWhereNothingElseIsShownAndPlaysOn) {
    expectsErrors = true;
    // Longer than SQLite opens.
    std::filesystem::path deep = folder.path();
    while (deep.string().size() < 600)
        deep /= std::string(60, 'd');
    std::filesystem::create_directories(deep);
    options.data = deep;
    options.language = "German";
    launch();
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
    CMain::s_oMain->gotoMenu();
    wait(SCENE_CHANGE + 5);
    EXPECT_EQ(world().sceneName(), "menu");
    EXPECT_EQ(count("MessageBox"), 0) << "once a run";
}

TEST_F(Platform, SystemsBoxSpeaksEnglishWhereTheLocaleCannotBeSet) {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE"})
        unsetenv(variable);
    const std::string german = "Tovaly Mahjong läuft bereits.", english = "Tovaly Mahjong is already running.";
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
    const auto mountDisk = [&disk] {
        const bool isMounted = unshare(CLONE_NEWNS) == 0 &&
                               mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                               mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") == 0;
        return isMounted ? std::string() : "only root can mount a small disk of its own";
    };
    inChild(mountDisk, [this, &disk] {
        for (const char* name : {"preferences.db", "account.db"})
            std::filesystem::copy_file(file(name), disk / name);
        std::ofstream filler(disk / "filler", std::ios::binary);
        for (const std::string block(4096, '!'); filler << block << std::flush;) {
        }
        options.data = disk;
        EXPECT_EQ(shownAtLaunch(), PROGRESS);
        EXPECT_EQ(game->log().errors().size(), 1U);
    });
}

TEST_F(Stores, WhatARunThatNeverReachedTheAccountKeptIsPaidOnceTheDeviceCanForgetItAndOnlyOnce) {
    expectsErrors = true;
    const auto keepTenCoinsOffline = [this] {
        saveProgress();
        useDoubles();
        doubles.script.outcomes["open"] = Script::STALLS;
        launch();
        wallet::earn(10);
        wait(0.1);
        quit();
        doubles.script.outcomes.clear();
    };
    const GameStateRecord paid{PROGRESS.coins + 10, PROGRESS.pages};

    // Where the device's store may only be read, what it keeps waits for a launch that can forget it.
    keepTenCoinsOffline();
    options.services.reset();
    chmod(folder.path().c_str(), 0777);
    chmod(file("preferences.db").c_str(), 0444);
    chmod(file("account.db").c_str(), 0666);
    asPlayer([this] {
        for (int launch = 0; launch < 2; ++launch)
            EXPECT_EQ(shownAtLaunch(), PROGRESS);
    });
    chmod(file("preferences.db").c_str(), 0644);
    EXPECT_EQ(shownAtLaunch(), paid);
    quit();
    EXPECT_EQ(shownAtLaunch(), paid);
}

TEST_F(Stores, StoreWhoseTableCannotHoldARecordIsSetAsideAndBegunAgain) {
    expectsErrors = true;
    for (const std::string name : {"preferences.db", "account.db"}) {
        SCOPED_TRACE(name);
        saveProgress();
        std::filesystem::remove(file(name));
        raw_store::run(file(name), "CREATE TABLE entry (key INTEGER PRIMARY KEY, value, written)");
        EXPECT_EQ(shownAtLaunch(), PROGRESS);
        wallet::earn(5);
        wait(0.1);
        ASSERT_EQ(game->log().errors().size(), 1U);
        EXPECT_NE(game->log().errors().begin()->find("damaged"), std::string::npos);
        quit();
        EXPECT_TRUE(std::filesystem::exists(file(name + ".damaged")));
        EXPECT_EQ(shownAtLaunch().coins, PROGRESS.coins + 5);
    }
}

TEST_F(Platform, DataFolderFollowsTheXdgRulesAndNeedsAHome) {
    struct Case {
        const char* data;
        const char* home;
        std::optional<std::filesystem::path> folder;
    };
    const std::filesystem::path homely = "/h/.local/share/tovaly-mahjong";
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
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("no pipe");
        _id = fork();
        if (_id == 0) {
            dup2(ends[1], STDERR_FILENO);
            close(ends[0]);
            close(ends[1]);
            if (chdir(folder.c_str()) != 0)
                _exit(126);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            for (const auto& [variable, value] : environment)
                value ? setenv(variable, value, 1) : unsetenv(variable);
            execl(GAME_PROGRAM, GAME_PROGRAM, nullptr);
            _exit(127);
        }
        close(ends[1]);
        _errors = ends[0];
        fcntl(_errors, F_SETFL, O_NONBLOCK);
    }
    ~Program() {
        if (!_status) {
            kill(_id, SIGKILL);
            waitpid(_id, nullptr, 0);
        }
        close(_errors);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void signal(int number) const { kill(_id, number); }

    /// Waits at most that long for it to end by itself.
    std::optional<int> exitStatus(std::chrono::seconds patience) {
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
    for (int tries = 0; tries < 3000; ++tries, std::this_thread::sleep_for(20ms))
        if (contentOf(file).find(words) != std::string::npos)
            return true;
    return false;
}

TEST_F(Platform, SecondCopyOnTheSameFolderSaysSoAndLeavesHavingWrittenNothing) {
    const std::vector<std::pair<const char*, const char*>> environment{{"XDG_DATA_HOME", folder.path().c_str()}};
    const std::filesystem::path data = folder.path() / "tovaly-mahjong";
    std::optional<Program> first(std::in_place, folder.path(), environment);
    ASSERT_TRUE(awaitWords(data / "debug.log", "GAMESAVEDWITHCOIN"));
    // Stopped, it still owns the folder but cannot write to it.
    first->signal(SIGSTOP);
    const auto before = snapshot(data);
    Program second(folder.path(), environment);
    EXPECT_EQ(second.exitStatus(60s), 1);
    EXPECT_NE(second.errors().find("already running"), std::string::npos) << second.errors();
    EXPECT_TRUE(snapshot(data) == before);
    first->signal(SIGCONT);
    EXPECT_EQ(first->exitStatus(1s), std::nullopt) << "the first copy plays on";

    first.reset();
    std::filesystem::remove(data / "debug.log");
    Program third(folder.path(), environment);
    EXPECT_TRUE(awaitWords(data / "debug.log", "GOININIT")) << "a killed copy leaves no claim behind";
    EXPECT_EQ(third.exitStatus(0s), std::nullopt);
}

TEST_F(Platform, GameWithoutAHomeRunsWithoutSavingAndSaysSoOnce) {
    Program homeless(folder.path(), {{"HOME", nullptr}, {"XDG_DATA_HOME", nullptr}});
    for (int tries = 0; tries < 1000 && homeless.errors().find("saved") == std::string::npos; ++tries)
        std::this_thread::sleep_for(20ms);
    std::this_thread::sleep_for(3s);
    EXPECT_EQ(homeless.exitStatus(0s), std::nullopt);
    const std::string& said = homeless.errors();
    const std::size_t first = said.find("tovaly-mahjong: ");
    EXPECT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find("tovaly-mahjong: ", first + 1), std::string::npos) << said;
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

} // namespace
