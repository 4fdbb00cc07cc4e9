/*
 * Lists the pairs that can be played on the current board, for tiles and cards alike. One template
 * walks the pieces, and each public function supplies the type and the test.
 */
#include "playtest/moves.h"

#include "engine/world.h"
#include "mahjong/tile.h"
#include "memory/card.h"

namespace moves {
namespace {

template <class Piece, class Predicate>
std::vector<Pair> pairsOnBoard(Predicate arePair) {
    // Without a board the list is simply empty.
    const Object* board = world().root().find("Game/BoardContainer/Board");
    const std::vector<Piece*> pieces = board ? board->getInChildren<Piece>() : std::vector<Piece*>();
    std::vector<Pair> pairs;
    // Three equal pieces A, B and C give AB, AC and BC, so playing one pair can spoil others in
    // the list.
    for (auto first = pieces.begin(); first != pieces.end(); ++first)
        for (auto second = first + 1; second != pieces.end(); ++second)
            if (arePair(**first, **second))
                pairs.emplace_back(&(*first)->object(), &(*second)->object());
    return pairs;
}

} // namespace

std::vector<Pair> freeTilePairs() {
    return pairsOnBoard<CTile>([](const CTile& a, const CTile& b) {
        return a.isSelectable() && b.isSelectable() && a.getValue() == b.getValue();
    });
}

std::vector<Pair> equalCardPairs() {
    return pairsOnBoard<Memory::CCard>([](const Memory::CCard& a, const Memory::CCard& b) {
        return a.isFolded() && b.isFolded() && a.getType() == b.getType();
    });
}

} // namespace moves
