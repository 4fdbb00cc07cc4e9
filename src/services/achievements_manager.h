#pragma once

#include <optional>
#include <string_view>

#include "engine/component.h"

/// Grants the six achievements, while the player is signed in.
class CAchievementsManager : public Component {
public:
    static inline Handle<CAchievementsManager> s_oAchievementsManager;

    /// Tests the condition of one achievement and reports it if that holds. The fast win needs the game's seconds.
    void checkAchievements(std::string_view szID, std::optional<float> iGameTime = {});
    void showAchievements();

private:
    void onStart() override { s_oAchievementsManager = this; }

    static void _checkMasterAchievement();
};
