#include <iostream>

#include "app/desktop_game.h"
#include "core/kvn_utils.h"
#include "core/lang.h"

namespace {

constexpr CLang::Translations ALREADY_RUNNING{"Tovaly Mahjong is already running.", "Tovaly Mahjong è già aperto.",
                                              "Tovaly Mahjong est déjà ouvert.",    "Tovaly Mahjong ya está abierto.",
                                              "O Tovaly Mahjong já está aberto.",   "Tovaly Mahjong läuft bereits.",
                                              "Tovaly Mahjong is al geopend."};
constexpr CLang::Translations CANNOT_START{
    "Tovaly Mahjong cannot start:",       "Tovaly Mahjong non può partire:",    "Tovaly Mahjong ne peut pas démarrer :",
    "Tovaly Mahjong no puede iniciarse:", "O Tovaly Mahjong não pode iniciar:", "Tovaly Mahjong kann nicht starten:",
    "Tovaly Mahjong kan niet starten:"};

/// Says why the game has not started on the terminal, and in a box of the system's for a player who started it from a
/// menu, in the player's language, followed by `detail`. The box waits for the player; without a display it fails at
/// once, and the terminal alone has said it.
int refuse(const StartupError& error, const CLang::Translations& words, const std::string& detail) {
    std::cerr << "tovaly-mahjong: " << error.what() << '\n';
    CLang::setLanguage(kvn_utils::toLower(systemLanguage()));
    const std::string english = std::string(words[0]) + detail;
    showMessageBox("Tovaly Mahjong", textTheSystemCanShow(CLang::translate(words) + detail, english));
    return 1;
}

} // namespace

int main() {
    try {
        DesktopGame game(userDataFolder());
        game.finishStarting();
        while (game.frame())
            game.waitForFrame();
        return 0;
    } catch (const AlreadyRunning& error) {
        return refuse(error, ALREADY_RUNNING, "");
    } catch (const StartupError& error) {
        return refuse(error, CANNOT_START, std::string("\n") + error.what());
    }
}
