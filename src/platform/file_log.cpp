#include "platform/file_log.h"

#include <cerrno>
#include <iostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/core.h>

#include "platform/aside.h"

int openOwnFile(const std::filesystem::path& file, int flags, std::string& setAside) {
    // A link fails with ELOOP, a FIFO or socket without a reader with ENXIO, a folder with EISDIR; a FIFO that has a
    // reader opens, and is found out by its kind.
    for (int tries = 0; tries < 3; ++tries) {
        const int opened = open(file.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        struct stat status {};
        if (opened >= 0 && fstat(opened, &status) == 0 && S_ISREG(status.st_mode))
            return opened;
        if (opened >= 0)
            close(opened);
        else if (errno != ELOOP && errno != ENXIO && errno != EISDIR)
            return -1;
        // Only what is still no file is moved: a file that another launch has just made in its place is that
        // launch's, and is opened at the next try.
        if (lstat(file.c_str(), &status) != 0 || S_ISREG(status.st_mode))
            continue;
        const std::string aside = asideName(file);
        if (rename(file.c_str(), aside.c_str()) == 0)
            setAside = aside;
        else if (errno != ENOENT)
            return -1;
    }
    errno = ELOOP;
    return -1;
}

FileLog::FileLog(const std::filesystem::path& file) {
    if (file.empty())
        return;
    std::string aside;
    _file = openOwnFile(file, O_WRONLY | O_CREAT | O_TRUNC, aside);
    if (!aside.empty())
        error(fmt::format("{} was not a file and has been set aside as {}", file.string(), aside));
}

FileLog::~FileLog() {
    if (_file >= 0)
        close(_file);
}

void FileLog::debug(std::string_view line) {
    if (_file < 0)
        return;
    std::string text(line);
    text += '\n';
    for (std::string_view rest = text; !rest.empty();) {
        const ssize_t written = write(_file, rest.data(), rest.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
}

void FileLog::error(std::string_view line) {
    debug(line);
    if (_errors.emplace(line).second)
        std::cerr << "tovaly-mahjong: " << line << '\n';
}
