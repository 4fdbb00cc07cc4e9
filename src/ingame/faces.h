#pragma once

#include <string>
#include <vector>

#include "engine/world.h"

/// The 42 faces of a mahjong set, which both games deal.
namespace faces {

/// "circle1" to "circle9", then the bamboos, characters, winds, dragons, flowers and seasons.
inline std::vector<std::string> all() {
    constexpr std::pair<std::string_view, int> SUITS[] = {{"circle", 9}, {"bamboo", 9}, {"characters", 9}, {"wind", 4},
                                                          {"dragon", 3}, {"flower", 4}, {"season", 4}};
    std::vector<std::string> names;
    for (const auto& [suit, count] : SUITS)
        for (int rank = 1; rank <= count; ++rank)
            names.push_back(fmt::format("{}{}", suit, rank));
    return names;
}

/// Two faces match when this is the same for both: any season matches any season, and any flower any flower.
inline std::string matchValue(const std::string& face) {
    for (const char* family : {"season", "flower"})
        if (face.find(family) != std::string::npos)
            return family;
    return face;
}

/// The picture of a face, or of the "back".
inline const Sprite* sprite(std::string_view face) {
    return world().loadSprite(fmt::format("sprites/tiles/{}", face));
}

} // namespace faces
