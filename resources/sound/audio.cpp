/*
 * Mixes and fades single channels held as doubles, levels whole clips and packs them into 16-bit
 * WAV files. Times in seconds become sample counts through one rounding conversion, so placements
 * and fades agree to the sample. Signals may pass full scale while being mixed; levelling scales
 * them afterwards, and writing refuses what is still too loud.
 */
#include "audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

namespace sound {
namespace {

// Puts the lowest byte first, as WAV requires: 44100, or 0xAC44, becomes 44 AC 00 00 in four
// bytes. Higher bits that do not fit are dropped silently.
template <int ByteCount>
std::string littleEndian(std::size_t value) {
    std::string bytes;
    for (int i = 0; i < ByteCount; ++i) {
        bytes += static_cast<char>((value >> (8 * i)) & 0xff);
    }
    return bytes;
}

// The size counts the body alone, not the name or itself. Names need exactly four characters,
// hence the space in "fmt ". The bodies built here have even lengths, so no padding byte is
// needed.
std::string chunk(const char* name, const std::string& body) {
    return name + littleEndian<4>(body.size()) + body;
}

std::string pcmFormat(std::size_t channels) {
    constexpr std::size_t uncompressed = 1;
    constexpr std::size_t bitsPerSample = 16;
    const std::size_t bytesPerFrame = channels * bitsPerSample / 8;
    return littleEndian<2>(uncompressed) + littleEndian<2>(channels) + littleEndian<4>(sampleRate) +
           littleEndian<4>(sampleRate * bytesPerFrame) + littleEndian<2>(bytesPerFrame) +
           littleEndian<2>(bitsPerSample);
}

std::string pcmFrames(const Clip& clip) {
    std::string bytes;
    for (std::size_t i = 0; i < clip.front().size(); ++i) {
        for (const Signal& channel : clip) {
            // Past full scale a sample would wrap round to the other side, which is heard as a crack.
            if (std::abs(channel[i]) > 1) {
                throw std::range_error("a sample lies beyond full scale at " + std::to_string(secondsAt(i)) + " s");
            }
            // Negative samples are stored as two's complement: -1 becomes -32767, written as 01
            // 80.
            bytes += littleEndian<2>(static_cast<std::uint16_t>(std::lround(channel[i] * INT16_MAX)));
        }
    }
    return bytes;
}

Clip scaled(Clip clip, double gain) {
    for (Signal& channel : clip) {
        for (double& sample : channel) {
            sample *= gain;
        }
    }
    return clip;
}

double gainTo(double decibels, double level) {
    return std::pow(10.0, decibels / 20) / level;
}

} // namespace

double Dice::between(double low, double high) {
    return std::lerp(low, high, static_cast<double>(m_engine()) / std::mt19937::max());
}

std::size_t samplesIn(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * sampleRate));
}

double secondsAt(std::size_t sample) {
    return static_cast<double>(sample) / sampleRate;
}

void add(Signal& mix, const Signal& part, double start, double gain) {
    const std::size_t offset = samplesIn(start);
    mix.resize(std::max(mix.size(), offset + part.size()));
    for (std::size_t i = 0; i < part.size(); ++i) {
        mix[offset + i] += gain * part[i];
    }
}

void fadeOut(Signal& signal, double seconds) {
    const std::size_t length = std::min(samplesIn(seconds), signal.size());
    for (std::size_t i = 0; i < length; ++i) {
        // Counting runs backwards from the end, so i = 0 gives the last sample a factor of exactly
        // 0.
        signal[signal.size() - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * secondsAt(i) / secondsAt(length));
    }
}

void wrapIntoLoop(Signal& signal, std::size_t length) {
    for (std::size_t i = length; i < signal.size(); ++i) {
        // The modulo folds a tail longer than the loop as often as needed: with a length of 100,
        // sample 250 lands on 50.
        signal[i % length] += signal[i];
    }
    signal.resize(length);
}

Clip withPeak(Clip clip, double decibels) {
    double peak = 0;
    for (const Signal& channel : clip) {
        const auto [lowest, highest] = std::ranges::minmax(channel);
        peak = std::max({peak, -lowest, highest});
    }
    return scaled(std::move(clip), gainTo(decibels, peak));
}

// Only the average power decides the gain, so single peaks can end up beyond full scale, and
// `writeWav` then throws.
Clip withLoudness(Clip clip, double decibels) {
    double power = 0;
    std::size_t samples = 0;
    for (const Signal& channel : clip) {
        for (const double sample : channel) {
            power += sample * sample;
        }
        samples += channel.size();
    }
    return scaled(std::move(clip), gainTo(decibels, std::sqrt(power / static_cast<double>(samples))));
}

void writeWav(const std::filesystem::path& path, const Clip& clip) {
    std::ofstream file(path, std::ios::binary);
    file << chunk("RIFF", "WAVE" + chunk("fmt ", pcmFormat(clip.size())) + chunk("data", pcmFrames(clip)));
    // Closing flushes what is still buffered, so the check below also notices a write that fails
    // at the very end.
    file.close();
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace sound
