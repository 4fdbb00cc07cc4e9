// Random hands on the whole game. For a longer run set TOVALY_MONKEY_INPUTS, the inputs for each seed.

#include <random>

#include "core/widget.h"
#include "services/game_state_manager.h"
#include "services/game_state_record.h"
#include "services/login_manager.h"
#include "services/wallet.h"
#include "support/game_test.h"

namespace {

// Plays one seed's random inputs and checks the wallet after each frame. act() picks an input, the
// helpers below send it, and after SetUp() time passes only through _frames(), which calls
// _auditWallet(); a step taken past it would join two frames' changes into one.
class Monkey : public GameTest, public testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        const unsigned seed = GetParam();
        _chance.seed(seed);
        // The game's own chance and the one that picks the inputs start from the same seed, so a
        // failing run can be repeated.
        options.seed = seed;
        options.screen = std::array{Screen{1280, 720, 96}, Screen{1024, 768, 96}, Screen{1600, 720, 96}}[seed % 3];
        // Seeds 4 and 8 play without the doubles; the others get services with random outcomes and
        // delays.
        if (seed % 4 != 0) {
            expectsErrors = true;
            useDoubles();
            doubles.ads.secondIsReady = seed % 2 == 0;
            doubles.script.otherwise = [this] {
                // Braces evaluate from left to right, so the two draws keep their order for a
                // given seed. Half of the delays are 0.
                return Script::Outcome{_below(4) == 0, std::array{0.0f, 0.0f, 0.0f, 0.3f, 2.0f, 12.0f}[_below(6)]};
            };
        }
        // Enough for a page or two, so that buying is tried both with and without the means.
        coldLaunch();
        // Written between two launches, because the second one is what loads it.
        GameStateRecord{1990, settings::PAGES_OPEN_AT_LAUNCH}.saveOnLocal();
        coldLaunch();
        game->host().countedTime = game->host().now();
        _before = GameStateRecord::current();
        _held = {_before.serialize(), GameStateRecord::loadFromLocal()->serialize()};
    }

    void act() {
        // Out of a hundred draws, 20 tap a control, 42 press on with a purpose, 10 tap anywhere, 8
        // tap twice, 14 are gestures, 3 turn the wheel, 2 press back and 1 is a flood.
        const std::size_t kind = _below(100);
        if (kind < 20)
            _tap(_anyControl());
        else if (kind < 62)
            _pressOn();
        else if (kind < 72)
            _tap(_anywhere());
        else if (kind < 80)
            _doubleTap(_anyControl());
        else if (kind < 94)
            _gesture(1 + _below(3));
        else if (kind < 97)
            world().input.wheel(_anywhere(), static_cast<float>(_below(200)) - 100);
        else if (kind < 99)
            world().input.pressBack();
        else
            _flood();
        _frames(_below(8) == 0 ? _below(40) : _below(3));
        if (_below(150) == 0)
            _frames(60, World::MAX_FRAME_TIME);
    }

    /// Leaves whatever is open, as a player would.
    bool findsTheTitleMenu() {
        for (int attempt = 0; attempt < 200; ++attempt) {
            // A reachable button is not enough: time must also run at its normal rate again.
            if (canReach("but_play") && world().timeScale == 1)
                return true;
            // In a game the confirming answer leaves it. In the menus it could buy something or
            // quit, so the negative one is taken.
            const char* answer = world().sceneName().starts_with("game") ? "but_confirm" : "but_negate";
            // Tries what lies on top, the advertisements and messages, before the exits beneath,
            // and presses one control for each attempt.
            for (const char* wayOut : {"but_close", "MessageBox", answer, "exit_but", "but_exit"}) {
                if (const std::optional<Vec2> pixel = probe::reach(wayOut)) {
                    _tap(*pixel);
                    break;
                }
            }
            _frames(7, World::MAX_FRAME_TIME);
        }
        return false;
    }

    std::set<std::string> scenesSeen;
    int gamesEnded = 0;

