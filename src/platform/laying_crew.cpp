/*
 * Requests only queue up here until `finish` works them off in two rounds: the stretches first,
 * since a later blend may lay what they produce, then the rows of the target in bands. In each
 * round the threads draw numbers from an atomic counter, so whichever is free takes the next
 * piece. The mutex guards the round, its task, the idle count and the ending flag. The queues and
 * the target are read without it, because they change only between rounds, while every helper
 * waits.
 */
#include "platform/laying_crew.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/blend.h"
#include "platform/image.h"

namespace {

/// Rows of a band: small enough for every thread to finish at about the same time, large enough to cost nothing.
constexpr int BAND_ROWS = 16;
/// Work below this many pixels is done at once, on the calling thread, which is quicker than waking the others.
constexpr long SHARED_PIXELS = 256 * 1024;
constexpr int MOST_HELPERS = 3;

} // namespace

LayingCrew::LayingCrew(int helpers) : _helpers(std::max(0, helpers)) {}

LayingCrew::~LayingCrew() {
    {
        // Set under the lock, or a helper that has just found the flag false, but does not sleep
        // yet, would miss the wake-up and `join` would never return.
        const std::scoped_lock lock(_mutex);
        _isEnding = true;
    }
    _wake.notify_all();
    for (std::thread& thread : _threads)
        thread.join();
}

int LayingCrew::helpersForThisMachine() {
    // The count is 0 where it can't be told, which gives -1 and is raised to 0; 8 threads give 7,
    // cut to 3.
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 0, MOST_HELPERS);
}

void LayingCrew::blend(const SDL_Surface& picture, glm::ivec2 at, const SDL_Rect& clip, Uint8 alpha, bool isOpaque) {
    _jobs.push_back({&picture, 0, 0, {at.x, at.y, picture.w, picture.h}, clip, alpha, isOpaque});
}

void LayingCrew::stretch(const SDL_Surface& from, SDL_Surface& to) {
    _stretches.emplace_back(&from, &to);
}

void LayingCrew::fill(Uint32 pixel, int alphaShift, const SDL_Rect& area, const SDL_Rect& clip, Uint8 alpha) {
    _jobs.push_back({nullptr, pixel, alphaShift, area, clip, alpha, false});
}

void LayingCrew::finish(SDL_Surface& target) {
    long pixels = 0;
    // With nothing to lay, `top` stays at the height and `bottom` at 0, which makes no bands.
    int top = target.h;
    int bottom = 0;
    for (const Job& job : _jobs) {
        SDL_Rect within{};
        if (SDL_IntersectRect(&job.area, &job.clip, &within)) {
            pixels += static_cast<long>(within.w) * within.h;
            top = std::min(top, within.y);
            bottom = std::max(bottom, within.y + within.h);
        }
    }
    for (const auto& [from, to] : _stretches)
        pixels += static_cast<long>(to->w) * to->h;

    _target = &target;
    _top = std::max(0, top);
    // Rounded up: rows 10 to 50 make (40 + 15) / 16 = 3 bands, from 10, 26 and 42. The last one
    // reaches past 50, where the jobs' own clips end it.
    _bands = bottom > _top ? (bottom - _top + BAND_ROWS - 1) / BAND_ROWS : 0;
    _nextBand = 0;
    _nextStretch = 0;
    const bool isShared = _helpers > 0 && pixels >= SHARED_PIXELS;
    if (!_stretches.empty())
        _run(&LayingCrew::_stretchAll, isShared);
    if (_bands > 0)
        _run(&LayingCrew::_layAll, isShared);
    _jobs.clear();
    _stretches.clear();
}

void LayingCrew::_run(Task task, bool isShared) {
    if (!isShared) {
        (this->*task)();
        return;
    }
    if (!std::exchange(_hasStarted, true)) {
        // A system that will not start as many threads gets the work done by those that it does start.
        try {
            for (int i = 0; i < _helpers; ++i)
                _threads.emplace_back([this] { _serve(); });
        } catch (const std::system_error&) {
        }
    }
    {
        const std::scoped_lock lock(_mutex);
        _task = task;
        _idle = 0;
        // A new thread has seen round 0, so it takes this one even if it first looks after the
        // notification.
        ++_round;
    }
    _wake.notify_all();
    (this->*task)();
    std::unique_lock lock(_mutex);
    // Counts the threads that did start, not `_helpers`. A helper that wakes late and finds
    // nothing left must report too, since the next round resets the counters.
    _done.wait(lock, [&] { return _idle == static_cast<int>(_threads.size()); });
}

void LayingCrew::_stretchAll() {
    for (std::size_t i = _nextStretch++; i < _stretches.size(); i = _nextStretch++) {
        const auto [from, to] = _stretches[i];
        // The library only reads the picture that it stretches.
        if (SDL_SoftStretchLinear(const_cast<SDL_Surface*>(from), nullptr, to, nullptr) != 0)
            for (int y = 0; y < to->h; ++y)
                std::memset(rowOf<Uint8>(*to, y), 0, 4 * static_cast<std::size_t>(to->w));
    }
}

void LayingCrew::_layAll() {
    for (int band = _nextBand++; band < _bands; band = _nextBand++) {
        const SDL_Rect rows{0, _top + band * BAND_ROWS, _target->w, BAND_ROWS};
        for (const Job& job : _jobs) {
            SDL_Rect clip{};
            // Only the clip shrinks to the band; the job's position stays, so each band shows its
            // own part of the picture.
            if (!SDL_IntersectRect(&job.clip, &rows, &clip))
                continue;
            if (job.picture)
                ::blend(*_target, *job.picture, {job.area.x, job.area.y}, clip, job.alpha, job.isOpaque);
            else
                ::fill(*_target, job.pixel, job.alphaShift, job.area, clip, job.alpha);
        }
    }
}

void LayingCrew::_serve() {
    std::uint64_t seen = 0;
    for (;;) {
        Task task = nullptr;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [&] { return _isEnding || _round != seen; });
            if (_isEnding)
                return;
            seen = _round;
            task = _task;
        }
        (this->*task)();
        {
            const std::scoped_lock lock(_mutex);
            ++_idle;
        }
        // One is enough: only the thread in `_run` waits for this.
        _done.notify_one();
    }
}
