#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

/// The texts that the screens show, in one of seven languages at a time. Every field is empty until the first
/// `setLanguage` and is replaced by each later one. A screen copies its texts when it is built, so it does not follow
/// a change of language unless it reads them again.
class CLang {
public:
    /// One text in every language, in the order of `s_aLanguages`.
    using Translations = std::array<std::string_view, 7>;

    /// A text field and what it holds in each language.
    struct Row {
        std::string* field;
        Translations texts;
    };

    static constexpr std::string_view LANGUAGE_0 = "english";
    static constexpr std::string_view LANGUAGE_1 = "italian";
    static constexpr std::string_view LANGUAGE_2 = "french";
    static constexpr std::string_view LANGUAGE_3 = "spanish";
    static constexpr std::string_view LANGUAGE_4 = "portuguese";
    static constexpr std::string_view LANGUAGE_5 = "german";
    static constexpr std::string_view LANGUAGE_6 = "dutch";

    /// In the order in which the options panel steps through them. The first is the fallback.
    static constexpr std::array<std::string_view, 7> s_aLanguages = {LANGUAGE_0, LANGUAGE_1, LANGUAGE_2, LANGUAGE_3,
                                                                     LANGUAGE_4, LANGUAGE_5, LANGUAGE_6};

    CLang() = delete;

    /// Fills every field and records the language in `CMain::s_szLang`. A name that is not exactly one of
    /// `s_aLanguages` selects English.
    static void setLanguage(std::string_view szLang);

    /// The place of `CMain::s_szLang` in `s_aLanguages`; 0 if it is not there.
    [[gnu::hot]] static std::size_t languageIndex();

    /// Picks the current language's entry, for words that have no field here.
    static std::string translate(const Translations& texts);

    /// The field that names a layout key such as "the_wall"; an empty string for an unknown key.
    static const std::string& layoutName(std::string_view key);

    /// One row for each field below.
    static std::span<const Row> table();

    // Title menu, mode menu and options
    static inline std::string TEXT_PLAY;
    static inline std::string TEXT_OPTIONS;
    static inline std::string TEXT_CREDITS;
    static inline std::string TEXT_GAME_MODE;
    static inline std::string TEXT_MEMORY_MODE;
    static inline std::string TEXT_LOADING;

    // Dialogs
    static inline std::string TEXT_YES;
    static inline std::string TEXT_NO;
    static inline std::string TEXT_OOPS;
    static inline std::string TEXT_TITLE_EXIT_FROM_GAME;
    static inline std::string TEXT_MSG_EXIT_FROM_GAME;
    static inline std::string TEXT_ERR_CALL_TITLE;
    static inline std::string TEXT_ERR_CALL_MSG;

    // Shop and promotion
    static inline std::string TEXT_BUY_COINS_AMOUNT; ///< "{0}" stands for the number of coins.
    static inline std::string TEXT_SURE_BUY;
    static inline std::string TEXT_VIDEO;
    static inline std::string TEXT_VIDEO_NOT_READY;
    static inline std::string TEXT_CIAO;
    static inline std::string TEXT_PROMO_ADS_CONFIRM;
    static inline std::string TEXT_MORE_GAMES;
    static inline std::string TEXT_MORE_GAMES_EXPL;

    // Account and sharing
    static inline std::string TEXT_LOGIN;
    static inline std::string TEXT_SOCIAL;
    static inline std::string TEXT_GOOGLE;
    static inline std::string TEXT_FACEBOOK;
    static inline std::string TEXT_ACHIEVEMENTS;
    static inline std::string TEXT_LEADERBOARD;
    static inline std::string TEXT_FACEBOOK_FIRST_LOGIN;
    static inline std::string TEXT_GAMECENTER_NOT_READY;
    static inline std::string FACEBOOK_TEXT_MYHIGHSCORE;
    static inline std::string FACEBOOK_TEXT_THINKYOU;
    static inline std::string FACEBOOK_TEXT_SCORE;
    static inline std::string FACEBOOK_TEXT_COMEPLAY;

    // During a game
    static inline std::string TEXT_SCORE;
    static inline std::string TEXT_TIME;
    static inline std::string TEXT_BONUS;
    static inline std::string TEXT_BONUS_TIME;
    static inline std::string TEXT_AVAILABLE_COUPLES;
    static inline std::string TEXT_HINT;
    static inline std::string TEXT_SHUFFLE;
    static inline std::string TEXT_RESTART;
    static inline std::string TEXT_SKIP;
    static inline std::string TEXT_EXIT;
    static inline std::string TEXT_HELP;
    static inline std::string TEXT_HELP_1;
    static inline std::string TEXT_HELP_2;

