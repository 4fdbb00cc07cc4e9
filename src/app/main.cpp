#include <iostream>

#include "app/desktop_game.h"

int main() {
    try {
        DesktopGame game(userDataFolder());
        game.finishStarting();
        while (game.frame())
            game.waitForFrame();
        return 0;
    } catch (const StartupError& error) {
        std::cerr << "tovaly-mahjong: " << error.what() << '\n';
        return 1;
    }
}
