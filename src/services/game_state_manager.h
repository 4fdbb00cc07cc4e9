#pragma once

#include "engine/handle.h"

/// Keeps the player's progress in two places, the device's preference store and the account's saved game. It does
/// nothing at all while the player is signed out.
class gameStateManager {
public:
    gameStateManager() = delete;

    /// Loads the newer copy into `CMain`, with whatever the run has earned and bought meanwhile on top, and brings the
    /// other copy up to date. `cbCompleted` runs once: when that is done, or within a few seconds with the device's
    /// copy on show, while the synchronisation goes on until the account answers or the player signs out.
    static void initData(Action cbCompleted = {});

    /// Saves locally at once, then online; `cbCompleted` runs when that has succeeded. Until a synchronisation has
    /// succeeded it writes neither copy, so that it cannot overwrite progress that this run has not seen: the wallet
    /// keeps aside what has changed meanwhile.
    static void setData(Action cbCompleted = {});

    /// Whether the run has seen the account's copy, or knows that it is empty or older than the device's.
    static bool isSynchronised();

    /// Forgets everything about the run so far.
    static void reset();
};
