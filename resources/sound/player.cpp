/*
 * Plays notation by turning each note into timed strokes and placing their sound in a shared hall.
 * play fixes a note's time, force and length, perform spells out its ornament, and pluck hands a
 * single stroke to the style's instrument. play and tremolo draw from the same dice, so an added
 * or removed draw changes what later notes get.
 */
#include "player.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace sound {

void Player::play(std::string_view line, double start, double force) {
    for (const Note& note : readNotes(line)) {
        const bool onBeat = note.cell % 2 == 0;
        const double lateness = note.cell == 0 ? 0 : m_dice.between(0, 0.018);
        perform({.string = note.string,
                 .start = start + note.cell * m_style.cellSeconds + lateness,
                 .force = force * (onBeat ? 1 : 0.82) * m_dice.between(0.9, 1),
                 .seconds = note.length * m_style.cellSeconds + m_style.ringOn},
                note.ornament);
    }
}

void Player::perform(const Stroke& stroke, Ornament ornament) {
    const auto [string, start, force, seconds] = stroke;
    switch (ornament) {
    case Ornament::None:
        pluck(stroke);
        break;
    case Ornament::Slide:
        // The slide spans the step from the string below, which is uneven: 3 semitones for degree
        // 5 (69 - 66), but 2 for degree 2 (64 - 62).
        pluck(stroke, {.slide = pitchOf(string) - pitchOf(string - 1), .vibrato = 0.12});
        break;
    case Ornament::Lift:
        pluck(stroke, {.lift = pitchOf(string + 1) - pitchOf(string)});
        break;
    case Ornament::Vibrato:
        pluck(stroke, {.vibrato = 0.25});
        break;
    case Ornament::Tremolo:
        tremolo(stroke);
        break;
    case Ornament::Grace:
        pluck({string + 1, start - 0.085, 0.6 * force, 0.3});
        pluck(stroke, {.vibrato = 0.12});
        break;
    case Ornament::Sweep:
        sweepUpTo(stroke);
        pluck(stroke, {.vibrato = 0.18});
        break;
    case Ornament::Octave:
        pluck({string - stringsPerOctave, start, 0.55 * force, seconds});
        pluck({string, start + 0.022, 0.9 * force, seconds});
        break;
    case Ornament::Harmonic:
        // Goes straight to the hall because pluck would use the style's instrument; the pan is the
        // style's own, without the shift for each string.
        m_hall.place(harmonic({pitchOf(string), force, seconds}), start, m_style.pan, m_style.gain);
        break;
    }
}

void Player::sweepUpTo(const Stroke& stroke) {
    constexpr int strings = 8;
    constexpr double gap = 0.052; // Seconds from one string to the next.
    for (int below = strings; below > 0; --below) {
        // The first string sounds 8 * 0.052 = 0.416 s before the note at 0.27 of its force, the
        // last 0.052 s before it at 0.515.
        pluck({stroke.string - below, stroke.start - below * gap, stroke.force * (0.55 - 0.035 * below), 1.1});
    }
}

/// Each stroke of the nail stops the one before; the run swells and sinks, and only its last stroke rings on.
void Player::tremolo(const Stroke& stroke) {
    constexpr double gap = 0.095; // Seconds from one stroke to the next.
    // Taking off the ringOn that play added leaves the written length. Four cells of 0.4167 s make
    // 1.667 s, which holds 17 whole gaps and so gives 16 strokes, the last about 1.425 s after the
    // first.
    const int count = static_cast<int>((stroke.seconds - m_style.ringOn) / gap) - 1;
    for (int i = 0; i < count; ++i) {
        const double swell = i == 0 ? 0.9 : 0.42 + 0.18 * std::sin(std::numbers::pi * i / count);
        pluck({.string = stroke.string,
               .start = stroke.start + i * gap + m_dice.between(0, 0.008),
               .force = stroke.force * swell * m_dice.between(0.85, 1),
               .seconds = i + 1 < count ? 1.6 * gap : m_style.ringOn});
    }
}

void Player::pluck(const Stroke& stroke, const Bend& bend) {
    // Grace notes and sweeps reach back before their note, so one written at the very start of the
    // music ends here.
    if (stroke.start < 0) {
        throw std::invalid_argument("an ornament begins before the music does");
    }
    // The strings lie side by side, the low ones to the left.
    const double pan = std::clamp(m_style.pan + 0.03 * stroke.string, -1.0, 1.0);
    m_hall.place(m_style.instrument({pitchOf(stroke.string), stroke.force, stroke.seconds, bend}), stroke.start, pan,
                 m_style.gain);
}

} // namespace sound
