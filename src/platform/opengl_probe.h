#pragma once

#include <filesystem>
#include <optional>

/// How the OpenGL of a display is drawn, where anyone knows.
enum class OpenGl { Unknown, Accelerated, InSoftware };

/// Whether the current OpenGL context is drawn by the processor, which repaints the whole window for the least change.
bool isOpenGlInSoftware();

/// Asks the OpenGL of the display that SDL opens, by making a renderer as the game would. This loads OpenGL into the
/// process for good: about 50 MB, 30 threads and 90 ms for one drawn in software. Unknown where there is none.
OpenGl probeOpenGl();

/// What a probe found on this very display at an earlier launch, kept in `folder`: Unknown where none did, or where the
/// display's server, the machine's boot or a variable that chooses the OpenGL driver has changed since.
///
/// Where nothing is known, it starts the probe for the next launch, in a process of its own, which waits until it is
/// let go, then probes
/// at the lowest priority, keeps what it finds in `folder` and ends by itself, even after the game. Waiting for its
/// answer would cost the launch as much as loading OpenGL here. Nothing is started while SDL's video is running, whose
/// connection the probe must not share.
class OpenGlProbe {
public:
    explicit OpenGlProbe(const std::optional<std::filesystem::path>& folder);
    ~OpenGlProbe() { letGo(); }
    OpenGlProbe(const OpenGlProbe&) = delete;
    OpenGlProbe& operator=(const OpenGlProbe&) = delete;

    OpenGl recalled() const { return _recalled; }
    /// Lets the probe begin, once the game has shown its first frame and no longer needs the whole machine.
    void letGo();

private:
    OpenGl _recalled = OpenGl::Unknown;
    int _hold = -1; ///< Closed to let the probe go.
};
