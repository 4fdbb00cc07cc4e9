#include "hall.h"

#include <array>
#include <cmath>
#include <numbers>

namespace sound {
namespace {

constexpr double reverbSeconds = 2.6; // For the echoes to fall by 60 dB.
constexpr double reverbLevel = 0.2;

class Delay {
public:
    explicit Delay(std::size_t samples) : m_line(samples) {}

    double oldest() const { return m_line[m_at]; }

    void push(double sample) {
        m_line[m_at] = sample;
        if (++m_at == m_line.size()) {
            m_at = 0;
        }
    }

private:
    Signal m_line;
    std::size_t m_at = 0;
};

/// Smears a sharp attack without colouring it (an all-pass filter), so that its echoes do not flutter.
double diffuse(Delay& delay, double input) {
    constexpr double feedback = 0.62;
    const double delayed = delay.oldest();
    const double stored = input + feedback * delayed;
    delay.push(stored);
    return delayed - feedback * stored;
}

/// One way across the room, on which sound grows quieter and duller.
class EchoPath {
public:
    explicit EchoPath(std::size_t samples)
        : m_delay(samples), m_gain(std::pow(0.001, secondsAt(samples) / reverbSeconds)) {}

    double arriving() const { return m_delay.oldest(); }

    void send(double sample) {
        m_dulled += 0.55 * (sample - m_dulled);
        m_delay.push(m_gain * m_dulled);
    }

private:
    Delay m_delay;
    double m_gain;
    double m_dulled = 0;
};

/// A feedback delay network: what arrives by each path is scattered into all of them. The lengths are primes, so that
/// the echoes never fall into step.
Clip echoesOf(const Signal& dry) {
    std::array diffusers{Delay(149), Delay(263), Delay(421), Delay(613)};
    std::array paths{EchoPath(1327), EchoPath(1601), EchoPath(1949), EchoPath(2281),
                     EchoPath(2687), EchoPath(3119), EchoPath(3571), EchoPath(4093)};
    Clip echoes(2, Signal(dry.size() + samplesIn(1.5 * reverbSeconds)));
    for (std::size_t i = 0; i < echoes.front().size(); ++i) {
        double input = i < dry.size() ? dry[i] : 0;
        for (Delay& diffuser : diffusers) {
            input = diffuse(diffuser, input);
        }
        double scattered = 0;
        for (const EchoPath& path : paths) {
            scattered += path.arriving() * 2 / paths.size();
        }
        for (std::size_t p = 0; p < paths.size(); ++p) {
            const double arriving = paths[p].arriving();
            echoes[p % 2][i] += reverbLevel * arriving;
            paths[p].send(arriving - scattered + (p < paths.size() / 2 ? input : -input));
        }
    }
    return echoes;
}

} // namespace

void Hall::place(const Signal& signal, double start, double pan, double gain) {
    const double angle = (pan + 1) * std::numbers::pi / 4;
    add(m_left, signal, start, gain * std::cos(angle));
    add(m_right, signal, start, gain * std::sin(angle));
}

Clip Hall::stereo() const {
    Signal centre;
    add(centre, m_left, 0, 0.5);
    add(centre, m_right, 0, 0.5);
    Clip clip = echoesOf(centre);
    add(clip[0], m_left);
    add(clip[1], m_right);
    return clip;
}

Signal Hall::mono(double seconds) const {
    Signal signal;
    for (const Signal& channel : stereo()) {
        add(signal, channel, 0, 0.5);
    }
    signal.resize(samplesIn(seconds));
    fadeOut(signal, seconds * 0.4);
    return signal;
}

} // namespace sound
