#include "platform/folders.h"

#include "platform/sdl.h"

namespace {

constexpr const char* FOLDER_NAME = "tovaly-mahjong";

/// Takes over a path that SDL has allocated.
std::filesystem::path adopt(char* path) {
    const Owned<char, SDL_free> owned(path);
    return owned ? std::filesystem::path(owned.get()).parent_path() : std::filesystem::path();
}

const std::filesystem::path& created(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

} // namespace

std::filesystem::path resourceFolder() {
    const std::filesystem::path program = adopt(SDL_GetBasePath());
    const std::filesystem::path installed = program.parent_path() / "share" / FOLDER_NAME;
    std::error_code ignored;
    const bool isInstalled = !exists(program / "data", ignored) && exists(installed, ignored);
    return isInstalled ? installed : program / "data";
}

std::filesystem::path userDataFolder() {
    if (auto folder = adopt(SDL_GetPrefPath("", FOLDER_NAME)); !folder.empty())
        return folder;
    // SDL names no folder that it could not make, but the user should hear which one it is.
    if (const char* data = SDL_getenv("XDG_DATA_HOME"))
        return std::filesystem::path(data) / FOLDER_NAME;
    const char* home = SDL_getenv("HOME");
    return std::filesystem::path(home ? home : "/nonexistent") / ".local/share" / FOLDER_NAME;
}

DataFolder::DataFolder(const std::filesystem::path& folder)
    : log(created(folder) / "debug.log"), preferences(folder / "preferences.db", log),
      account(folder / "account.db", log) {}
