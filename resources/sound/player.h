#pragma once

#include "hall.h"
#include "instruments.h"
#include "notation.h"

namespace sound {

/// A musician in a hall, who turns written notes into plucks. No two plucks have quite the same force or timing.
class Player {
public:
    struct Style {
        Signal (*instrument)(const Pluck&);
        double cellSeconds;
        double pan = 0;
        double gain = 1;
        double ringOn = 1.6; ///< Seconds that a string is left to sound beyond its written length.
    };

    Player(Hall& hall, const Style& style, unsigned seed) : m_hall(hall), m_style(style), m_dice(seed) {}

    /// Plays a line of notation from `start` seconds on. Grace notes and sweeps come before their beat, so they need
    /// up to half a second of room there.
    void play(std::string_view line, double start, double force);

private:
    struct Stroke {
        int string;
        double start;
        double force;
        double seconds;
    };

    void perform(const Stroke& stroke, Ornament ornament);
    void sweepUpTo(const Stroke& stroke);
    void tremolo(const Stroke& stroke);
    void pluck(const Stroke& stroke, const Bend& bend = {});

    Hall& m_hall;
    Style m_style;
    Dice m_dice;
};

} // namespace sound
