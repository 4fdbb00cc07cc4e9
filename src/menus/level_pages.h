#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

/// One page of the level menu.
struct LevelPage {
    struct Entry {
        std::string_view layout;
        int difficulty;
        bool isNew = false;
    };

    const char* objectName;
    const std::string& title;
    std::optional<int> flag; ///< Its place in `CMain::s_aEnabledLayoutPack`; without one it is always open.
    std::vector<Entry> entries;
    int comingSoon = 0; ///< Further buttons that hold no layout yet.
};

/// The seven pages, in the order in which they are turned.
std::span<const LevelPage> levelPages();
