// compose OUT_DIR: synthesises the game's sounds and writes them as WAV files, the same on every run.
#include "sounds.h"

#include <cstdlib>
#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: compose OUT_DIR\n";
        return EXIT_FAILURE;
    }
    // Any standard exception, from making the folder to the last sound, ends the run with a
    // failure status; files already written stay where they are.
    try {
        using namespace sound;
        const std::filesystem::path folder = argv[1];
        // Creates missing parent folders too and accepts a folder that already exists, so a second
        // run writes into the same place.
        std::filesystem::create_directories(folder);
        writeWav(folder / "soundtrack.wav", soundtrack());
        writeWav(folder / "press_button.wav", pressButton());
        writeWav(folder / "rollover_tile.wav", rolloverTile());
        writeWav(folder / "matching.wav", matching());
        writeWav(folder / "game_over.wav", gameOver());
        writeWav(folder / "win.wav", win());
    } catch (const std::exception& error) {
        std::cerr << "compose: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
