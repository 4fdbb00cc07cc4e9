#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The screens on which the on-device account shows what it holds.
namespace account_screens {

struct Total {
    std::string name;
    std::int64_t value;
};

struct Medal {
    std::string name;
    std::string goal;
    bool isEarned;
};

/// Ten to a page, in the order given.
void showLeaderboards(std::vector<Total> totals);
void showAchievements(const std::vector<Medal>& medals);

} // namespace account_screens
