// Measures the real game in its real window. With the argument "first-frame" it stops after the first frame; with
// "first-launch" it plays on for two seconds and tells what the process then holds; with "storm" it plays on in real
// time, whatever it is asked, until it is ended, for bench/storm.py to flood with input; with "window" it only zooms
// and drags a board, for bench/windows.py; with "rest" it measures only the screens at rest.

#include "mahjong/game.h"
#include "app/desktop_game.h"
#include "core/main.h"
#include "measure.h"
#include "playtest/moves.h"
#include "playtest/probe.h"

namespace {

/// Plays in real time, and keeps the longest frame.
class Player {
public:
    explicit Player(DesktopGame& game) : _game(game) {}

    double longestFrame = 0;

    void frame() {
        _game.waitForFrame();
        longestFrame = std::max(longestFrame, millisecondsOf([this] { _game.frame(); }));
    }

    /// A frame as the game plays it, with nothing of the player's own timing in what it costs.
    void untimedFrame() {
        _game.waitForFrame();
        _game.frame();
    }

    void wait(double seconds) {
        for (int i = 0; i < seconds * 60; ++i)
            frame();
    }

    void tap(std::string_view path, double seconds = 0.7) {
        world().input.touch(0, probe::reach(path).value());
        frame();
        world().input.lift(0);
        wait(seconds);
    }

