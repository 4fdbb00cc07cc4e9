/*
 * Switches the shared texts between languages and finds a layout's name by its key. setLanguage
 * turns a language name into an index, records the language in CMain::s_szLang and copies that
 * column of the table into the fields. languageIndex and translate work the index out again from
 * the recorded name, so they follow the last call of setLanguage.
 */
#include "core/lang.h"

#include "core/main.h"

#include <algorithm>

namespace {

// Points at the field instead of holding its text, so the list can be constant and still follow a
// change of language.
struct LayoutName {
    std::string_view key;
    const std::string* field;
};

// Searched from the top by key, so the order carries no meaning but each key should appear once. A
// layout without an entry gets an empty name.
constexpr LayoutName layoutNames[] = {
    {"classic", &CLang::TEXT_LAYOUT_CLASSIC},
    {"monument", &CLang::TEXT_LAYOUT_MONUMENT},
    {"pyramids", &CLang::TEXT_LAYOUT_PYRAMIDS},
    {"arena", &CLang::TEXT_LAYOUT_ARENA},
    {"four", &CLang::TEXT_LAYOUT_FOUR},
    {"the_wall", &CLang::TEXT_LAYOUT_THE_WALL},
    {"fortress", &CLang::TEXT_LAYOUT_FORTRESS},
    {"spider", &CLang::TEXT_LAYOUT_SPIDER},
    {"circle", &CLang::TEXT_LAYOUT_CIRCLE},
    {"ship", &CLang::TEXT_LAYOUT_SHIP},
    {"heart", &CLang::TEXT_LAYOUT_HEART},
    {"ruins", &CLang::TEXT_LAYOUT_RUINS},
    {"arrow", &CLang::TEXT_LAYOUT_ARROW},
    {"temple", &CLang::TEXT_LAYOUT_TEMPLE},
    {"west", &CLang::TEXT_LAYOUT_WEST},
    {"hourglass", &CLang::TEXT_LAYOUT_HOURGLASS},
    {"letters", &CLang::TEXT_LAYOUT_LETTERS},
    {"fighter", &CLang::TEXT_LAYOUT_FIGHTER},
    {"artemis_temple", &CLang::TEXT_LAYOUT_ARTEMIS_TEMPLE},
    {"zeus", &CLang::TEXT_LAYOUT_ZEUS},
    {"hanging_gardens", &CLang::TEXT_LAYOUT_HANGING_GARDENS},
    {"lighthouse", &CLang::TEXT_LAYOUT_LIGHTHOUSE},
    {"colossus", &CLang::TEXT_LAYOUT_COLOSSUS},
    {"mausoleum", &CLang::TEXT_LAYOUT_MAUSOLEUM},
    {"great_pyramid", &CLang::TEXT_LAYOUT_GREAT_PYRAMID},
    {"snowflake", &CLang::TEXT_LAYOUT_SNOWFLAKE},
    {"snowman", &CLang::TEXT_LAYOUT_SNOWMAN},
    {"umbrella", &CLang::TEXT_LAYOUT_UMBRELLA},
    {"ice_skate", &CLang::TEXT_LAYOUT_ICE_SKATE},
    {"hot_chocolate", &CLang::TEXT_LAYOUT_HOT_CHOCOLATE},
    {"fir_tree", &CLang::TEXT_LAYOUT_FIR_TREE},
    {"scorpion", &CLang::TEXT_LAYOUT_SCORPION},
    {"tiger", &CLang::TEXT_LAYOUT_TIGER},
    {"dog", &CLang::TEXT_LAYOUT_DOG},
    {"turtle", &CLang::TEXT_LAYOUT_TURTLE},
    {"octopus", &CLang::TEXT_LAYOUT_OCTOPUS},
    {"bird", &CLang::TEXT_LAYOUT_BIRD},
    {"aries", &CLang::TEXT_LAYOUT_ARIES},
    {"taurus", &CLang::TEXT_LAYOUT_TAURUS},
    {"gemini", &CLang::TEXT_LAYOUT_GEMINI},
    {"cancer", &CLang::TEXT_LAYOUT_CANCER},
    {"leo", &CLang::TEXT_LAYOUT_LEO},
    {"virgo", &CLang::TEXT_LAYOUT_VIRGO},
    {"mac", &CLang::TEXT_LAYOUT_MAC},
};

// The match is exact and case counts: "french" gives 2, while "French" gives 0, the index of
// English.
[[gnu::hot]] std::size_t indexOfLanguage(std::string_view name) {
    const auto found = std::ranges::find(CLang::s_aLanguages, name);
    return found == CLang::s_aLanguages.end() ? 0 : static_cast<std::size_t>(found - CLang::s_aLanguages.begin());
}

} // namespace

void CLang::setLanguage(std::string_view szLang) {
    const std::size_t index = indexOfLanguage(szLang);
    // Records the listed name, not the one passed in, so an unknown name is stored as "english"
    // and agrees with the texts filled in below.
    CMain::s_szLang = s_aLanguages[index];
    for (const Row& row : table()) {
        *row.field = row.texts[index];
    }
}

std::size_t CLang::languageIndex() {
    return indexOfLanguage(CMain::s_szLang);
}

std::string CLang::translate(const Translations& texts) {
    return std::string(texts[languageIndex()]);
}

const std::string& CLang::layoutName(std::string_view key) {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string unknown;
    const auto found = std::ranges::find(layoutNames, key, &LayoutName::key);
    // The reference is to the live field, so its text changes with the next setLanguage; copy it
    // to keep the present words.
    return found == std::ranges::end(layoutNames) ? unknown : *found->field;
}
