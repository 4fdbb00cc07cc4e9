#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdl.h"

/// How the OpenGL of a display is drawn, where anyone knows. Unusable: making a context raised an X error or failed,
/// or a probe ended without an answer, as it does where the driver aborts, crashes or hangs.
enum class OpenGl { Unknown, Accelerated, InSoftware, Unusable };

/// Whether the current OpenGL context is drawn by the processor, which repaints the whole window for the least change.
bool isOpenGlInSoftware();

/// Asks the OpenGL of the display that SDL opens, by making a renderer as the game would. This loads OpenGL into the
/// process for good: about 50 MB, 30 threads and 90 ms for one drawn in software. Unknown where there is no display or
/// no OpenGL; where it is Unusable, `trouble` says why.
OpenGl probeOpenGl(std::string& trouble);

/// While it lives, the X errors that loading OpenGL and making its windows and contexts raise are kept, rather than
/// left to Xlib's default handler, which ends the process. One at a time, on the thread that runs SDL's video.
class XErrorKeeper {
public:
    XErrorKeeper();
    ~XErrorKeeper();
    XErrorKeeper(const XErrorKeeper&) = delete;
    XErrorKeeper& operator=(const XErrorKeeper&) = delete;

    /// The first error kept, in words, once the server has answered all that was asked on the connection of `window`
    /// (which may be null); empty where there was none.
    std::string firstError(SDL_Window* window) const;
};

/// What a probe found on this very display at an earlier launch, kept in `folder`: Unknown where none did, or where
/// what decides it has changed since: the OpenGL libraries and driver files, the graphics devices, or a variable that
/// chooses the display or the driver. Neither a new boot nor a new start of the display's server makes it unknown.
///
/// Where nothing is known, it starts the probe for the next launch, in a process of its own, which waits until it is
/// let go, then probes at the lowest priority, keeps what it finds in `folder` and ends by itself, even after the game.
/// Waiting for its answer would cost the launch as much as loading OpenGL here. Before it loads OpenGL it records that
/// OpenGL can't be used, so that a driver that crashes or hangs the probe is not tried again at every launch. Nothing
/// is started while SDL's video is running, whose connection the probe must not share.
class OpenGlProbe {
public:
    explicit OpenGlProbe(const std::optional<std::filesystem::path>& folder);
    ~OpenGlProbe() { letGo(); }
    OpenGlProbe(const OpenGlProbe&) = delete;
    OpenGlProbe& operator=(const OpenGlProbe&) = delete;

    OpenGl recalled() const { return _recalled; }
    /// What the launch should log of what it found: a record set aside, or why OpenGL can't be used; may be empty.
    const std::string& news() const { return _news; }
    /// Lets the probe begin, once the game has shown its first frame and no longer needs the whole machine.
    void letGo();
    /// Records that OpenGL, tried by the game itself, can't be used on this display, for `why`.
    void keepUnusable(std::string_view why) const;

private:
    std::optional<std::filesystem::path> _folder;
    std::string _key;
    OpenGl _recalled = OpenGl::Unknown;
    std::string _news;
    int _hold = -1;   ///< Closed to let the probe go.
    int _middle = -1; ///< The child that starts the probe and ends, reaped once the first frame has been shown.
};
