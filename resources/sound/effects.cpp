/*
 * Builds short mono effects and sets the peak of each as the last step. The button and rollover
 * sounds stay dry; the others are placed in a hall, which adds echoes, and are cut to length and
 * faded by `mono`. Gains inside an effect therefore set the balance between its sounds, not its
 * final level.
 */
#include "player.h"
#include "sounds.h"

namespace sound {

Clip pressButton() {
    return withPeak({woodBlock(pitchOf("5'"))}, -7);
}

Clip rolloverTile() {
    // The tile rocks and touches a second time.
    Signal click = tileClick(pitchOf("6''"));
    add(click, tileClick(pitchOf("1'''")), 0.017, 0.25);
    return withPeak({click}, -5);
}

Clip matching() {
    Hall hall;
    hall.place(tileClick(pitchOf("3''")), 0, 0, 0.55);
    hall.place(tileClick(pitchOf("6''")), 0.032, 0, 0.42);
    hall.place(chime(pitchOf("5'"), 0.55), 0.05, 0, 0.6);
    hall.place(chime(pitchOf("1''"), 0.65), 0.13, 0, 0.65);
    return withPeak({hall.mono(0.75)}, -6);
}

Clip gameOver() {
    constexpr double step = 0.17;
    Hall hall;
    Player player(hall, {.instrument = zither, .cellSeconds = step, .ringOn = 0.7}, 4);
    player.play("2' 1' 6 5 +1' - - - - - - - - -", 0, 0.8);
    player.play("- - - - 5, - - - - - - - - -", 0, 0.5);
    hall.place(gong(pitchOf("1,"), 2.3), 4 * step, 0, 0.35);
    return withPeak({hall.mono(2.9)}, -6);
}

Clip win() {
    constexpr double step = 0.07;
    Hall hall;
    Player player(hall, {.instrument = zither, .cellSeconds = step, .ringOn = 1.2}, 5);
    player.play("1 2 3 5 6 1' 2' 3' 5' - 3' 5' +1''", 0, 0.8);
    // The gong and the first chime start at 12 * 0.07 = 0.84 s, the cell of the score's thirteenth
    // and last mark.
    hall.place(gong(pitchOf("1,"), 1.7), 12 * step, 0, 0.3);
    hall.place(chime(pitchOf("1''"), 1.6), 12 * step, 0, 0.2);
    hall.place(chime(pitchOf("3''"), 1.4), 14 * step, 0, 0.18);
    hall.place(chime(pitchOf("5''"), 1.3), 16 * step, 0, 0.16);
    return withPeak({hall.mono(2.5)}, -6);
}

} // namespace sound
