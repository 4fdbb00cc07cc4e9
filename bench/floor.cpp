// The least that any SDL program must do to show a board: load one background and one tile, and draw the background
// and 144 tiles, 60 times a second. With the argument "first-frame" it stops after the first frame; with "storm" it
// takes in its events and draws until it is ended, for bench/storm.py to flood with input. Built as
// bench-floor-software, it draws with SDL's software renderer on a window that OpenGL never touches: the least that the
// software path costs.

#include <string_view>
#include <thread>

#include <SDL.h>
#include <SDL_image.h>

#include "measure.h"

namespace {

/// Draws 60 times a second, taking in every event that has come, for ever.
template <class Draw>
[[noreturn]] void drawForEver(Draw&& draw) {
    for (auto next = std::chrono::steady_clock::now();; next += std::chrono::microseconds(16'667)) {
        for (SDL_Event event; SDL_PollEvent(&event);) {
        }
        draw();
        std::this_thread::sleep_until(next);
    }
}

} // namespace

int main(int argc, char** argv) {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
#ifdef SOFTWARE_FLOOR
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
#else
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
#endif
    SDL_Texture* background = IMG_LoadTexture(renderer, "data/sprites/bg_game_0@160.jpg");
    SDL_Texture* tile = IMG_LoadTexture(renderer, "data/sprites/tiles/circle1@160.png");
    if (!background || !tile)
        return 1;

    const auto draw = [&] {
        SDL_PumpEvents();
        const SDL_Rect whole{0, -120, 1280, 960};
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, background, nullptr, &whole);
        for (int i = 0; i < 144; ++i) {
            const SDL_Rect place{250 + i % 16 * 48, 50 + i / 16 * 63, 54, 72};
            SDL_RenderCopy(renderer, tile, nullptr, &place);
        }
        SDL_RenderPresent(renderer);
    };
    draw();
    report("first_frame", 0);
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "first-frame")
        return 0;
    if (mode == "storm")
        drawForEver(draw);

    report("draw", medianMillisecondsOf(300, draw));
    auto next = std::chrono::steady_clock::now();
    report("rest", processorShareOf([&] {
               draw();
               std::this_thread::sleep_until(next += std::chrono::microseconds(16'667));
           }));
    // What waking for 60 frames a second costs on this machine, with nothing done in them: the least that a game at
    // rest can cost while its clocks and tweens go on.
    report("pace", processorShareOf([&] { std::this_thread::sleep_until(next += std::chrono::microseconds(16'667)); }));
    report("memory", peakMegabytes());
    report("threads", threadCount());
    SDL_Quit();
}
