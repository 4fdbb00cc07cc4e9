#pragma once

// The measuring that the game and its floor share. Each figure is printed as a line "name value".

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

inline void report(const char* name, double value) {
    std::printf("%s %f\n", name, value);
    std::fflush(stdout);
}

template <class Work>
double millisecondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

template <class Work>
double medianMillisecondsOf(int runs, Work&& work) {
    std::vector<double> times(runs);
    for (double& time : times)
        time = millisecondsOf(work);
    std::ranges::sort(times);
    return times[times.size() / 2];
}

/// The processor time of all threads over ten seconds of paced frames, in percent of one core.
template <class Frame>
double processorShareOf(Frame&& frame) {
    const std::clock_t start = std::clock();
    const double elapsed = millisecondsOf([&] {
        for (int i = 0; i < 600; ++i)
            frame();
    });
    return 100.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / (elapsed / 1000);
}

/// A figure of /proc/self/status, such as "VmHWM:".
inline double statusOf(const char* name) {
    std::ifstream status("/proc/self/status");
    double value = 0;
    for (std::string word; status >> word;)
        if (word == name)
            status >> value;
    return value;
}

inline double peakMegabytes() {
    return statusOf("VmHWM:") / 1024;
}

inline double threadCount() {
    return statusOf("Threads:");
}

/// Whether the process has mapped OpenGL or one of its drivers, which cost a software OpenGL 50 MB and 30 threads.
inline bool hasOpenGl() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        for (const char* name : {"/dri/", "/libLLVM", "/libGL", "/libEGL"})
            if (line.find(name) != std::string::npos)
                return true;
    return false;
}
