#pragma once

#include "engine/handle.h"
#include "services/game_state_record.h"

/// The ways in which coins come in and go out. Each one saves. What the stored copies have not yet taken, because the
/// run has not seen the account's copy or the player is signed out, is also kept aside, so that the copy that a late
/// synchronisation brings gets it on top. While the player is signed in, what is kept aside is also kept on the
/// device, beside its copy of the progress but apart from it, so that it outlives the run and never makes the device's
/// copy look newer than the account's. Taking it up into the copies and forgetting it land on the device together.
namespace wallet {

/// What was earned and bought since the progress was last saved or loaded.
struct Ledger {
    int earned = 0;
    settings::PageFlags bought{};

    void earn(int iCoins);
    /// `loaded` with all of this on top. A page that `loaded` holds already is not paid for again, and one that it
    /// cannot pay for stays shut.
    GameStateRecord onTopOf(GameStateRecord loaded) const;

    bool operator==(const Ledger&) const = default;
};

void earn(int iCoins);
/// Pays for a page of layouts and saves. False, with nothing paid, when the page is open or the coins do not reach.
bool buyPage(int page);
/// Plays a rewarded video. A watched one pays even if the screen that asked has gone, and then `cbPaid` runs.
void watchVideo(Action cbPaid);

/// What is kept aside.
const Ledger& unsaved();
/// The progress as shown: `progress` with what an earlier run kept on the device on top, where this run cannot make
/// the device forget it. The copies never take that part, which waits on the device for a run that can.
GameStateRecord withWaiting(const GameStateRecord& progress);
/// What the copies take of the progress `shown`: all of it but what waits on the device.
GameStateRecord withoutWaiting(GameStateRecord shown);
/// Forgets it, once the stored copies hold it.
void settle();
/// Takes up what an earlier run kept aside on this device, at launch.
void reopen();

} // namespace wallet
