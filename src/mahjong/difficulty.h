#pragma once

#include "core/lang.h"
#include "core/settings.h"

/// What a layout's difficulty is called, and what it is worth.
struct Difficulty {
    const std::string& name;
    int scoreMultiplier;
    int coinsForWin;
};

/// Null for anything but `settings::MODE_EASY`, `MODE_MEDIUM` and `MODE_HARD`.
inline const Difficulty* findDifficulty(int iMode) {
    using namespace settings;
    static constexpr Difficulty DIFFICULTIES[] = {
        {CLang::TEXT_DIFF_0, SCORE_BONUS_LAYOUT_EASY, COINS_FOR_WIN_LAYOUT_EASY},
        {CLang::TEXT_DIFF_1, SCORE_BONUS_LAYOUT_MEDIUM, COINS_FOR_WIN_LAYOUT_MEDIUM},
        {CLang::TEXT_DIFF_2, SCORE_BONUS_LAYOUT_HARD, COINS_FOR_WIN_LAYOUT_HARD}};
    return iMode >= MODE_EASY && iMode <= MODE_HARD ? &DIFFICULTIES[iMode] : nullptr;
}
