#pragma once

#include "engine/handle.h"
#include "services/game_state_record.h"

/// The ways in which coins come in and go out. Each one saves. What the stored copies have not yet taken, because the
/// run has not seen the account's copy or the player is signed out, is also kept aside, so that the copy that a late
/// synchronisation brings gets it on top.
namespace wallet {

/// What was earned and bought since the progress was last saved or loaded.
struct Ledger {
    int earned = 0;
    settings::PageFlags bought{};

    void earn(int iCoins);
    /// `loaded` with all of this on top. A page that `loaded` holds already is not paid for again, and one that it
    /// cannot pay for stays shut.
    GameStateRecord onTopOf(GameStateRecord loaded) const;
};

void earn(int iCoins);
/// Pays for a page of layouts and saves. False, with nothing paid, when the page is open or the coins do not reach.
bool buyPage(int page);
/// Plays a rewarded video. A watched one pays even if the screen that asked has gone, and then `cbPaid` runs.
void watchVideo(Action cbPaid);

/// What is kept aside.
const Ledger& unsaved();
/// Forgets it, once the stored copies hold it.
void settle();

} // namespace wallet
