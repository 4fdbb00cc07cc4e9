/*
 * Turns a line of written cells into notes, and notes into pitches. A note is held as a count of
 * scale steps, so an octave mark just adds or takes away five. Only pitchOf converts steps to
 * semitones, by way of the degree table.
 */
#include "notation.h"

#include <array>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace sound {
namespace {

// A digit's position here is its index in degreePitches, so both must keep the same order and
// length.
constexpr std::string_view degrees = "12356";
constexpr std::array degreePitches{62, 64, 66, 69, 71};

const std::map<char, Ornament> ornamentMarks{
    {'/', Ornament::Slide}, {'^', Ornament::Lift},  {'~', Ornament::Vibrato}, {'*', Ornament::Tremolo},
    {'g', Ornament::Grace}, {'<', Ornament::Sweep}, {'+', Ornament::Octave},  {'o', Ornament::Harmonic}};

Note readNote(const std::string& text, int cell) {
    Note note{.cell = cell};
    for (const char mark : text) {
        if (const std::size_t degree = degrees.find(mark); degree != degrees.npos) {
            note.string += static_cast<int>(degree);
        } else if (mark == '\'') {
            note.string += stringsPerOctave;
        } else if (mark == ',') {
            note.string -= stringsPerOctave;
        } else if (ornamentMarks.contains(mark)) {
            note.ornament = ornamentMarks.at(mark);
        } else {
            throw std::invalid_argument("cannot read the note " + text);
        }
    }
    return note;
}

} // namespace

std::vector<Note> readNotes(std::string_view line) {
    std::vector<Note> notes;
    std::istringstream cells{std::string(line)};
    std::string text;
    for (int cell = 0; cells >> text; ++cell) {
        if (text != "-") {
            // A dash before the first note lengthens nothing but still counts as a cell, so it
            // acts as a rest.
            notes.push_back(readNote(text, cell));
        } else if (!notes.empty()) {
            ++notes.back().length;
        }
    }
    return notes;
}

double pitchOf(int string) {
    // A negative remainder stays negative in C++, so five is added to bring the degree into 0 to
    // 4. For "5,", string is 3 - 5 = -2, which gives degree 3, octave -1 and pitch 69 - 12 = 57.
    const int degree = (string % stringsPerOctave + stringsPerOctave) % stringsPerOctave;
    const int octave = (string - degree) / stringsPerOctave;
    return degreePitches[static_cast<std::size_t>(degree)] + 12 * octave;
}

double pitchOf(std::string_view cell) {
    return pitchOf(readNotes(cell).at(0).string);
}

} // namespace sound
