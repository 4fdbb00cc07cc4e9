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

/// The log is new at each launch, and whatever is in its place that is not a file is set aside.
std::filesystem::path logIn(const std::filesystem::path& folder) {
    const std::filesystem::path file = created(folder) / "debug.log";
    std::error_code error;
    const auto kind = std::filesystem::symlink_status(file, error).type();
    if (kind != std::filesystem::file_type::not_found && kind != std::filesystem::file_type::regular &&
        std::filesystem::status(file, error).type() != std::filesystem::file_type::regular)
        std::filesystem::rename(file, file.string() + ".damaged", error);
    return file;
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
    // The claim is held on the folder itself: a file in it could be a link to nowhere, or closed to its owner.
    _file = open(created(*folder).c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (_file >= 0 && flock(_file, LOCK_EX | LOCK_NB) == 0)
        return;
    const int error = errno;
    if (_file >= 0)
        close(std::exchange(_file, -1));
    if (error == EWOULDBLOCK)
        throw AlreadyRunning(fmt::format("the game is already running on {}", folder->string()));
    // Where the stores could be written, a second copy could spoil them.
    std::error_code ignored;
    if (std::filesystem::is_directory(*folder, ignored) && access(folder->c_str(), W_OK | X_OK) == 0)
        throw StartupError(fmt::format("cannot claim {}: {}", folder->string(), std::strerror(error)));
}

FolderLock::~FolderLock() {
    if (_file >= 0)
        close(_file);
}

DataFolder::DataFolder(const std::optional<std::filesystem::path>& folder)
    : log(folder ? logIn(*folder) : std::filesystem::path()),
      preferences(fileIn(folder, "preferences.db"), log, PREFERENCES_MARK),
      account(fileIn(folder, "account.db"), log, ACCOUNT_MARK) {
    if (!folder)
        log.saveFailed("there is no home folder, so progress cannot be saved");
}
