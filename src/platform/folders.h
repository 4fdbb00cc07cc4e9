#pragma once

#include <filesystem>
#include <optional>

#include "platform/file_log.h"
#include "platform/sdl.h"
#include "platform/sqlite_store.h"

/// Beside the program in a build tree, or under the prefix that the program was installed in.
std::filesystem::path resourceFolder();

/// Where this user's game is kept, under the XDG rules. None where the user has no home.
std::optional<std::filesystem::path> userDataFolder();

/// Another copy of the game owns the data folder.
class AlreadyRunning : public StartupError {
public:
    using StartupError::StartupError;
};

/// Makes one running copy of the game the owner of a data folder, and makes the folder if it can. The claim is held on
/// the folder itself and goes with the process however that ends. A folder that cannot be written is not claimed:
/// nobody can spoil it.
class FolderLock {
public:
    /// Throws `AlreadyRunning` having written nothing, and `StartupError` where a folder that can be written cannot be
    /// claimed. Without a folder there is nothing to claim.
    explicit FolderLock(const std::optional<std::filesystem::path>& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int _file = -1;
};

/// Everything that the game writes: the log, the preferences and the on-device account.
struct DataFolder {
    /// Makes the folder if it can. If it cannot, the stores say so and live in memory. Without a folder the game
    /// says once that it cannot save.
    explicit DataFolder(const std::optional<std::filesystem::path>& folder);

    FileLog log;
    SqliteStore preferences;
    SqliteStore account;
};