private:
    // The limit must not be 0. _anyControl() always has at least one spot to choose from, and
    // _tapAPair() turns away from an empty list before it draws.
    std::size_t _below(std::size_t limit) { return _chance() % limit; }
    Vec2 _anywhere() { return {_below(options.screen.width), _below(options.screen.height)}; }

    /// Mostly one that can be reached, and seldom one that leaves a game, so that games get played to their end.
    Vec2 _anyControl() {
        std::vector<Vec2> spots{_anywhere()};
        const bool isPatient = _below(40) != 0;
        world().root().visitActive([&](const Object& object, const Placement&, float) {
            // A patient draw leaves out the controls directly under the interface except but_pan.
            // The other draws, one in 40, take these too, and even controls that something else
            // covers.
            if (!object.get<Widget>() || !probe::hitOf(object) ||
                (isPatient && object.parent()->name == "Interface" && object.name != "but_pan"))
                return;
            const Vec2 spot = probe::hitOf(object)->centre();
            if (!isPatient || colliderAt(world().root(), world().camera.toWorld(spot)) == &object)
                spots.push_back(spot);
        });
        return spots[_below(spots.size())];
    }

    void _tap(Vec2 pixel) {
        world().input.touch(0, pixel);
        // With no frame drawn here, the touch and its lift reach the game within the same frame.
        _frames(_below(2));
        world().input.lift(0);
        _frames(_below(2));
    }

    void _doubleTap(Vec2 pixel) {
        _tap(pixel);
        _tap(pixel);
    }

    /// Does what a player with a purpose would: takes a pair, or heads for a board or a purchase.
    void _pressOn() {
        if (world().sceneName().starts_with("game") && count("sheet") + count("general_panel") == 0)
            return _below(4) == 0 && canReach("but_pan") ? _tap(*probe::reach("but_pan")) : _tapAPair();
        constexpr const char* WAYS[] = {"but_close", "but_play",    "Classic/button", "r_arrow",
                                        "but_buy",   "but_confirm", "but_restart",    "general_panel/but_exit"};
        // Starts at a random place of the list and wraps round, pressing the first control that
        // can be reached. With first = 6 the order is 6, 7, 0, 1 and so on.
        const std::size_t first = _below(std::size(WAYS));
        for (std::size_t i = 0; i < std::size(WAYS); ++i)
            if (const std::optional<Vec2> pixel = probe::reach(WAYS[(first + i) % std::size(WAYS)]))
                return _tap(*pixel);
    }

    void _tapAPair() {
        const std::vector<moves::Pair> pairs =
            world().sceneName() == "game" ? moves::freeTilePairs() : moves::equalCardPairs();
        if (pairs.empty())
            return _tap(_anyControl());
        const auto [first, second] = pairs[_below(pairs.size())];
        // Both spots are worked out before the first tap, since that tap may change or remove what
        // the pair points to.
        for (const Vec2 pixel : {probe::hitOf(*first)->centre(), probe::hitOf(*second)->centre()})
            _tap(pixel);
        _frames(_below(5), World::MAX_FRAME_TIME);
    }

    void _gesture(std::size_t fingers) {
        const Vec2 start = _anywhere();
        for (std::size_t move = 0; move < 3 * fingers; ++move) {
            // Stays within 15 % of the way from the start to a random point, so the fingers move
            // close together.
            world().input.touch(static_cast<FingerId>(move % fingers), glm::mix(start, _anywhere(), 0.15f));
            _frames(_below(2));
        }
        for (FingerId finger = 0; finger < static_cast<FingerId>(fingers); ++finger) {
            if (_below(10) == 0)
                world().input.cancel(finger);
            else
                world().input.lift(finger);
            _frames(_below(2));
        }
    }

    /// More at once than anyone could do, for the input to let go of what it cannot keep up with.
    void _flood() {
        // Between 20 and 319 events are sent without a single frame between them.
        for (std::size_t event = 0, events = 20 + _below(300); event < events; ++event) {
            const auto finger = static_cast<FingerId>(_below(3));
            const std::size_t kind = _below(10);
            if (kind < 6)
                world().input.touch(finger, kind < 3 ? _anyControl() : _anywhere());
            else if (kind < 8)
                world().input.lift(finger);
            else if (kind < 9)
                world().input.wheel(_anywhere(), static_cast<float>(_below(200)) - 100);
            else
                world().input.pressBack();
        }
        // No finger may stay down, or the inputs that follow would count as those of a second
        // finger.
        for (FingerId finger = 0; finger < 3; ++finger)
            world().input.lift(finger);
    }

    void _frames(std::size_t frames, float seconds = Driver::FRAME_TIME) {
        for (std::size_t frame = 0; frame < frames; ++frame) {
            world().step(seconds);
            scenesSeen.insert(world().sceneName());
            _auditWallet();
        }
    }

    /// Every coin that came or went in this frame must have its reason.
    void _auditWallet() {
        // Takes from the change in coins what a new end panel paid and adds the price of each page
        // just opened; what is left must be a video's reward or a loaded record. From 1990 to 990
        // with a page of 1000 newly open leaves -1000 + 1000 = 0.
        const GameStateRecord now = GameStateRecord::current();
        const GameStateRecord before = std::exchange(_before, now);
        const bool wasSynchronised = std::exchange(_wasSynchronised, gameStateManager::isSynchronised());
        int unexplained = now.coins - before.coins - _coinsOfNewEndPanel();
        for (std::size_t page = 0; page < now.pages.size(); ++page)
            unexplained += now.pages[page] && !before.pages[page] ? settings::LAYOUT_PACK_COST[page] : 0;

        // The coin stays active for many frames, so the clip last seen is remembered and counted
        // once.
        if (Object* coin = world().root().find("RewardedVideo/sheet/coin");
            coin && coin->isActive() && coin != _lastClip) {
            _lastClip = coin;
            ++_clipsWatched;
        }
        // Each clip watched or reward given can explain one payment and no more.
        if (unexplained == settings::VIDEO_COINS_EARNED && _videosPaid < _clipsWatched + doubles.ads.rewardsGiven) {
            ++_videosPaid;
            unexplained = 0;
        }
        // A load brings a record held before, with what the run has earned and bought meanwhile on top: once from
        // the device's copy while the account is awaited, and at every synchronisation.
        const bool isSynchronising = !wasSynchronised && _wasSynchronised;
        const bool isLoaded = unexplained != 0 && (isSynchronising || !_hasShownACopy) &&
                              std::ranges::any_of(_held, [&](const auto& held) {
                                  return _unsaved.onTopOf(*GameStateRecord::deserialize(held)) == now;
                              });
        if (now.coins < 0 || (unexplained != 0 && !isLoaded))
            throw std::runtime_error(fmt::format("in {} the wallet went from {} to {}", world().sceneName(),
                                                 before.serialize(), now.serialize()));
        if (isLoaded || isSynchronising || (_wasSynchronised && gameServices().isSignedIn())) {
            _hasShownACopy = _hasShownACopy || isLoaded;
            _unsaved = {};
        } else {
            // Only gains are added. Pages are noted apart, so that a loaded record can be compared
            // with an older copy and this ledger on top.
            _unsaved.earn(now.coins - before.coins > 0 ? now.coins - before.coins : 0);
            for (std::size_t page = 0; page < now.pages.size(); ++page)
                _unsaved.bought[page] = _unsaved.bought[page] || (now.pages[page] && !before.pages[page]);
        }
        if (now != before)
            _held.insert(now.serialize());
    }

    int _coinsOfNewEndPanel() {
        const Object* newest = nullptr;
        // The last child of that name is the newest, so a panel that is still closing is passed
        // over.
        for (const auto& object : world().root().children())
            newest = object->name == "EndPanel" ? object.get() : newest;
        if (!newest || newest == _lastEndPanel)
            return 0;
        _lastEndPanel = newest;
        ++gamesEnded;
        return std::stoi(newest->at("general_panel/text_num_coins_earned/Text").text()->words());
    }

    std::mt19937 _chance;
    GameStateRecord _before;
    std::set<std::string> _held; ///< Every record so far; a synchronisation can bring back no other.
    bool _wasSynchronised = false;
    bool _hasShownACopy = false;
    wallet::Ledger _unsaved; ///< What the stored copies have not taken yet.
    Handle<const Object> _lastEndPanel;
    Handle<Object> _lastClip;
    int _clipsWatched = 0;
    int _videosPaid = 0;
};

TEST_P(Monkey, BreaksNothingAndAlwaysFindsItsWayHome) {
    const char* wanted = std::getenv("TOVALY_MONKEY_INPUTS");
    // By default 15000 inputs, with a way home demanded after each 750, so 20 times.
    const int inputs = wanted ? std::stoi(wanted) : 15000;
    for (int input = 1; input <= inputs; ++input) {
        act();
        if (input % 750 == 0) {
            game->draw();
            ASSERT_TRUE(findsTheTitleMenu()) << "lost in " << world().sceneName() << " after input " << input;
        }
    }
    EXPECT_EQ(scenesSeen.size(), 5U);
    EXPECT_GT(gamesEnded, 0);
    for (const std::string& error : game->log().errors())
        EXPECT_EQ(error, "The ad failed to be shown.");
    fmt::print("{} inputs, {} games ended, wallet {}\n", inputs, gamesEnded, GameStateRecord::current().serialize());
}

// Range leaves out its end, so the seeds are 1 to 8.
INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, testing::Range(1U, 9U));

} // namespace
