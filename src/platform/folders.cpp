#include "platform/folders.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fmt/core.h>

namespace {

constexpr const char* FOLDER_NAME = "tovaly-mahjong";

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
    _file = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_file < 0)
        _file = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (_file >= 0 && flock(_file, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(std::exchange(_file, -1));
        throw AlreadyRunning(fmt::format("the game is already running on {}", folder->string()));
    }
}

FolderLock::~FolderLock() {
    if (_file >= 0)
        close(_file);
}

DataFolder::DataFolder(const std::optional<std::filesystem::path>& folder)
    : log(folder ? created(*folder) / "debug.log" : std::filesystem::path()),
      preferences(fileIn(folder, "preferences.db"), log), account(fileIn(folder, "account.db"), log) {
    if (!folder)
        log.error("there is no home folder, so progress cannot be saved");
}
