/*
 * Grants achievements by reporting full progress to the game services, and does nothing while the
 * player is signed out. Simple conditions are tested on the spot, but the master achievement
 * depends on the others, so its check waits for the loaded list.
 */
#include "services/achievements_manager.h"

#include <algorithm>

#include "core/main.h"
#include "services/login_manager.h"

namespace {

constexpr float FAST_WIN_SECONDS = 600;

/// In the order of the difficulties.
constexpr std::array WINS{settings::ACHIEVEMENTS_ID_BEGINNER, settings::ACHIEVEMENTS_ID_INTERMEDIATE,
                          settings::ACHIEVEMENTS_ID_ADVANCED};

void grant(std::string_view szID) {
    gameServices().reportProgress(szID, 100.0, {});
}

} // namespace

void CAchievementsManager::checkAchievements(std::string_view szID, std::optional<float> iGameTime) {
    if (!gameServices().isSignedIn())
        return;
    // Returns early because the answer comes in a later frame, through a callback.
    if (szID == settings::ACHIEVEMENTS_ID_MASTER)
        return _checkMasterAchievement();

    // A win counts only for the difficulty being played: index 1 accepts the intermediate id
    // alone, and an index beyond the array accepts none.
    const auto difficulty = static_cast<std::size_t>(CMain::s_iDifficultyMode);
    const bool isThisWin = difficulty < WINS.size() && szID == WINS[difficulty];
    // A missing time never counts as fast, and the limit is exclusive: 599.9 seconds passes, 600
    // does not.
    const bool isFastWin = szID == settings::ACHIEVEMENTS_ID_FAST && iGameTime && *iGameTime < FAST_WIN_SECONDS;
    if (szID == settings::ACHIEVEMENTS_ID_WELCOME || isThisWin || isFastWin)
        grant(szID);
}

void CAchievementsManager::showAchievements() {
    gameServices().showAchievements();
}

void CAchievementsManager::_checkMasterAchievement() {
    gameServices().loadAchievements([](const std::vector<GameServicesSdk::Achievement>& achievements) {
        const auto isCompleted = [&](std::string_view id) {
            return std::ranges::any_of(achievements,
                                       [id](const auto& entry) { return entry.id == id && entry.completed; });
        };
        // A failed load gives an empty list, in which no win is found, so nothing is granted.
        if (std::ranges::all_of(WINS, isCompleted))
            grant(settings::ACHIEVEMENTS_ID_MASTER);
    });
}
