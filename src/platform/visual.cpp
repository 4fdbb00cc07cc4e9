/*
 * Searches the visuals of the window's X screen for one whose colour masks each fill a whole byte,
 * and returns its id as text for SDL's window hint.
 */
#include "platform/visual.h"

#include <array>
#include <span>

#include <SDL_syswm.h>
#include <fmt/core.h>

namespace {

// A 10-bit mask such as 0x3ff00000 fails, as does the 16-bit 0xf800.
bool isByte(unsigned long mask) {
    return mask == 0xff0000 || mask == 0xff00 || mask == 0xff;
}

} // namespace

std::string eightBitVisual(SDL_Window& window) {
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the rest.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(&window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    // The screen's list of visuals, which Xlib keeps from the connection's start: nothing is asked of the server.
    const Screen& screen = *DefaultScreenOfDisplay(info.info.x11.display);
    // Depth is the outer loop, so a 32-bit visual listed first can't win over a 24-bit one.
    for (const int wanted : std::array{24, 32})
        for (const Depth& depth : std::span(screen.depths, static_cast<std::size_t>(screen.ndepths)))
            for (const Visual& visual : std::span(depth.visuals, static_cast<std::size_t>(depth.nvisuals)))
                if (depth.depth == wanted && visual.c_class == TrueColor && isByte(visual.red_mask) &&
                    isByte(visual.green_mask) && isByte(visual.blue_mask))
                    return fmt::format("{:#x}", visual.visualid);
    return {};
}
