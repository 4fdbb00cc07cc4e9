#include "instruments.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace sound {
namespace {

using std::numbers::pi;

struct Mode {
    double ratio; ///< Of its frequency to the note's.
    double level;
    double decay; ///< Seconds in which it falls to 1/e.
};

/// Something that rings when struck or plucked.
struct Body {
    std::vector<Mode> modes;
    double attack; ///< Seconds to full level; the softer the beater, the longer.
};

double hertz(double pitch) {
    return 440 * std::exp2((pitch - 69) / 12);
}

/// 0 before `from`, 1 after `to`, and an S-curve between.
double ease(double time, double from, double to) {
    const double x = std::clamp((time - from) / (to - from), 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

double semitonesBent(const Bend& bend, double time) {
    constexpr double vibratoHertz = 4.8;
    return bend.slide * (ease(time, 0.06, 0.22) - 1) + bend.lift * (ease(time, 0.2, 0.38) - ease(time, 0.55, 0.8)) +
           bend.vibrato * ease(time, 0.25, 0.7) * std::sin(2 * pi * vibratoHertz * time);
}

/// A mode is a point spiralling in towards zero, one complex product a sample, so its pitch can bend without a click.
void addMode(Signal& signal, const Mode& mode, double pitch, const Bend& bend) {
    constexpr std::size_t samplesPerRetuning = 64;
    constexpr double inaudible = 5e-5;
    const double shrink = std::exp(-1 / (mode.decay * sampleRate));
    std::complex<double> point = mode.level;
    for (std::size_t i = 0; i < signal.size() && std::norm(point) > inaudible * inaudible;) {
        const double frequency = mode.ratio * hertz(pitch + semitonesBent(bend, secondsAt(i)));
        const std::complex<double> step = std::polar(shrink, 2 * pi * frequency / sampleRate);
        for (const std::size_t end = std::min(i + samplesPerRetuning, signal.size()); i < end; ++i) {
            signal[i] += point.imag();
            point *= step;
        }
    }
}

Signal ring(const Body& body, double pitch, double seconds, const Bend& bend = {}) {
    constexpr double highestHertz = 14000;
    Signal signal(samplesIn(seconds));
    for (const Mode& mode : body.modes) {
        if (mode.ratio * hertz(pitch) < highestHertz) {
            addMode(signal, mode, pitch, bend);
        }
    }
    for (std::size_t i = 0; i < samplesIn(body.attack); ++i) {
        signal[i] *= ease(secondsAt(i), 0, body.attack);
    }
    fadeOut(signal, seconds * 0.4);
    return signal;
}

Signal play(Body string, const Pluck& pluck) {
    for (Mode& mode : string.modes) {
        mode.level *= pluck.force;
    }
    return ring(string, pluck.pitch, pluck.seconds, pluck.bend);
}

/// The instant of contact: a puff of noise with its lows and its hiss taken off. `decay` is in seconds.
Signal contactNoise(double pitch, double decay) {
    Dice dice(static_cast<unsigned>(pitch));
    Signal signal(samplesIn(8 * decay));
    double belowHiss = 0;
    double lows = 0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        belowHiss += 0.4 * (dice.between(-1, 1) - belowHiss);
        lows += 0.12 * (belowHiss - lows);
        signal[i] = (belowHiss - lows) * std::exp(-secondsAt(i) / decay) * ease(secondsAt(i), 0, decay / 8);
    }
    return signal;
}

/// How much of a frequency the zither's wooden box passes on: little of the lowest, and most near its resonances.
double soundboard(double frequency) {
    const auto resonance = [=](double centre) { return std::exp(-std::pow(3 * std::log2(frequency / centre), 2)); };
    return (1 + 0.4 * resonance(420) + 0.5 * resonance(1150) + 0.4 * resonance(2600)) / std::hypot(1, 130 / frequency);
}

/// A string swings both across the soundboard, loud and brief, and along it, quiet, long and a hair sharper. The two
/// together give the quick drop and the slowly beating after-ring of a real pluck.
Body zitherString(const Pluck& pluck) {
    constexpr int partials = 28;
    constexpr double pluckPoint = 0.13; // Of the string's length, from the bridge.
    constexpr double stiffness = 4e-5;  // Stretches the upper partials.
    const double brightness = 1200 + 3000 * pluck.force * pluck.force;

    Body string{.modes = {}, .attack = 0.0015};
    for (int n = 1; n <= partials; ++n) {
        const double ratio = n * std::sqrt(1 + stiffness * (n * n - 1));
        const double frequency = ratio * hertz(pluck.pitch);
        const double level = std::sin(n * pi * pluckPoint) / std::pow(n, 1.3) * soundboard(frequency) /
                             std::hypot(1, frequency / brightness);
        const double decay = 1 / (0.45 + frequency / 1100 + std::pow(frequency / 3200, 2));
        string.modes.push_back({ratio, 0.62 * level, 0.3 * decay});
        string.modes.push_back({ratio * 1.0007, 0.38 * level, 1.2 * decay});
    }
    return string;
}

} // namespace

Signal zither(const Pluck& pluck) {
    Signal signal = play(zitherString(pluck), pluck);
    add(signal, contactNoise(pluck.pitch, 0.004), 0, 0.25 * pluck.force * pluck.force);
    return signal;
}

Signal harmonic(const Pluck& pluck) {
    const Body string{{{1, 0.25, 1.2}, {1.0008, 0.08, 1.6}, {2, 0.06, 0.5}, {3, 0.02, 0.2}, {4, 0.01, 0.08}}, 0.003};
    return play(string, pluck);
}

Signal bass(const Pluck& pluck) {
    const Body string{{{1, 0.3, 1.7}, {2, 0.17, 1.1}, {3, 0.07, 0.7}, {4, 0.03, 0.4}, {5, 0.012, 0.25}}, 0.014};
    return play(string, pluck);
}

Signal chime(double pitch, double seconds) {
    // The overtones are those of a bar that is free at both ends.
    const Body bar{{{1, 0.7, 0.3 * seconds}, {1.003, 0.25, 0.35 * seconds}, {2.756, 0.2, 0.09}, {5.404, 0.06, 0.03}},
                   0.001};
    return ring(bar, pitch, seconds);
}

Signal gong(double pitch, double seconds) {
    // Close pairs of modes make the slow throb.
    const Body bronze{{{1, 0.5, 1.1},
                       {1.011, 0.2, 1.2},
                       {2, 0.3, 0.9},
                       {2.014, 0.14, 0.9},
                       {2.99, 0.16, 0.7},
                       {4.03, 0.08, 0.5},
                       {4.51, 0.05, 0.45},
                       {5.93, 0.035, 0.3},
                       {7.37, 0.02, 0.2}},
                      0.012};
    return ring(bronze, pitch, seconds);
}

Signal woodBlock(double pitch) {
    const Body block{{{0.5, 0.25, 0.014}, {1, 1, 0.022}, {1.58, 0.35, 0.011}, {2.71, 0.25, 0.007}, {4.2, 0.1, 0.004}},
                     0.0007};
    Signal signal = ring(block, pitch, 0.14);
    add(signal, contactNoise(pitch, 0.002), 0, 0.6);
    return signal;
}

Signal tileClick(double pitch) {
    // The two modes below the pitch are the table answering.
    const Body tile{{{0.19, 0.25, 0.014},
                     {0.46, 0.3, 0.01},
                     {1, 1, 0.011},
                     {1.37, 0.7, 0.008},
                     {1.94, 0.45, 0.006},
                     {2.63, 0.3, 0.004},
                     {3.51, 0.15, 0.002}},
                    0.0003};
    Signal signal = ring(tile, pitch, 0.08);
    add(signal, contactNoise(pitch, 0.003), 0, 1.8);
    return signal;
}

} // namespace sound
