#include "platform/folders.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fmt/core.h>

namespace {

constexpr const char* FOLDER_NAME = "tovaly-mahjong";
/// What each store writes in its header, so that neither takes the other's file or log for its own: "TMpr", "TMac".
constexpr std::uint32_t PREFERENCES_MARK = 0x544d7072, ACCOUNT_MARK = 0x544d6163;

/// Takes over a path that SDL has allocated.
std::filesystem::path adopt(char* path) {
    const Owned<char, SDL_free> owned(path);
    return owned ? std::filesystem::path(owned.get()).parent_path() : std::filesystem::path();
}

/// An environment variable that holds an absolute path. Anything else is ignored, as the XDG rules ask.
std::optional<std::filesystem::path> absolutePath(const char* variable) {
    const char* value = SDL_getenv(variable);
    if (!value || !std::filesystem::path(value).is_absolute())
        return std::nullopt;
    return value;
}

std::filesystem::path created(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

std::filesystem::path fileIn(const std::optional<std::filesystem::path>& folder, const char* name) {
    return folder ? *folder / name : std::filesystem::path();
}

} // namespace

std::filesystem::path resourceFolder() {
    const std::filesystem::path program = adopt(SDL_GetBasePath());
    const std::filesystem::path installed = program.parent_path() / "share" / FOLDER_NAME;
    std::error_code ignored;
    const bool isInstalled = !exists(program / "data", ignored) && exists(installed, ignored);
    return isInstalled ? installed : program / "data";
}

std::optional<std::filesystem::path> userDataFolder() {
    if (const auto data = absolutePath("XDG_DATA_HOME"))
        return *data / FOLDER_NAME;
    if (const auto home = absolutePath("HOME"))
        return *home / ".local/share" / FOLDER_NAME;
    return std::nullopt;
}

FolderLock::FolderLock(const std::optional<std::filesystem::path>& folder) {
    if (!folder)
        return;
    const std::filesystem::path file = created(*folder) / "lock";
    const auto refuse = [&] {
        throw AlreadyRunning(fmt::format("the game is already running on {}", folder->string()));
    };
    // Another launch is moving aside what it found in the lock's place, and is in, or will be.
    _file = openOwnFile(file, O_RDWR | O_CREAT, _setAside, true);
    if (_file < 0 && errno == EWOULDBLOCK)
        refuse();
    // A folder that may only be read, or a lock file that may not be written, still keeps a second copy out where
    // locks need no writing, as on a folder of this machine's.
    if (_file < 0)
        _file = open(folder->c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (_file < 0) {
        _unclaimed = fmt::format("{} cannot be opened: {}", folder->string(), std::strerror(errno));
        return;
    }
    if (flock(_file, LOCK_EX | LOCK_NB) == 0)
        return;
    const int error = errno;
    close(std::exchange(_file, -1));
    if (error == EWOULDBLOCK)
        refuse();
    // No locks here (ENOLCK, EOPNOTSUPP, ENOSYS), or none on what could be opened (EBADF on a network folder that
    // could only be read): nobody could keep a second copy out, so this one plays, as it would have without a claim.
    _unclaimed = fmt::format("{} cannot be locked: {}", folder->string(), std::strerror(error));
}

FolderLock::~FolderLock() {
    if (_file >= 0)
        close(_file);
}

void FolderLock::tell(Log& log) const {
    if (!_setAside.empty())
        log.error(fmt::format("the lock file was not a file and has been set aside as {}", _setAside));
    if (!_unclaimed.empty())
        log.debug(fmt::format("{}, so a second copy of the game is not kept out", _unclaimed));
}

DataFolder::DataFolder(const std::optional<std::filesystem::path>& folder, const FolderLock& lock)
    : log(folder ? created(*folder) / "debug.log" : std::filesystem::path()),
      preferences(fileIn(folder, "preferences.db"), log, PREFERENCES_MARK),
      account(fileIn(folder, "account.db"), log, ACCOUNT_MARK) {
    lock.tell(log);
    if (!folder)
        log.saveFailed("there is no home folder, so progress cannot be saved");
}
