/*
 * Starts, plays and ends the game on behalf of the tests. A control or object that cannot be found
 * throws, which ends the test there, whereas quit() turns logged errors into failures without
 * stopping. Time passes only as these helpers step frames.
 */
#include "support/game_test.h"

#include <fstream>

#include "mahjong/game.h"

void GameTest::coldLaunch() {
    // The old game must be gone before the new one is built; the assignment below alone would
    // build first and destroy afterwards.
    quit();
    doubles.account.signedIn = false;
    game = std::make_unique<Driver>(options);
}

void GameTest::launch() {
    coldLaunch();
    wait(0.3);
}

void GameTest::launchPastTheFirstMinutes() {
    launch();
    // A request that the network could not fill is made again at most 30 s later.
    while (world().gameTime() < OnDeviceAdvertising::SECONDS_BETWEEN_INTERSTITIALS + 31)
        world().step(0.1f);
}

void GameTest::quit() {
    // The log goes with the game, so it is read before the reset.
    if (game && !expectsErrors)
        for (const std::string& error : game->log().errors())
            ADD_FAILURE() << "the game reported: " << error;
    game.reset();
}

void GameTest::startBoard(std::string_view layout, int difficulty) {
    if (!game)
        launch();
    CGame::play(layout, difficulty);
    wait(SCENE_CHANGE);
}

void GameTest::openLevelMenu() {
    tap("but_play", SCENE_CHANGE);
    tap("Classic/button", SCENE_CHANGE);
}

void GameTest::tap(std::string_view path, double thenWait) {
    if (!game->tap(path))
        throw std::runtime_error(fmt::format("cannot reach \"{}\"", path));
    wait(thenWait);
}

void GameTest::tapPair(const moves::Pair& pair, double thenWait) {
    tap(pair.first->name);
    tap(pair.second->name, thenWait);
}

void GameTest::playBoardOut() {
    // Relies on the panel opening before the free pairs run out, since back() needs a list that is
    // not empty.
    while (count("EndPanel") == 0)
        tapPair(moves::freeTilePairs().back());
    wait(PANEL);
}

void GameTest::touch(FingerId finger, Vec2 pixel) {
    world().input.touch(finger, pixel);
    game->step();
}

void GameTest::lift(FingerId finger) {
    world().input.lift(finger);
    game->step(2);
}

const Object& GameTest::the(std::string_view path) {
    const std::vector<const Object*> matches = probe::find(path);
    if (matches.size() != 1)
        throw std::runtime_error(fmt::format("{} objects are called \"{}\"", matches.size(), path));
    return *matches.front();
}

std::string GameTest::debugLogText() const {
    // A log that cannot be opened reads as empty.
    std::ifstream file(folder.path() / "debug.log");
    return {std::istreambuf_iterator<char>(file), {}};
}
