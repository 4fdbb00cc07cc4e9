#pragma once

#include <array>
#include <string_view>

#include "core/build_settings.h"
#include "engine/geometry.h"

/// The values that more than one part of the game shares.
namespace settings {

// Canvas and screen
inline constexpr float PIXELS_TO_UNITS = DESIGN_PIXELS_PER_UNIT;
inline constexpr float CANVAS_WIDTH = 8;
inline constexpr float CANVAS_HEIGHT = 6;
inline constexpr float EXTRA_WIDE_SCREEN_RATIO = 1.8f;
inline constexpr int FRAMERATE = 60;
inline constexpr float FPS_TIME = 16;
inline constexpr float EDGEBOARD_X = 2.4f;
inline constexpr float EDGEBOARD_y = 0.8f;

// Text style. Font paths are keys, which the build maps to open fonts.
inline constexpr std::string_view PRIMARY_FONT = "fonts/walibi-holland-webfont";
inline constexpr std::string_view SECONDARY_FONT = "fonts/arialbd";
inline constexpr std::string_view PRIMARY_COLOR_FONT = "FFD800FF";
inline constexpr std::string_view PRIMARY_STROKE_COLOR_FONT = "002743FF";

// Difficulties
inline constexpr int MODE_EASY = 0;
inline constexpr int MODE_MEDIUM = 1;
inline constexpr int MODE_HARD = 2;

// Application states
inline constexpr int STATE_LOADING = 0;
inline constexpr int STATE_HELP = 1;
inline constexpr int STATE_MENU = 1;
inline constexpr int STATE_MENUMODE = 2;
inline constexpr int STATE_MENULEVEL = 3;
inline constexpr int STATE_GAME = 4;

// Widget events
inline constexpr int ON_MOUSE_DOWN = 0;
inline constexpr int ON_MOUSE_UP = 1;
inline constexpr int ON_MOUSE_OVER = 2;
inline constexpr int ON_MOUSE_OUT = 3;
inline constexpr int ON_DRAG_START = 4;
inline constexpr int ON_DRAG_END = 5;

// Scoring and coins
inline constexpr int START_COINS = 0;
inline constexpr float BONUS_TIME = 12; ///< Seconds.
inline constexpr int HINT_PENALTY = 10;
inline constexpr int SCORE_BONUS_LAYOUT_EASY = 1;
inline constexpr int SCORE_BONUS_LAYOUT_MEDIUM = 2;
inline constexpr int SCORE_BONUS_LAYOUT_HARD = 3;
inline constexpr int COINS_FOR_WIN_LAYOUT_EASY = 10;
inline constexpr int COINS_FOR_WIN_LAYOUT_MEDIUM = 30;
inline constexpr int COINS_FOR_WIN_LAYOUT_HARD = 50;
inline constexpr int VIDEO_COINS_EARNED = 5;

// The pages that can be locked: Base 1, Base 2, Pack 1, Seven Wonders, Winter
using PageFlags = std::array<bool, 5>;
inline constexpr PageFlags PAGES_OPEN_AT_LAUNCH{true, false, false, false, false};
/// `CMain::s_aEnabledLayoutPack` is this very array, so unlocking a page changes it.
inline PageFlags START_LAYOUT_PACK_ENABLED = PAGES_OPEN_AT_LAUNCH;
inline constexpr std::array<int, 5> LAYOUT_PACK_COST{0, 1000, 1000, 1000, 1000};

inline constexpr std::string_view GAME_NAME = "tovaly_mahjong";
inline constexpr bool GATHER_INFO_ACTIVE = true;

// Advertising accounts. The values are made up; a real network hands out its own.
inline constexpr std::string_view ADMOB_APP_ID = "tovaly-pub-0000000000000001~0000000000";
inline constexpr std::string_view ADMOB_TEST_DEVICE_ID = "0123456789ABCDEF0123456789ABCDEF";
inline constexpr std::string_view ADMOB_RATING = "G";
inline constexpr std::string_view ADMOB_BANNER_ID = "tovaly-pub-0000000000000001/0000000001";
inline constexpr std::string_view ADMOB_INTERSTITIAL_ID = "tovaly-pub-0000000000000001/0000000002";
inline constexpr std::string_view ADMOB_REWARDED_ID = "tovaly-pub-0000000000000001/0000000003";
inline constexpr std::string_view REWARDNET_GAME_ID = "1000001";
inline constexpr std::string_view REWARDNET_VIDEO_ID = "rewardedVideo";
inline constexpr std::string_view FACEBOOKADS_BANNER_ID = "tovaly-banner";
inline constexpr std::string_view FACEBOOKADS_INTERSTITIAL_ID = "tovaly-interstitial";
inline constexpr std::string_view ADCOLONY_APP_ID = "tovaly-app";
inline constexpr std::string_view ADCOLONY_ZONE_ID = "tovaly-zone";

// Game-services identifiers. Totals and achievements are stored under them, so they must never change.
inline constexpr std::string_view GAME_SERVICES_ID_PREFIX = "TovalyMahjong001";
inline constexpr std::string_view LEADERBOARD_ID_BEGINNER = "TovalyMahjong001LB";
inline constexpr std::string_view LEADERBOARD_ID_INTERMEDIATE = "TovalyMahjong001LI";
inline constexpr std::string_view LEADERBOARD_ID_ADVANCED = "TovalyMahjong001LA";
inline constexpr std::string_view LEADERBOARD_ID_MEMORY = "TovalyMahjong001LM";
inline constexpr std::string_view ACHIEVEMENTS_ID_WELCOME = "TovalyMahjong001AW";
inline constexpr std::string_view ACHIEVEMENTS_ID_BEGINNER = "TovalyMahjong001AB";
inline constexpr std::string_view ACHIEVEMENTS_ID_INTERMEDIATE = "TovalyMahjong001AI";
inline constexpr std::string_view ACHIEVEMENTS_ID_ADVANCED = "TovalyMahjong001AA";
inline constexpr std::string_view ACHIEVEMENTS_ID_MASTER = "TovalyMahjong001AM";
inline constexpr std::string_view ACHIEVEMENTS_ID_FAST = "TovalyMahjong001AF";

} // namespace settings
