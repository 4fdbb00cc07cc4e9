// The game's six sounds. All are played at full volume, so their balance is set here: the music sits a little under
// the effects, so that it is heard between them and they are heard over it, and an effect leaves room for another on
// top of it. All share one scale, so any may sound with any other.
#pragma once

#include "audio.h"

namespace sound {

/// Eighty seconds for two zithers and a bass, in stereo, whose end runs into its start.
Clip soundtrack();

Clip pressButton();

/// A tile is selected.
Clip rolloverTile();

/// A pair leaves the board.
Clip matching();

/// Ends every game, won or lost, so it closes on a bare fifth: neither major nor minor.
Clip gameOver();

Clip win();

} // namespace sound
