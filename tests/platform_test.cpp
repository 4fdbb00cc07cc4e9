#include <fstream>
#include <thread>

#include <httplib.h>

#include "core/ui.h"
#include "platform/curl_web.h"
#include "platform/image.h"
#include "platform/mixer_audio.h"
#include "platform/window.h"
#include "playtest/commands.h"
#include "support/game_test.h"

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

TEST_F(Platform, PlaytestDescribesTheScreenAndRefusesBadCommands) {
    launch();
    const auto run = [this](const std::string& line) { return nlohmann::json::parse(runCommand(*game, line)); };
    for (const char* line :
         {"", "dance", "wait", "wait -1", "wait nan", "wait 1 2", "tap nothing", "tap logo", "tap ut_play", "touch 0 1",
          "coins -1", "coins 1.5", "play CLASSIC 0", "play classic 3", "shot /no/such/folder/a.png", "\xFF"})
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

} // namespace
