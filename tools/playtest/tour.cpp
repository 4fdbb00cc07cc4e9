/*
 * Steps a running game through its screens by tapping objects by path, and hands a name to the
 * callback at each stop. The stages run in one fixed order: the first expects a fresh launch, and
 * the second starts from the title screen the first returns to. The mahjong and memory stages
 * enter their games by direct calls instead. A failed tap throws and ends the whole tour, since
 * later steps count on the screen that tap should have opened.
 */
#include "playtest/tour.h"

#include "core/dialogs.h"
#include "core/main.h"
#include "mahjong/game.h"
#include "ondevice/notices.h"
#include "playtest/moves.h"

namespace {

// Seconds waited after a tap unless the caller asks otherwise, so that the next tap or picture
// finds the panel in place.
constexpr double PANEL = 0.6;
constexpr double SCENE_CHANGE = 2.1;

class Tour {
public:
    Tour(Driver& driver, std::function<void(const std::string&)> visit) : _driver(driver), _visit(std::move(visit)) {}

    void title() {
        _visit("splash");
        _driver.wait(5.1);
        _visit("title");
        _open("config_icon", "options");
        _glance("but_leaderboard", "leaderboards", "but_close");
        _glance("but_achievements", "achievements", "but_close");
        _glance("but_facebook", "social_login", "but_close");
        _tap("but_exit");
        _glance("credits_icon", "credits", "but_exit");
        _glance("moregames_icon", "more_games", "but_negate");
        _glance("promoads", "promotion", "but_negate");

        _open("cart_icon", "shop");
        _open("but_video", "video", 4.4);
        _driver.wait(1);
        _visit("video_end");
        _tap("but_close");
        // Started by a call rather than a tap, so the wait that _open would give is spelled out.
        instantiate<CMessageBox>().startScene();
        _driver.wait(PANEL);
        _visit("no_video");
        _tap("MessageBox");
        _tap("but_exit");
    }

    void menus() {
        _open("but_play", "loading", 1);
        _driver.wait(1.1);
        _visit("mode_menu");
        _open("Classic/button", "levels_1", SCENE_CHANGE);
        _glance("but_help", "help", "exit_but");
        CMain::s_iCoins = 1280;
        // The first page is already visited, so six taps on the arrow give levels_2 to levels_7,
        // with unlock and levels_5_open falling between levels_5 and levels_6.
        for (int page = 2; page <= 7; ++page) {
            _open("r_arrow", fmt::format("levels_{}", page));
            if (page == 5) {
                _open("but_buy", "unlock");
                _open("but_confirm", "levels_5_open");
            }
        }
    }

    void mahjong() {
        for (const char* layout : {"pyramids", "circle", "classic"}) {
            CGame::play(layout, settings::MODE_MEDIUM);
            _driver.wait(SCENE_CHANGE);
            _visit(layout);
        }
        // The free pairs are asked for again each time, because taking one changes which tiles are
        // free.
        for (int pair = 0; pair < 4; ++pair)
            _takePair(moves::freeTilePairs().at(0));
        _driver.wait(2);
        // Only one tile of the pair is tapped, so it is still selected when the picture is due.
        _open(moves::freeTilePairs().at(0).second->name, "selection");
        _open("hint_but", "hint", 0.45);
        _glance("but_exit", "leave", "but_negate");
        _open("but_config", "game_options");
        // A run's first minutes bring no interstitial, so both kinds of notice are opened by hand.
        _tap("but_restart");
        _notice(0, "interstitial_tip");
        _tap("but_config");
        _tap("but_shuffle");
        _notice(1, "interstitial_page");

        while (probe::find("EndPanel").empty())
            _takePair(moves::freeTilePairs().back());
        _driver.wait(5);
        _visit("end");
        _tap("but_share");
        _open("SocialLogin/sheet/but_confirm", "share");
        _open("but_close", "invite");
        _tap("but_close");
    }

    void memory() {
        CMain::s_oMain->gotoMemoryGame();
        _driver.wait(SCENE_CHANGE + 2.8);
        // Clears four levels, listing each level's pairs once before its first tap. On the fifth,
        // one card is later tapped without its partner for the picture.
        for (int level = 1; level < 5; ++level) {
            for (const moves::Pair& pair : moves::equalCardPairs())
                _takePair(pair);
            _driver.wait(3.8);
        }
        _takePair(moves::equalCardPairs().at(0));
        _open(moves::equalCardPairs().at(0).first->name, "memory", 0.22);
        _glance("but_config", "memory_options", "ConfigPanel/general_panel/but_exit");
        _notice(0, "memory_tip");
        // No card is tapped here: the game has to end by itself, and is looked at once a second.
        while (probe::find("EndPanel").empty())
            _driver.wait(1);
        _driver.wait(2);
        _visit("memory_end");
    }

private:
    void _tap(std::string_view path, double seconds = PANEL) {
        if (!_driver.tap(path))
            throw std::runtime_error(fmt::format("the tour cannot reach \"{}\"", path));
        _driver.wait(seconds);
    }

    void _open(std::string_view path, const std::string& name, double seconds = PANEL) {
        _tap(path, seconds);
        _visit(name);
    }

    // The way out must lead back to the starting screen, which lets several glances follow one
    // another.
    void _glance(std::string_view path, const std::string& name, std::string_view wayOut) {
        _open(path, name);
        _tap(wayOut);
    }

    void _notice(std::size_t number, const std::string& name) {
        notices::showInterstitial(number);
        _driver.wait(PANEL);
        _visit(name);
        _tap("but_close");
    }

    void _takePair(const moves::Pair& pair) {
        _tap(pair.first->name, 0);
        _tap(pair.second->name, 0.32);
    }

    Driver& _driver;
    std::function<void(const std::string&)> _visit;
};

} // namespace

void takeTour(Driver& driver, const std::function<void(const std::string&)>& visit) {
    Tour tour(driver, visit);
    tour.title();
    tour.menus();
    tour.mahjong();
    tour.memory();
}
