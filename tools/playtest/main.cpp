// Plays the game from a script: one command a line on the standard input, one line of JSON back for each.

#include <iostream>

#include "playtest/commands.h"

int main(int argc, char** argv) {
    try {
        Driver driver(parseFlags(std::vector<std::string_view>(argv + 1, argv + argc)));
        for (std::string line; std::getline(std::cin, line);)
            std::cout << runCommand(driver, line) << '\n' << std::flush;
        return 0;
    } catch (const std::runtime_error& error) {
        std::cerr << "playtest: " << error.what() << '\n';
        return 2;
    }
}
