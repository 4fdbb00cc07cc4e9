#pragma once

#include "audio.h"

namespace sound {

/// A room to play in. Sounds are placed on its stage, from left to right, and heard together with their echoes.
class Hall {
public:
    /// `start` is in seconds; `pan` runs from -1, the left, to 1.
    void place(const Signal& signal, double start, double pan = 0, double gain = 1);

    /// Runs on until the last echo has died.
    Clip stereo() const;

    /// Fades away to end at `seconds`.
    Signal mono(double seconds) const;

private:
    Signal m_left;
    Signal m_right;
};

} // namespace sound
