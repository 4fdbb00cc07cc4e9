#pragma once

#include <filesystem>

#include "platform/file_log.h"
#include "platform/sqlite_store.h"

/// Beside the program in a build tree, or under the prefix that the program was installed in.
std::filesystem::path resourceFolder();

/// Where this user's game is kept.
std::filesystem::path userDataFolder();

/// Everything that the game writes: the log, the preferences and the on-device account.
struct DataFolder {
    /// Makes the folder if it can. If it cannot, the stores say so and live in memory.
    explicit DataFolder(const std::filesystem::path& folder);

    FileLog log;
    SqliteStore preferences;
    SqliteStore account;
};
