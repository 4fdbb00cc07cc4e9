// Everything that makes a sound. Each instrument is a set of modes, the sine waves at which the real object would
// ring, each dying away at its own rate. Pitches are note numbers: 69 is the A of 440 Hz, and 1 is a semitone.
#pragma once

#include "audio.h"

namespace sound {

/// What the left hand does to a string after the pluck, by pressing it behind the bridge.
struct Bend {
    double slide = 0;   ///< Semitones below the pitch at which the note starts.
    double lift = 0;    ///< Semitones by which it rises for a moment and falls back.
    double vibrato = 0; ///< Semitones of shake.
};

struct Pluck {
    double pitch = 0;
    double force = 1;   ///< 0 to 1; a harder pluck is louder and brighter.
    double seconds = 4; ///< Until the hand has stilled the string.
    Bend bend = {};
};

Signal zither(const Pluck& pluck);

/// A string touched at its middle: a pure, glassy tone.
Signal harmonic(const Pluck& pluck);

/// A thick string plucked with the flesh of the thumb.
Signal bass(const Pluck& pluck);

Signal chime(double pitch, double seconds);
Signal gong(double pitch, double seconds);
Signal woodBlock(double pitch);

/// One tile knocking on another.
Signal tileClick(double pitch);

} // namespace sound
