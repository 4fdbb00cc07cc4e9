/*
 * Gives each listed layout one constant for its key and gathers the constants in `ALL`, so a
 * misspelt name fails to compile instead of failing a lookup at run time. The views refer to
 * string literals, which live as long as the program, so they can be kept and passed on without
 * copying the text. A new layout needs a constant, an entry in `ALL` in its button's place, and a
 * row in the `BUILDERS` table of layout_settings.cpp.
 */
#pragma once

#include <array>
#include <string_view>

/// The keys of the layouts that the level menu lists, page by page and in the order of each page's buttons.
namespace layoutname {

// Base 1
inline constexpr std::string_view CLASSIC = "classic";
inline constexpr std::string_view MONUMENT = "monument";
inline constexpr std::string_view PYRAMIDS = "pyramids";
inline constexpr std::string_view ARENA = "arena";
inline constexpr std::string_view FOUR = "four";
// Words are joined by an underscore, and the lookup compares exactly: "the wall" with a blank
// would find no layout.
inline constexpr std::string_view THE_WALL = "the_wall";

// Base 2
inline constexpr std::string_view FORTRESS = "fortress";
inline constexpr std::string_view SPIDER = "spider";
inline constexpr std::string_view CIRCLE = "circle";
inline constexpr std::string_view SHIP = "ship";
inline constexpr std::string_view HEART = "heart";
inline constexpr std::string_view RUINS = "ruins";

// Pack 1
inline constexpr std::string_view ARROW = "arrow";
inline constexpr std::string_view TEMPLE = "temple";
inline constexpr std::string_view WEST = "west";
inline constexpr std::string_view HOURGLASS = "hourglass";
inline constexpr std::string_view LETTERS = "letters";
inline constexpr std::string_view FIGHTER = "fighter";

// Seven Wonders
inline constexpr std::string_view ARTEMIS_TEMPLE = "artemis_temple";
inline constexpr std::string_view ZEUS = "zeus";
inline constexpr std::string_view HANGING_GARDENS = "hanging_gardens";
inline constexpr std::string_view LIGHTHOUSE = "lighthouse";
inline constexpr std::string_view COLOSSUS = "colossus";
inline constexpr std::string_view MAUSOLEUM = "mausoleum";
// The seventh key of its page, where the other pages have six. It stands at index 24 of `ALL`, so
// the next page starts at 25, not at 4 * 6 = 24: a page's start cannot be had by multiplying by
// six.
inline constexpr std::string_view GREAT_PYRAMID = "great_pyramid";

// Winter
inline constexpr std::string_view SNOWFLAKE = "snowflake";
inline constexpr std::string_view SNOWMAN = "snowman";
inline constexpr std::string_view UMBRELLA = "umbrella";
inline constexpr std::string_view ICE_SKATE = "ice_skate";
inline constexpr std::string_view HOT_CHOCOLATE = "hot_chocolate";
inline constexpr std::string_view FIR_TREE = "fir_tree";

// Animals
inline constexpr std::string_view SCORPION = "scorpion";
inline constexpr std::string_view TIGER = "tiger";
inline constexpr std::string_view DOG = "dog";
inline constexpr std::string_view TURTLE = "turtle";
inline constexpr std::string_view OCTOPUS = "octopus";
inline constexpr std::string_view BIRD = "bird";

// New
inline constexpr std::string_view ARIES = "aries";
inline constexpr std::string_view TAURUS = "taurus";
inline constexpr std::string_view GEMINI = "gemini";
inline constexpr std::string_view CANCER = "cancer";
inline constexpr std::string_view LEO = "leo";
// The last entry of `ALL`, at index 42 of 43.
inline constexpr std::string_view VIRGO = "virgo";

// clang-format off
/// Every listed key, one page to a line.
inline constexpr std::array ALL = {
    CLASSIC, MONUMENT, PYRAMIDS, ARENA, FOUR, THE_WALL,
    FORTRESS, SPIDER, CIRCLE, SHIP, HEART, RUINS,
    ARROW, TEMPLE, WEST, HOURGLASS, LETTERS, FIGHTER,
    ARTEMIS_TEMPLE, ZEUS, HANGING_GARDENS, LIGHTHOUSE, COLOSSUS, MAUSOLEUM, GREAT_PYRAMID,
    SNOWFLAKE, SNOWMAN, UMBRELLA, ICE_SKATE, HOT_CHOCOLATE, FIR_TREE,
    SCORPION, TIGER, DOG, TURTLE, OCTOPUS, BIRD,
    ARIES, TAURUS, GEMINI, CANCER, LEO, VIRGO,
};
// clang-format on

} // namespace layoutname
