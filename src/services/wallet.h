#pragma once

#include "engine/handle.h"

/// The ways in which coins come in. Each one saves.
namespace wallet {

void earn(int iCoins);

/// Plays a rewarded video. A watched one pays even if the screen that asked has gone, and then `cbPaid` runs.
void watchVideo(Action cbPaid);

} // namespace wallet
