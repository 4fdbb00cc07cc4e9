#pragma once

#include <gtest/gtest.h>

#include "core/main.h"
#include "playtest/driver.h"
#include "playtest/moves.h"
#include "support/scripted_services.h"

/// A launched game with a data folder of its own. Any error in its log fails the test, unless the test expects one.
class GameTest : public testing::Test {
protected:
    static constexpr double PANEL = 0.6;
    static constexpr double SCENE_CHANGE = 2.1;

    /// Quits a game that is running, launches with `options`, and steps no frame.
    void coldLaunch();
    /// The same, and on until the title menu is usable and the advertisements have loaded.
    void launch();
    /// The same, and on at the title through the first minutes of the run, in which the device's own network fills no
    /// interstitial, until it has filled one.
    void launchPastTheFirstMinutes();
    void quit();
    /// Makes the launches that follow use `doubles`.
    void useDoubles() { options.services.emplace(doubles.all()); }
    void TearDown() override { quit(); }

    void startBoard(std::string_view layout, int difficulty = settings::MODE_EASY);
    void openLevelMenu();

    void wait(double seconds) { game->wait(seconds); }
    /// Throws, and so ends the test, if the object cannot be reached.
    void tap(std::string_view path, double thenWait = 0);
    void tapPair(const moves::Pair& pair, double thenWait = 0.32);
    /// Takes free pairs until the end panel is open.
    void playBoardOut();
    /// Puts a finger down or moves it, and steps a frame.
    void touch(FingerId finger, Vec2 pixel);
    void lift(FingerId finger);

    static int count(std::string_view path) { return static_cast<int>(probe::find(path).size()); }
    static bool canReach(std::string_view path) { return probe::reach(path).has_value(); }
    /// The one active object at that path.
    static const Object& the(std::string_view path);
    /// The words of the label at that path.
    static std::string text(std::string_view path) { return the(path).at("Text").text()->words(); }
    int plays(std::string_view clip) const { return game->audio().plays[fmt::format("sounds/{}", clip)]; }
    std::string debugLogText() const;

    TemporaryFolder folder;
    ScriptedServices doubles;
    Driver::Options options{.seed = 1, .language = "English", .data = folder.path()};
    bool expectsErrors = false;
    std::unique_ptr<Driver> game;
};
