#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/object.h"
#include "platform/sdl.h"

/// The sprites of the resource folder. Each is stored at a few zoom levels, and none is read until it is drawn.
class Pictures {
public:
    /// Reads the index, and throws `StartupError` without one.
    Pictures(std::filesystem::path resources, Log& log);

    const Sprite* find(std::string_view path) const;

    /// The picture for an area of `size` pixels: exactly that large where filtering pays, else as it is stored.
    Surface paint(const Sprite& sprite, Material material, glm::ivec2 size) const;

private:
    struct Entry : Sprite {
        std::string extension;
        std::vector<int> levels; ///< Percent of the design size, ascending.
    };

    std::filesystem::path _resources;
    Log& _log;
    std::map<std::string, Entry, std::less<>> _entries;
};
