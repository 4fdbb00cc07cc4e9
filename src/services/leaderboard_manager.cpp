/*
 * Turns the score of a finished game into growing totals on the game service's boards. A mahjong
 * score goes to the board of the current difficulty and to that of the chosen layout, a memory
 * score to a board of its own. They all end in `_sendToChart`, which loads an entry, adds the
 * score and reports the sum from within the load's callback.
 */
#include "services/leaderboard_manager.h"

#include <algorithm>
#include <limits>

#include "core/main.h"
#include "engine/world.h"
#include "layouts/layoutname.h"
#include "services/log_words.h"
#include "services/login_manager.h"

std::string CLeaderboardManager::boardOfLayout(std::string_view szLayout) {
    // Totals are stored under these identifiers, which is why a new layout goes at the end of the list.
    const auto listed = std::ranges::find(layoutname::ALL, szLayout);
    if (listed == layoutname::ALL.end())
        return "";
    // The position in the list becomes at least two digits: the first layout gives the prefix and
    // 00, the twelfth the prefix and 11.
    return fmt::format("{}{:02}", settings::GAME_SERVICES_ID_PREFIX, listed - layoutname::ALL.begin());
}

void CLeaderboardManager::sendScore(std::int64_t iScore) {
    _sendToDifficulty(iScore);
    _sendToSpecific(iScore);
}

void CLeaderboardManager::sendMemoryScore(std::int64_t iScore) {
    debugLog("MEMORYSCORE:{}", iScore);
    _sendToChart(iScore, std::string(settings::LEADERBOARD_ID_MEMORY));
}

void CLeaderboardManager::_sendToDifficulty(std::int64_t iScore) {
    constexpr std::array BOARDS{settings::LEADERBOARD_ID_BEGINNER, settings::LEADERBOARD_ID_INTERMEDIATE,
                                settings::LEADERBOARD_ID_ADVANCED};
    // A negative mode turns into a huge `std::size_t`, so one comparison turns away both ends of
    // the range.
    if (const auto difficulty = static_cast<std::size_t>(CMain::s_iDifficultyMode); difficulty < BOARDS.size())
        _sendToChart(iScore, std::string(BOARDS[difficulty]));
}

void CLeaderboardManager::_sendToSpecific(std::int64_t iScore) {
    const std::string board = boardOfLayout(CMain::s_szLayoutSelected);
    if (board.empty())
        return;
    debugLog("SPECIFIC:{}", board);
    _sendToChart(iScore, board);
}

void CLeaderboardManager::_sendToChart(std::int64_t iScore, const std::string& szChartName) {
    debugLog("DEBUG SCORE TO POPULATE");
    debugLog("CREATE LEADERBOARD:{}", szChartName);
    // Name and score are captured by value, because the callback may run after this call has
    // returned.
    gameServices().loadScore(szChartName, [=, player = gameServices().userId()](
                                              const std::optional<GameServicesSdk::Score>& entry) {
        debugLog("LEADERRESULT:{}", trueOrFalse(entry.has_value()));
        if (!entry || entry->userId != player)
            return;
        // Stops at the largest value instead of overflowing: with a score of 500, an entry 200
        // below the maximum is first lowered to 500 below it. The score must not be negative, or
        // the subtraction itself would overflow.
        const std::int64_t total = std::min(entry->value, std::numeric_limits<std::int64_t>::max() - iScore) + iScore;
        debugLog("iPrevScore:{}\n_iScore:{}\niScoreToUpdate:{}", entry->value, iScore, total);
        gameServices().reportScore(total, szChartName,
                                   [](bool success) { debugLog("_iScoreSUCCESS:{}", trueOrFalse(success)); });
    });
}
