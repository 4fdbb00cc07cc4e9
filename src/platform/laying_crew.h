#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/sdl.h"

/// Lays pictures by hand, as `blend` and `fill` do, a frame's worth at a time: what is asked for waits until `finish`,
/// which first stretches the pictures to be stretched, one at a time on each thread, then shares the target's rows out
/// in bands between the calling thread and a few threads of its own. Each band gets every picture in the order asked,
/// so the pixels are those of laying them one after another.
class LayingCrew {
public:
    /// With no helpers all is laid on the calling thread.
    explicit LayingCrew(int helpers);
    ~LayingCrew();
    LayingCrew(const LayingCrew&) = delete;
    LayingCrew& operator=(const LayingCrew&) = delete;

    /// As `blend`. The picture must stay as it is until `finish`.
    void blend(const SDL_Surface& picture, glm::ivec2 at, const SDL_Rect& clip, Uint8 alpha, bool isOpaque);
    /// Stretches `from` over the whole of `to`, which is of the same format, 32 bits a pixel; both must stay until
    /// `finish`, and `to` is only written then, before anything is laid. Where that fails, `to` is left transparent.
    void stretch(const SDL_Surface& from, SDL_Surface& to);
    /// As `fill`.
    void fill(Uint32 pixel, int alphaShift, const SDL_Rect& area, const SDL_Rect& clip, Uint8 alpha);
    /// Lays everything asked for since the last call on `target`, and returns once it is there.
    void finish(SDL_Surface& target);

    /// A few, on a processor that has cores to spare.
    static int helpersForThisMachine();

private:
    struct Job {
        const SDL_Surface* picture; ///< Null for a fill,
        Uint32 pixel;               ///< of this pixel,
        int alphaShift;             ///< whose alpha lies here.
        SDL_Rect area;
        SDL_Rect clip;
        Uint8 alpha;
        bool isOpaque;
    };

    using Task = void (LayingCrew::*)();

    /// Runs `task` on this thread, and on the helpers too where `isShared`, and returns once all have finished it.
    void _run(Task task, bool isShared);
    /// Takes stretches until none is left.
    void _stretchAll();
    /// Takes bands until none is left.
    void _layAll();
    void _serve();

    const int _helpers;
    std::vector<Job> _jobs;
    std::vector<std::pair<const SDL_Surface*, SDL_Surface*>> _stretches;
    std::vector<std::thread> _threads; ///< Started at the first frame that shares its work,
    bool _hasStarted = false;          ///< which has come.

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    std::uint64_t _round = 0; ///< Counts the tasks shared, and tells the helpers that one has come.
    Task _task = nullptr;
    int _idle = 0; ///< Helpers finished with this round.
    bool _isEnding = false;

    // The round being laid.
    SDL_Surface* _target = nullptr;
    int _top = 0;
    int _bands = 0;
    std::atomic<int> _nextBand = 0;
    std::atomic<std::size_t> _nextStretch = 0;
};
