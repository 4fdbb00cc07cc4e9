// The numbered notation in which the music is written. A line is a row of cells of equal length, parted by spaces.
// A cell is "-", which lets the last note ring on, or a degree of the pentatonic scale on D (1 2 3 5 6 are D E F# A B,
// from the D above middle C) with any of these marks:
//
//     '  an octave higher                 ,  an octave lower
//     /  bent up from the string below    ^  pressed up to the next note and let back
//     ~  with vibrato                     *  tremolo
//     g  after a grace note from above    <  after a sweep up the strings
//     +  with its lower octave            o  as a harmonic
#pragma once

#include <string_view>
#include <vector>

namespace sound {

constexpr int stringsPerOctave = 5;

enum class Ornament { None, Slide, Lift, Vibrato, Tremolo, Grace, Sweep, Octave, Harmonic };

struct Note {
    int string = 0; ///< Steps of the scale above degree 1.
    Ornament ornament = Ornament::None;
    int cell = 0;   ///< Where in the line it starts.
    int length = 1; ///< In cells.
};

/// Throws on a cell that it cannot read.
std::vector<Note> readNotes(std::string_view line);

/// The note number to which a string is tuned.
double pitchOf(int string);

/// The note number of a single cell such as "5,".
double pitchOf(std::string_view cell);

} // namespace sound
