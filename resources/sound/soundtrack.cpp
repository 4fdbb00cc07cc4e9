#include "player.h"
#include "sounds.h"

namespace sound {
namespace {

constexpr double beatsPerMinute = 72;
constexpr double eighthSeconds = 30 / beatsPerMinute;
constexpr double barSeconds = 8 * eighthSeconds;

/// Eight cells of each part, in the notation of notation.h.
struct Bar {
    double force;
    std::string_view melody;
    std::string_view accompaniment;
    std::string_view bass;
};

// clang-format off
constexpr Bar score[] = {
    // The theme asks its question...
    {0.70, "3   -   5   6   /1' -   -   6  ", "1,  -   5,  -   2   -   5,  -  ", "1,, - - - -   - -   -"},
    {0.72, "g5  -   6   5   3~  -   -   -  ", "6,, -   3,  -   6,  1   2   1  ", "6,, - - - -   - -   -"},
    {0.72, "2   -   3   5   /6  -   5   3  ", "2,  -   6,  -   2   -   6,  -  ", "2,, - - - -   - -   -"},
    {0.66, "g2  -   -   -   -   -   o5' -  ", "5,, -   2,  5,  6,  -   5,  -  ", "5,, - - - -   - -   -"},
    // ...and answers it.
    {0.76, "3   -   5   6   1'  -   2'  3' ", "1,  5,  1   -   3   -   5,  -  ", "1,, - - - -   - -   -"},
    {0.80, "^2' -   -   1'  6~  -   -   5  ", "6,, 3,  6,  -   1   -   3,  -  ", "6,, - - - -   - -   -"},
    {0.74, "/6  -   5   3   2   -   g3  2  ", "2,  -   6,  -   5,, -   2,  5, ", "2,, - - - 5,, - -   -"},
    {0.68, "1~  -   -   -   -   -   -   -  ", "1,  -   5,  6,  3   5,  2   -  ", "1,, - - - -   - -   -"},
    // The middle turns to the minor and climbs over running eighths...
    {0.84, "<3' -   -   2'  3'  -   /5' -  ", "6,, 3,  6,  1   3   1   6,  3, ", "6,, - - - -   - -   -"},
    {0.86, "g3' -   2'  1'  2'* -   -   -  ", "5,, 2,  5,  6,  2   6,  5,  2, ", "5,, - - - -   - -   -"},
    {0.82, "1'  -   -   6   1'  2'  /3' -  ", "3,  5,  1   3   5   3   1   5, ", "3,, - - - -   - -   -"},
    {0.78, "2'  1'  6~  -   -   -   1'  2' ", "2,  6,  2   3   5   3   2   6, ", "2,, - - - -   - 5,, -"},
    // ...to its peak, and winds down.
    {0.92, "+3' -   5'  -   6'* -   -   -  ", "6,, 3,  6,  1   3   6   3   1  ", "6,, - - - -   - -   -"},
    {0.88, "+5' -   -   3'  ^2' -   -   1' ", "3,  5,  1   3   5   3   1   5, ", "3,, - - - -   - -   -"},
    {0.80, "2'  3'  2'  1'  /6  -   5   6  ", "2,  6,  2   -   3   -   2   6, ", "2,, - - - -   - -   -"},
    {0.72, "5*  -   -   -   -   -   -   -  ", "5,, 2,  5,  6,  2   -   -   -  ", "5,, - - - -   - -   -"},
    // The theme returns an octave higher and finds its way home.
    {0.82, "<3' -   5'  6'  /1'' -  -   6' ", "1,  5,  1   2   3   -   5   3  ", "1,, - - - -   - -   -"},
    {0.80, "g5' -   6'  5'  3'~ -   -   2' ", "6,, 3,  6,  1   3   -   6   3  ", "6,, - - - -   - -   -"},
    {0.76, "/3' -   2'  1'  6   5   g6  2' ", "2,  6,  2   -   5,, 2,  5,  -  ", "2,, - - - 5,, - -   -"},
    {0.70, "+1' -   -   -   -   -   -   -  ", "1,  -   5,  1   2   3   5   -  ", "1,, - - - -   - -   -"},
    // Harmonics and low strings call to each other, and leave a breath before the repeat.
    {0.66, "o3' -   o5' o6' o3' -   -   -  ", "6,, -   -   -   -   6,  /1  -  ", "6,, - - - -   - -   -"},
    {0.64, "o5' -   o3' o2' o1' -   -   -  ", "3,  -   -   -   -   5,  ^2  -  ", "3,, - - - -   - -   -"},
    {0.62, "o2' -   o3' -   o6  -   -   -  ", "2,  -   -   -   -   1   /6, -  ", "2,, - - - -   - -   -"},
    {0.58, "o5  -   -   -   o2' -   -   -  ", "5,  -   2   -   -   -   -   -  ", "5,, - - - -   - -   -"},
};
// clang-format on

} // namespace

Clip soundtrack() {
    Hall hall;
    Player melody(hall, {.instrument = zither, .cellSeconds = eighthSeconds, .pan = 0.1}, 1);
    Player accompaniment(hall, {.instrument = zither, .cellSeconds = eighthSeconds, .pan = -0.3, .gain = 0.7}, 2);
    Player bassist(hall, {.instrument = bass, .cellSeconds = eighthSeconds, .pan = 0.25, .gain = 0.3, .ringOn = 0.5},
                   3);

    double time = 0;
    for (const Bar& bar : score) {
        // The hands land a moment apart, low to high, which keeps their peaks from piling up.
        bassist.play(bar.bass, time, bar.force);
        accompaniment.play(bar.accompaniment, time + 0.008, 0.7 * bar.force);
        melody.play(bar.melody, time + 0.02, bar.force);
        time += barSeconds;
    }

    Clip clip = hall.stereo();
    for (Signal& channel : clip) {
        wrapIntoLoop(channel, samplesIn(time));
    }
    // The effects, set by their peaks, sound at -21 to -24 dBFS RMS while they last; the music's peaks stand about
    // 17 dB over its RMS, so this leaves them some 8 dB of room.
    return withLoudness(clip, -25);
}

} // namespace sound
