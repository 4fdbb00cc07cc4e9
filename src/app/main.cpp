#include <iostream>

#include "app/desktop_game.h"
#include "core/kvn_utils.h"
#include "core/lang.h"

namespace {

constexpr CLang::Translations ALREADY_RUNNING{"Tovaly Mahjong is already running.", "Tovaly Mahjong è già aperto.",
                                              "Tovaly Mahjong est déjà ouvert.",    "Tovaly Mahjong ya está abierto.",
                                              "O Tovaly Mahjong já está aberto.",   "Tovaly Mahjong läuft bereits.",
                                              "Tovaly Mahjong is al geopend."};

} // namespace

int main() {
    try {
        DesktopGame game(userDataFolder());
        game.finishStarting();
        while (game.frame())
            game.waitForFrame();
        return 0;
    } catch (const AlreadyRunning& error) {
        std::cerr << "tovaly-mahjong: " << error.what() << '\n';
        CLang::setLanguage(kvn_utils::toLower(systemLanguage()));
        const std::string english(ALREADY_RUNNING[0]);
        showMessageBox("Tovaly Mahjong", textTheSystemCanShow(CLang::translate(ALREADY_RUNNING), english));
        return 1;
    } catch (const StartupError& error) {
        std::cerr << "tovaly-mahjong: " << error.what() << '\n';
        return 1;
    }
}
