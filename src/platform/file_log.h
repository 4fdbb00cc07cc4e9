#pragma once

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/devices.h"

/// The debug log, new at each launch. Errors go to the terminal as well, each one once.
class FileLog : public Log {
public:
    explicit FileLog(const std::filesystem::path& file) : _file(file) {}

    void debug(std::string_view line) override;
    void error(std::string_view line) override;

    const std::set<std::string, std::less<>>& errors() const { return _errors; }

private:
    std::ofstream _file;
    std::set<std::string, std::less<>> _errors;
};
