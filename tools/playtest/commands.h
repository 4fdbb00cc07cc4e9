#pragma once

#include <span>

#include "playtest/driver.h"

/// A flag or a command that the tool cannot follow. The message says why.
class BadInput : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Throws `BadInput`.
Driver::Options parseFlags(std::span<const std::string_view> flags);

/// Carries out one line of a script, and returns its answer as one line of JSON.
std::string runCommand(Driver& driver, const std::string& line);
