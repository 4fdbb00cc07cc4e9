/*
 * Holds the table of level pages: title, lock flag, layouts with their difficulty, and the number
 * of coming-soon cards. CLevelMenu reads it once to build the pages and again to fill the cards,
 * and uses a flag as index into both the prices and the unlocked packs.
 */
#include "menus/level_pages.h"

#include "core/lang.h"
#include "core/settings.h"
#include "layouts/layoutname.h"

// The table is static, so the span and the pages' addresses stay valid after the return. Object
// names must be unique, since the menu finds a page by name, and the order of the entries is the
// order of the cards. Titles are references, read when a page is shown.
std::span<const LevelPage> levelPages() {
    using namespace layoutname;
    constexpr int EASY = settings::MODE_EASY;
    constexpr int MEDIUM = settings::MODE_MEDIUM;
    constexpr int HARD = settings::MODE_HARD;

    // clang-format off
    static const LevelPage PAGES[] = {
        {"layout_new", CLang::TEXT_NEWS, std::nullopt,
         {{ARIES, MEDIUM}, {TAURUS, HARD}, {GEMINI, HARD}, {CANCER, EASY}, {LEO, MEDIUM, true}, {VIRGO, MEDIUM, true}}, 6},
        {"layout_base_0", CLang::TEXT_PACK_BASE1, 0,
         {{CLASSIC, MEDIUM}, {MONUMENT, EASY}, {PYRAMIDS, HARD}, {ARENA, EASY}, {FOUR, MEDIUM}, {THE_WALL, MEDIUM}}},
        {"layout_base_1", CLang::TEXT_PACK_BASE2, 1,
         {{FORTRESS, MEDIUM}, {SPIDER, MEDIUM}, {CIRCLE, HARD}, {SHIP, EASY}, {HEART, HARD}, {RUINS, MEDIUM}}},
        {"layout_pack_0", CLang::TEXT_PACK_PACK1, 2,
         {{ARROW, MEDIUM}, {TEMPLE, EASY}, {WEST, HARD}, {HOURGLASS, EASY}, {LETTERS, EASY}, {FIGHTER, EASY}}},
        {"layout_7_wonder", CLang::TEXT_PACK_WONDER, 3,
         {{ARTEMIS_TEMPLE, EASY}, {ZEUS, EASY}, {HANGING_GARDENS, MEDIUM}, {LIGHTHOUSE, HARD}, {COLOSSUS, HARD},
          {MAUSOLEUM, EASY}, {GREAT_PYRAMID, HARD}}},
        {"layout_winter", CLang::TEXT_PACK_WINTER, 4,
         {{SNOWFLAKE, MEDIUM}, {SNOWMAN, MEDIUM}, {UMBRELLA, HARD}, {ICE_SKATE, HARD}, {HOT_CHOCOLATE, HARD},
          {FIR_TREE, MEDIUM}}},
        {"layout_animals", CLang::TEXT_PACK_ANIMALS, std::nullopt,
         {{SCORPION, MEDIUM}, {TIGER, EASY}, {DOG, HARD}, {TURTLE, MEDIUM}, {OCTOPUS, EASY}, {BIRD, HARD}}},
    };
    // clang-format on
    return PAGES;
}
