// The balance of the written sounds, heard as the game hears them: decoded by the mixer that plays them, all at full
// volume.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "platform/folders.h"

namespace {

/// 50 ms, as a level meter reads.
constexpr std::size_t WINDOW_FRAMES = 2205;
/// A clip sounds until its level has fallen this far under its loudest window.
constexpr double SOUNDING_RANGE = 40;

double decibels(double power) {
    return 10 * std::log10(power);
}

/// In dBFS, where a square wave at full scale stands at 0.
struct Level {
    double rms;
    double peak;
    bool reachesFullScale;
};

class Sounds : public testing::Test {
protected:
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        ASSERT_EQ(std::tuple(rate, format, channels), std::tuple(44100, AUDIO_S16SYS, 2));
    }

    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    /// Over the whole clip, or only while it sounds: from its start until the end of the last window that stands
    /// within `SOUNDING_RANGE` of its loudest, so that the silence into which it dies does not count.
    static Level levelOf(const char* file, bool wholly) {
        const auto chunk = Mix_LoadWAV((resourceFolder() / "sounds" / file).c_str());
        if (!chunk)
            throw std::runtime_error(Mix_GetError());
        const std::span samples(reinterpret_cast<const std::int16_t*>(chunk->abuf), chunk->alen / 2);

        std::vector<double> windows; // The power summed over each, full scale being 1.
        double peak = 0;
        bool reachesFullScale = false;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double sample = samples[i] / -static_cast<double>(INT16_MIN);
            if (i % (2 * WINDOW_FRAMES) == 0)
                windows.push_back(0);
            windows.back() += sample * sample;
            peak = std::max(peak, std::abs(sample));
            // The mixer spreads a mono clip to stereo through floating point, which may take a step off full scale.
            reachesFullScale |= std::abs(samples[i]) >= INT16_MAX - 1;
        }
        Mix_FreeChunk(chunk);

        const double loudest = *std::ranges::max_element(windows);
        std::size_t sounding = windows.size();
        while (!wholly && decibels(windows[sounding - 1] / loudest) < -SOUNDING_RANGE)
            --sounding;
        double power = 0;
        for (std::size_t window = 0; window < sounding; ++window)
            power += windows[window];
        const std::size_t sampleCount = std::min(samples.size(), sounding * 2 * WINDOW_FRAMES);
        return {.rms = decibels(power / static_cast<double>(sampleCount)),
                .peak = 20 * std::log10(peak),
                .reachesFullScale = reachesFullScale};
    }
};

TEST_F(Sounds, TheMusicSitsUnderEachEffectByAtMostSixDecibelsAndNothingClips) {
    const Level music = levelOf("soundtrack.mp3", true);
    EXPECT_FALSE(music.reachesFullScale) << "peak " << music.peak << " dBFS";
    for (const char* effect : {"press_button.wav", "rollover_tile.wav", "matching.wav", "game_over.wav", "win.wav"}) {
        SCOPED_TRACE(effect);
        const Level sounding = levelOf(effect, false);
        EXPECT_FALSE(sounding.reachesFullScale) << "peak " << sounding.peak << " dBFS";
        const double above = sounding.rms - music.rms;
        EXPECT_TRUE(above >= 0 && above <= 6) << "the effect stands " << above << " dB above the music, at "
                                              << sounding.rms << " against " << music.rms << " dBFS RMS";
    }
}

TEST_F(Sounds, TheSoundtrackRepeatsWithoutAGap) {
    const std::filesystem::path file = resourceFolder() / "sounds" / "soundtrack.mp3";
    const std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> whole(Mix_LoadWAV(file.c_str()), Mix_FreeChunk);
    ASSERT_NE(whole, nullptr) << Mix_GetError();
    const std::span<const std::int16_t> track(reinterpret_cast<const std::int16_t*>(whole->abuf), whole->alen / 2);
    // Its 24 bars of 3 1/3 s, to the frame: an encoder's padding, if the decoder kept it, would sound at every repeat.
    EXPECT_EQ(track.size(), 2U * 80 * 44100);

    // As the game plays it, from just before its end round to its beginning: half a second, however long the mixer
    // takes to mix it.
    struct Ear {
        std::vector<std::int16_t> samples;
        std::atomic<bool> isListening = false;
    } ear;
    Mix_SetPostMix(
        [](void* listener, Uint8* stream, int length) {
            constexpr std::size_t ENOUGH = 44100;
            Ear& self = *static_cast<Ear*>(listener);
            if (!self.isListening)
                return;
            self.samples.insert(self.samples.end(), reinterpret_cast<std::int16_t*>(stream),
                                reinterpret_cast<std::int16_t*>(stream + length));
            self.isListening = self.samples.size() < ENOUGH;
        },
        &ear);
    Mix_Music* stream = Mix_LoadMUS(file.c_str());
    ASSERT_NE(stream, nullptr) << Mix_GetError();
    Mix_PlayMusic(stream, -1);
    Mix_SetMusicPosition(Mix_MusicDuration(stream) - 0.25);
    ear.isListening = true;
    for (int waited = 0; ear.isListening && waited < 20'000; waited += 10)
        SDL_Delay(10);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_FreeMusic(stream);
    ASSERT_FALSE(ear.isListening) << "the mixer stopped";
    const std::vector<std::int16_t>& heard = ear.samples;

    // Where the first 10 ms heard stand in the track's last second, and whether all that follows goes on from there
    // and round, sample for sample.
    constexpr std::size_t PROBE = 2 * 441;
    const auto probe = std::span(heard).first(PROBE);
    std::size_t start = track.size() - 2 * 44100;
    while (start < track.size() - PROBE && !std::ranges::equal(probe, track.subspan(start, PROBE)))
        start += 2;
    ASSERT_LT(start, track.size() - PROBE) << "what was heard is not the track's end";
    ASSERT_GT(start + heard.size(), track.size() + PROBE) << "what was heard ends before the track does";
    for (std::size_t i = 0; i < heard.size(); ++i)
        ASSERT_EQ(heard[i], track[(start + i) % track.size()]) << "at frame " << i / 2 << " of what was heard";
}

} // namespace
