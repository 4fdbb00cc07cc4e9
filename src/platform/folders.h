#pragma once

#include <filesystem>
#include <optional>
#include <string>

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

/// Makes one running copy of the game the owner of a data folder, and makes the folder if it can. The claim is a lock
/// on the file "lock" in the folder, open for writing as locks on network folders need, and goes with the process
/// however that ends. In a folder where no such file can be had, the claim is held on the folder itself. Where the
/// folder's file system keeps no locks, the game plays unclaimed and says so in the log.
class FolderLock {
public:
    /// Throws `AlreadyRunning` having written nothing where another copy holds the claim, and only there. Without a
    /// folder there is nothing to claim.
    explicit FolderLock(const std::optional<std::filesystem::path>& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// Writes what the claim found to the log, which is made after it.
    void tell(Log& log) const;

private:
    int _file = -1;
    std::string _setAside;  ///< Where a stranger in the place of the lock file went, or empty.
    std::string _unclaimed; ///< Why the game plays unclaimed, or empty.
};

/// Everything that the game writes: the log, the preferences and the on-device account.
struct DataFolder {
    /// Makes the folder if it can. If it cannot, the stores say so and live in memory. Without a folder the game
    /// says once that it cannot save. What `lock` found is written to the log.
    DataFolder(const std::optional<std::filesystem::path>& folder, const FolderLock& lock);

    FileLog log;
    SqliteStore preferences;
    SqliteStore account;
};
