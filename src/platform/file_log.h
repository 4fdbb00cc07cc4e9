#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "engine/devices.h"

/// Opens a file of the game's own with `flags` (an access mode, and O_CREAT or O_TRUNC as needed), never through a
/// link and never waiting on a FIFO. Whatever stands in its place that is not a file is set aside first, and its new
/// name kept in `setAside`. -1, with errno set, where no file can be had. `inTurn` moves nothing while another launch
/// holds the file's folder (to move what it found there, or to play on it), and fails with EWOULDBLOCK instead.
int openOwnFile(const std::filesystem::path& file, int flags, std::string& setAside, bool inTurn = false);

/// The debug log, new at each launch. Errors go to the terminal as well, each one once, and there alone where the log
/// cannot be written.
class FileLog : public Log {
public:
    explicit FileLog(const std::filesystem::path& file);
    ~FileLog() override;
    FileLog(const FileLog&) = delete;
    FileLog& operator=(const FileLog&) = delete;

    void debug(std::string_view line) override;
    void error(std::string_view line) override;

    const std::set<std::string, std::less<>>& errors() const { return _errors; }

private:
    int _file = -1;
    std::set<std::string, std::less<>> _errors;
};
