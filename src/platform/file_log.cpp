#include "platform/file_log.h"

#include <cerrno>
#include <iostream>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/core.h>

#include "platform/aside.h"

namespace {

/// Holds the folder of `file` locked while what stands there is moved aside, so that launches that find no file at
/// once take turns: between one's look and its move, no other can move the thing and make a file that the first then
/// moves in its stead. Where folders keep no locks, there is nothing to take turns by, and the move goes on unheld.
class FolderTurn {
public:
    explicit FolderTurn(const std::filesystem::path& file)
        : _folder(open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (_folder >= 0 && flock(_folder, LOCK_EX | LOCK_NB) != 0)
            _isTaken = errno == EWOULDBLOCK;
    }
    ~FolderTurn() {
        if (_folder >= 0)
            close(_folder);
    }
    FolderTurn(const FolderTurn&) = delete;
    FolderTurn& operator=(const FolderTurn&) = delete;

    /// Another holds the folder.
    bool isTaken() const { return _isTaken; }

private:
    int _folder;
    bool _isTaken = false;
};

} // namespace

int openOwnFile(const std::filesystem::path& file, int flags, std::string& setAside, bool inTurn) {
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
        std::optional<FolderTurn> turn;
        if (inTurn && turn.emplace(file).isTaken()) {
            errno = EWOULDBLOCK;
            return -1;
        }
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
