// Sampled sound and the plain things done to it: mixing, fading, setting the level and writing it to a file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <random>
#include <vector>

namespace sound {

constexpr int sampleRate = 44100;

/// One channel; full scale is -1 to 1.
using Signal = std::vector<double>;

/// One channel, or left then right, all of one length.
using Clip = std::vector<Signal>;

/// Seeded random numbers. The standard distributions differ from one library to the next; these do not.
class Dice {
public:
    explicit Dice(unsigned seed) : m_engine(seed) {}
    double between(double low, double high);

private:
    std::mt19937 m_engine;
};

std::size_t samplesIn(double seconds);
double secondsAt(std::size_t sample);

/// Adds `part` from `start` seconds on, lengthening `mix` if it must.
void add(Signal& mix, const Signal& part, double start = 0, double gain = 1);

/// Eases the last `seconds` down to silence.
void fadeOut(Signal& signal, double seconds);

/// Cuts the signal to `length` samples and lays what rang on past the cut over its start, as a repeat would.
void wrapIntoLoop(Signal& signal, std::size_t length);

/// Scales the clip so that its highest sample stands at `decibels` relative to full scale.
Clip withPeak(Clip clip, double decibels);

/// Scales the clip so that its RMS, over all its length and channels, stands at `decibels` relative to full scale
/// (where a square wave at full scale stands at 0). This is how loud a clip that sounds all the while is heard.
Clip withLoudness(Clip clip, double decibels);

/// Writes 16-bit PCM. Throws if the file cannot be written, or if a sample lies beyond full scale.
void writeWav(const std::filesystem::path& path, const Clip& clip);

} // namespace sound
