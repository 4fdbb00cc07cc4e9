/*
 * Turns a layout key into a filled set of `CLayoutSettings` tables. One table pairs each key with
 * the function that writes that layout, and `build` and `knows` go through the same lookup, so
 * they agree on which keys exist. The result stays in static members, so one layout is current at
 * a time and `build` must run before the tables are read.
 */
#include "layouts/layout_settings.h"

#include "layouts/layoutname.h"

#include <algorithm>

namespace {

struct Builder {
    std::string_view key;
    // A plain function pointer is enough, as the initialisers are static members and need no
    // object.
    void (*run)();
};

// The search takes the first match, so a second row with the same key would never run. A key added
// to `layoutname` needs a row here as well, or `build` refuses it.
constexpr Builder BUILDERS[] = {
    {layoutname::CLASSIC, CLayoutSettings::initLayoutClassic},
    {layoutname::MONUMENT, CLayoutSettings::initLayoutMonument},
    {layoutname::PYRAMIDS, CLayoutSettings::initLayoutPyramids},
    {layoutname::ARENA, CLayoutSettings::initLayoutArena},
    {layoutname::FOUR, CLayoutSettings::initLayoutFour},
    {layoutname::THE_WALL, CLayoutSettings::initLayoutTheWall},
    {layoutname::FORTRESS, CLayoutSettings::initLayoutFortress},
    {layoutname::SPIDER, CLayoutSettings::initLayoutSpider},
    {layoutname::CIRCLE, CLayoutSettings::initLayoutCircle},
    {layoutname::SHIP, CLayoutSettings::initLayoutShip},
    {layoutname::HEART, CLayoutSettings::initLayoutHeart},
    {layoutname::RUINS, CLayoutSettings::initLayoutRuins},
    {layoutname::ARROW, CLayoutSettings::initLayoutArrow},
    {layoutname::TEMPLE, CLayoutSettings::initLayoutTemple},
    {layoutname::WEST, CLayoutSettings::initLayoutWest},
    {layoutname::HOURGLASS, CLayoutSettings::initLayoutHourglass},
    {layoutname::LETTERS, CLayoutSettings::initLayoutLetters},
    {layoutname::FIGHTER, CLayoutSettings::initLayoutFighter},
    {layoutname::ARTEMIS_TEMPLE, CLayoutSettings::initLayoutArtemisTemple},
    {layoutname::ZEUS, CLayoutSettings::initLayoutZeus},
    {layoutname::HANGING_GARDENS, CLayoutSettings::initLayoutHangingGardens},
    {layoutname::LIGHTHOUSE, CLayoutSettings::initLayoutLighthouse},
    {layoutname::COLOSSUS, CLayoutSettings::initLayoutColossus},
    {layoutname::MAUSOLEUM, CLayoutSettings::initLayoutMausoleum},
    {layoutname::GREAT_PYRAMID, CLayoutSettings::initLayoutGreatPyramid},
    {layoutname::SNOWFLAKE, CLayoutSettings::initLayoutSnowflake},
    {layoutname::SNOWMAN, CLayoutSettings::initLayoutSnowman},
    {layoutname::UMBRELLA, CLayoutSettings::initLayoutUmbrella},
    {layoutname::ICE_SKATE, CLayoutSettings::initLayoutIceSkate},
    {layoutname::HOT_CHOCOLATE, CLayoutSettings::initLayoutHotChocolate},
    {layoutname::FIR_TREE, CLayoutSettings::initLayoutFirTree},
    {layoutname::SCORPION, CLayoutSettings::initLayoutScorpion},
    {layoutname::TIGER, CLayoutSettings::initLayoutTiger},
    {layoutname::DOG, CLayoutSettings::initLayoutDog},
    {layoutname::TURTLE, CLayoutSettings::initLayoutTurtle},
    {layoutname::OCTOPUS, CLayoutSettings::initLayoutOctopus},
    {layoutname::BIRD, CLayoutSettings::initLayoutBird},
    {layoutname::ARIES, CLayoutSettings::initLayoutAries},
    {layoutname::TAURUS, CLayoutSettings::initLayoutTaurus},
    {layoutname::GEMINI, CLayoutSettings::initLayoutGemini},
    {layoutname::CANCER, CLayoutSettings::initLayoutCancer},
    {layoutname::LEO, CLayoutSettings::initLayoutLeo},
    {layoutname::VIRGO, CLayoutSettings::initLayoutVirgo},
    {"mac", CLayoutSettings::initLayoutMac},
};

// Compares whole keys, case included. The pointer goes into the constant table, so it stays valid
// for the whole run.
const Builder* findBuilder(std::string_view key) {
    const Builder* found = std::ranges::find(BUILDERS, key, &Builder::key);
    return found != std::end(BUILDERS) ? found : nullptr;
}

} // namespace

bool CLayoutSettings::build(std::string_view key, float screenRatio) {
    const Builder* builder = findBuilder(key);
    if (!builder)
        return false;
    s_fScreenRatio = screenRatio;
    // The scale is static and outlives the last layout, so it goes back to 1 before the builder
    // runs. A value that the builder sets itself then stands, without reaching the next layout.
    s_iStartScale = 1.0f;
    builder->run();
    return true;
}

bool CLayoutSettings::knows(std::string_view key) {
    return findBuilder(key) != nullptr;
}