    // The end of a game
    static inline std::string TEXT_CONGRATULATIONS;
    static inline std::string TEXT_NO_MORE_TILES;
    static inline std::string TEXT_BONUS_SCORE;
    static inline std::string TEXT_FINAL_SCORE;
    static inline std::string TEXT_COINS_EARNED;
    static inline std::string TEXT_RETRY;

    // Level menu
    static inline std::string TEXT_CHOOSE_LAYOUT;
    static inline std::string TEXT_DIFF_0;
    static inline std::string TEXT_DIFF_1;
    static inline std::string TEXT_DIFF_2;
    static inline std::string TEXT_PACK_BASE1;
    static inline std::string TEXT_PACK_BASE2;
    static inline std::string TEXT_PACK_PACK1;
    static inline std::string TEXT_PACK_WONDER;
    static inline std::string TEXT_PACK_WINTER;
    static inline std::string TEXT_PACK_ANIMALS;
    static inline std::string TEXT_NEWS;

    // Layouts: Base 1
    static inline std::string TEXT_LAYOUT_CLASSIC;
    static inline std::string TEXT_LAYOUT_MONUMENT;
    static inline std::string TEXT_LAYOUT_PYRAMIDS;
    static inline std::string TEXT_LAYOUT_ARENA;
    static inline std::string TEXT_LAYOUT_FOUR;
    static inline std::string TEXT_LAYOUT_THE_WALL;

    // Layouts: Base 2
    static inline std::string TEXT_LAYOUT_FORTRESS;
    static inline std::string TEXT_LAYOUT_SPIDER;
    static inline std::string TEXT_LAYOUT_CIRCLE;
    static inline std::string TEXT_LAYOUT_SHIP;
    static inline std::string TEXT_LAYOUT_HEART;
    static inline std::string TEXT_LAYOUT_RUINS;

    // Layouts: Pack 1
    static inline std::string TEXT_LAYOUT_ARROW;
    static inline std::string TEXT_LAYOUT_TEMPLE;
    static inline std::string TEXT_LAYOUT_WEST;
    static inline std::string TEXT_LAYOUT_HOURGLASS;
    static inline std::string TEXT_LAYOUT_LETTERS;
    static inline std::string TEXT_LAYOUT_FIGHTER;

    // Layouts: Seven Wonders
    static inline std::string TEXT_LAYOUT_ARTEMIS_TEMPLE;
    static inline std::string TEXT_LAYOUT_ZEUS;
    static inline std::string TEXT_LAYOUT_HANGING_GARDENS;
    static inline std::string TEXT_LAYOUT_LIGHTHOUSE;
    static inline std::string TEXT_LAYOUT_COLOSSUS;
    static inline std::string TEXT_LAYOUT_MAUSOLEUM;
    static inline std::string TEXT_LAYOUT_GREAT_PYRAMID;

    // Layouts: Winter
    static inline std::string TEXT_LAYOUT_SNOWFLAKE;
    static inline std::string TEXT_LAYOUT_SNOWMAN;
    static inline std::string TEXT_LAYOUT_UMBRELLA;
    static inline std::string TEXT_LAYOUT_ICE_SKATE;
    static inline std::string TEXT_LAYOUT_HOT_CHOCOLATE;
    static inline std::string TEXT_LAYOUT_FIR_TREE;

    // Layouts: Animals
    static inline std::string TEXT_LAYOUT_SCORPION;
    static inline std::string TEXT_LAYOUT_TIGER;
    static inline std::string TEXT_LAYOUT_DOG;
    static inline std::string TEXT_LAYOUT_TURTLE;
    static inline std::string TEXT_LAYOUT_OCTOPUS;
    static inline std::string TEXT_LAYOUT_BIRD;

    // Layouts: New
    static inline std::string TEXT_LAYOUT_ARIES;
    static inline std::string TEXT_LAYOUT_TAURUS;
    static inline std::string TEXT_LAYOUT_GEMINI;
    static inline std::string TEXT_LAYOUT_CANCER;
    static inline std::string TEXT_LAYOUT_LEO;
    static inline std::string TEXT_LAYOUT_VIRGO;

    // The layout that no page lists
    static inline std::string TEXT_LAYOUT_MAC;
};
