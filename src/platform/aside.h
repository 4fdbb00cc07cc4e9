#pragma once

#include <filesystem>
#include <string>

// What the game finds in the place of one of its files and cannot use is renamed beside it, never deleted.

/// Something is there that is not a regular file, or a link to one: a folder, a FIFO, a socket, a device, or a link
/// that leads nowhere. Opening some of these waits for ever.
bool isStranger(const std::filesystem::path& file);

/// A free name beside the file for what is set aside: `NAME.damaged`, then `NAME.damaged2` and on.
std::string asideName(const std::filesystem::path& file);

/// Renames the file to a free name beside it, and returns that name; empty where it could not be renamed.
std::string setAside(const std::filesystem::path& file);
