/*
 * Detects what blocks a file's path and moves it to the first free name beside it.
 */
#include "platform/aside.h"

#include <sys/stat.h>

#include <fmt/core.h>

bool isStranger(const std::filesystem::path& file) {
    struct stat status {};
    if (lstat(file.c_str(), &status) != 0)
        return false;
    // lstat saw the link itself; stat follows it, so a dead link fails here.
    return stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode);
}

std::string asideName(const std::filesystem::path& file) {
    std::error_code error;
    std::string aside = file.string() + ".damaged";
    // symlink_status also counts dead links as taken names.
    for (int number = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, error)); ++number)
        aside = fmt::format("{}.damaged{}", file.string(), number);
    return aside;
}

std::string setAside(const std::filesystem::path& file) {
    std::string aside = asideName(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    return error ? "" : aside;
}
