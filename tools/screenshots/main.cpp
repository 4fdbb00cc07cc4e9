// Writes a contact sheet of the tile faces and a picture of every screen and panel, all taken by the real game.
//
//     screenshots FOLDER [the flags of playtest]

#include <iostream>

#include "core/ui.h"
#include "ingame/faces.h"
#include "playtest/commands.h"
#include "playtest/tour.h"

namespace {

void buildContactSheet(Object& sheet) {
    constexpr int COLUMNS = 11;
    sheet.setPosition({ui::CANVAS_CENTRE, depth::OVERLAY});
    ui::strip(sheet, "ground", "ui/shade", {}, ui::CANVAS_SIZE);
    std::vector<std::string> names = faces::all();
    names.emplace_back("back");
    for (int i = 0; const std::string& name : names) {
        // Whole-number division centres the eleven columns on zero: i = 12 gives column 1 - 5 = -4
        // in row 1, drawn at x = -2.68, y = 0.42.
        const Vec2 cell(i % COLUMNS - COLUMNS / 2, i / COLUMNS);
        ui::picture(sheet, name, "tiles/" + name, {cell.x * 0.67f, 1.26f - cell.y * 0.84f}, 0.61f);
        ++i;
    }
}

} // namespace

int main(int argc, char** argv) {
    try {
        if (argc < 2)
            throw BadInput("usage: screenshots FOLDER [the flags of playtest]");
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        // With only the folder given, both pointers are equal and the list of flags is empty.
        Driver driver(parseFlags(std::vector<std::string_view>(argv + 2, argv + argc)));

        int number = 0;
        // The number is captured by reference, so the copy held by the tour and the direct call
        // after it count on together: 00_splash, 01_title, 02_options.
        const auto shoot = [&](const std::string& name) {
            if (!driver.shot(folder / fmt::format("{:02}_{}.png", number++, name)))
                throw BadInput(fmt::format("cannot write to {}", folder.string()));
        };
        takeTour(driver, shoot);
        // Made after the tour, because its ground spans the canvas and would lie over the screens
        // being pictured.
        world().create("ContactSheet", buildContactSheet);
        shoot("faces");
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "screenshots: " << error.what() << '\n';
        return 2;
    }
}
