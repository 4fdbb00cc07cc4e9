#pragma once

#include "engine/handle.h"

/// Keeps the player's progress in two places, the device's preference store and the account's saved game. It does
/// nothing at all while the player is signed out.
class gameStateManager {
public:
    gameStateManager() = delete;

    /// Loads the newer copy into `CMain`, and brings the other one up to date. Whatever fails, `cbCompleted` runs
    /// once, within a few seconds. A new request takes the place of one that is still waiting.
    static void initData(Action cbCompleted = {});

    /// Saves locally at once, then online; `cbCompleted` runs when that has succeeded. Until a synchronisation has
    /// succeeded it saves nothing, so that it cannot overwrite progress that this run has not seen.
    static void setData(Action cbCompleted = {});

    static bool isSynchronised();

    /// Forgets everything about the run so far.
    static void reset();
};