    /// Returns the longest frame of the scene change that `start` begins: the one that loads and first draws the scene.
    template <class Start>
    double changeScene(Start start) {
        longestFrame = 0;
        start();
        while (CMain::s_oMain->isChangingScene())
            frame();
        return longestFrame;
    }

private:
    DesktopGame& _game;
};

/// The processor's share while a screen sits untouched, once what its arrival set going has settled.
void measureRest(Player& player, const std::string& screen) {
    player.wait(2);
    report(("rest_" + screen).c_str(), processorShareOf([&] { player.untimedFrame(); }));
}

void visitTitle(Player& player) {
    player.wait(5.2);
    player.tap("config_icon");
    for (const char* screen : {"but_leaderboard", "but_achievements", "but_facebook"}) {
        player.tap(screen);
        player.tap("but_close");
    }
    player.tap("but_exit");
    player.tap("credits_icon");
    player.tap("but_exit");
    player.tap("promoads");
    player.tap("but_negate");
    player.tap("cart_icon");
    player.tap("but_video", 5.2);
    player.tap("but_close");
    player.tap("but_exit");
}

/// The board at rest again with the sound switched off in the options, and on again after.
void measureSilentBoard(Player& player) {
    for (const bool isOn : {false, true}) {
        player.tap("but_config");
        player.tap("ConfigPanel/general_panel/toggle_audio");
        player.tap("ConfigPanel/general_panel/but_exit");
        if (!isOn)
            measureRest(player, "board_silent");
    }
}

void playBoard(DesktopGame& game, Player& player, bool restOnly) {
    if (!restOnly)
        report("draw", medianMillisecondsOf(300, [&] { game.draw(); }));
    measureRest(player, "board");
    measureSilentBoard(player);
    if (restOnly)
        return;

    player.longestFrame = 0;
    player.tap("but_config");
    player.tap("ConfigPanel/general_panel/but_exit");
    while (probe::find("EndPanel").empty()) {
        const auto [first, second] = moves::freeTilePairs().back();
        player.tap(first->name, 0.05);
        player.tap(second->name, 0.36);
    }
    player.wait(3);
    report("longest_frame", player.longestFrame);
}

/// With `restOnly`, measures nothing but the screens at rest on the way.
void visitEverything(DesktopGame& game, bool restOnly) {
    Player player(game);
    CMain& root = *CMain::s_oMain;
    visitTitle(player);
    measureRest(player, "title");
    std::vector<double> loads{player.changeScene([&] { root.gotoModeMenu(); })};
    measureRest(player, "mode_menu");
    loads.push_back(player.changeScene([&] { root.gotoLevelMenu(); }));
    measureRest(player, "level_menu");
    player.tap("but_help");
    player.tap("exit_but");
    for (int page = 2; page <= 7; ++page)
        player.tap("r_arrow", 0.2);

    loads.push_back(player.changeScene([] { CGame::play("classic", settings::MODE_MEDIUM); }));
    playBoard(game, player, restOnly);

    loads.push_back(player.changeScene([&] { root.gotoMemoryGame(); }));
    measureRest(player, "memory");
    player.tap("but_config");
    if (restOnly)
        return;
    loads.push_back(player.changeScene([&] { root.gotoMenu(); }));
    report("scene_load", std::ranges::max(loads));
    report("memory", peakMegabytes());
    report("threads", threadCount());
}

/// Steps the clock by hand, and draws as the window would at a few moments on the way.
void hurry(DesktopGame& game, double seconds) {
    for (int i = 0; i < seconds * 10; ++i) {
        world().step(World::MAX_FRAME_TIME);
        if (i % 5 == 0)
            game.frame();
    }
}

/// The first pair of a full board, from its second tile's press until it has left: stepping, and listing what to draw.
void measureLogic(DesktopGame& game) {
    CGame::play("classic", settings::MODE_MEDIUM);
    hurry(game, 2.2);
    DrawList picture;
    const auto frame = [&] {
        world().step(1.0f / 60);
        picture.collect(world().root(), world().camera);
    };

    std::vector<std::vector<double>> times(20);
    for (int run = 0; run < 101; ++run) {
        CGame::s_oGame->onRestartBoard();
        const auto [first, second] = moves::freeTilePairs().back();
        for (const Object* tile : {first, second}) {
            world().input.lift(0);
            frame();
            world().input.touch(0, probe::reach(*tile).value());
            if (tile == first)
                frame();
        }
        for (std::vector<double>& ofFrame : times)
            ofFrame.push_back(millisecondsOf(frame));
    }
    world().input.lift(0);

    double slowest = 0;
    for (std::vector<double>& ofFrame : times) {
        std::ranges::sort(ofFrame);
        slowest = std::max(slowest, ofFrame[ofFrame.size() / 2]);
    }
    report("logic", slowest);
}

void measureRoundTrips(DesktopGame& game) {
    struct Census {
        double kilobytes = 0;
        double objects = 0;
    };
    const auto travel = [&](int trips) {
        for (int trip = 0; trip < trips; ++trip) {
            world().random.seed(static_cast<std::uint32_t>(trip % 10));
            CGame::play("classic", settings::MODE_MEDIUM);
            hurry(game, 2.2);
            CMain::s_oMain->gotoMenu();
            hurry(game, 2.2);
        }
        Census census{static_cast<double>(devices().host.usedHeapBytes()) / 1024};
        world().root().visitActive([&](auto&&...) { ++census.objects; });
        return census;
    };
    // Every tenth return opens the promotion, so both counts are taken at the same point of that cycle.
    const Census before = travel(20);
    const Census after = travel(200);
    report("heap", before.kilobytes);
    report("heap_growth", after.kilobytes - before.kilobytes);
    report("object_growth", after.objects - before.objects);
}

/// Frames a second and the longest frame, in real time, while `move` gives the input of each frame for four seconds:
/// `move(i)` for frame i of a gesture that it makes again and again.
template <class Move>
void measureGesture(Player& player, const std::string& name, Move&& move) {
    for (int i = 0; i < 60; ++i) {
        move(i);
        player.frame();
    }
    player.longestFrame = 0;
    constexpr int FRAMES = 240;
    const double elapsed = millisecondsOf([&] {
        for (int i = 0; i < FRAMES; ++i) {
            move(i);
            player.frame();
        }
    });
    report((name + "_fps").c_str(), FRAMES / elapsed * 1000);
    report((name + "_longest").c_str(), player.longestFrame);
}

/// A full board in a window as large as the display allows, zoomed in and out under the wheel and dragged to and fro,
/// every frame something new to draw.
void measureWindow(DesktopGame& game) {
    Player player(game);
    CGame::play("classic", settings::MODE_MEDIUM);
    player.wait(3);
    const Vec2 screen = world().camera.screenSize;
    report("width", screen.x);
    report("height", screen.y);

    // In for 25 frames and out again, well within the zoom's limits.
    constexpr float notch = 5;
    measureGesture(player, "zoom", [&](int i) { world().input.wheel(screen / 2.0f, i % 50 < 25 ? notch : -notch); });
    player.wait(1);

    // A finger across a fifth of the screen and back in half a second.
    const Vec2 step{screen.x / 150, 0};
    measureGesture(player, "drag", [&](int i) {
        const int along = i % 60;
        world().input.touch(0, screen / 2.0f + step * static_cast<float>(along < 30 ? along : 60 - along));
    });
    world().input.lift(0);
}

/// Plays in real time, whatever it is asked: a confirmed quit is one more thing that a flood taps. Reports each moment
/// at which the input has been taken in whole, or has more waiting, in seconds of the monotonic clock.
[[noreturn]] void playForEver(DesktopGame& game) {
    for (bool wasIdle = true;;) {
        game.frame();
        if (const bool isIdle = world().input.isIdle(); isIdle != wasIdle) {
            const std::chrono::duration<double> now = std::chrono::steady_clock::now().time_since_epoch();
            report(isIdle ? "idle" : "busy", now.count());
            wasIdle = isIdle;
        }
        game.waitForFrame();
    }
}

} // namespace

int main(int argc, char** argv) {
    DesktopGame game(userDataFolder());
    report("first_frame", 0);
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "first-frame")
        return 0;
    game.finishStarting();
    if (mode == "first-launch") {
        Player(game).wait(2);
        report("memory", peakMegabytes());
        report("threads", threadCount());
        report("opengl", hasOpenGl());
        return 0;
    }
    if (mode == "storm")
        playForEver(game);
    if (mode == "window") {
        measureWindow(game);
        return 0;
    }
    world().random.seed(1);
    visitEverything(game, mode == "rest");
    if (mode == "rest")
        return 0;
    measureLogic(game);
    measureRoundTrips(game);
}
