#include "platform/file_log.h"

#include <iostream>

void FileLog::debug(std::string_view line) {
    _file << line << '\n' << std::flush;
}

void FileLog::error(std::string_view line) {
    debug(line);
    if (_errors.emplace(line).second)
        std::cerr << "tovaly-mahjong: " << line << '\n';
}
