#pragma once

#include <cstdint>
#include <string>

#include "engine/component.h"

/// Adds every ended game's score to the player's running totals: one for each difficulty, one for each listed layout
/// and one for the memory game. While the player is signed out nothing is reported.
class CLeaderboardManager : public Component {
public:
    static inline Handle<CLeaderboardManager> s_oLeaderboardManager;

    /// The identifier of a layout's board; empty for a layout that has none.
    static std::string boardOfLayout(std::string_view szLayout);

    /// For the mahjong game that `CMain` names.
    void sendScore(std::int64_t iScore);
    void sendMemoryScore(std::int64_t iScore);

private:
    void onStart() override { s_oLeaderboardManager = this; }

    static void _sendToDifficulty(std::int64_t iScore);
    static void _sendToSpecific(std::int64_t iScore);
    static void _sendToChart(std::int64_t iScore, const std::string& szChartName);
};
