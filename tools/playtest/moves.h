#pragma once

#include "engine/object.h"

/// What a scripted player needs to know to play either game.
namespace moves {

using Pair = std::pair<const Object*, const Object*>;

/// Every two free tiles that match, in the order of their indices.
std::vector<Pair> freeTilePairs();

/// The face-down cards, two equal ones at a time: a perfect memory.
std::vector<Pair> equalCardPairs();

} // namespace moves
