#pragma once

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>

// Measuring inside a step, for the program and the floors alike.

inline double elapsedMs(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

template <typename Step>
double timed(Step step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return elapsedMs(start);
}

// A figure in KiB of /proc/self/status, such as "VmRSS:"; -1 where there is none.
inline long statusKiB(const char *field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, std::strlen(field), field) == 0)
            return std::stol(line.substr(std::strlen(field)));
    return -1;
}

// Lowers the high-water mark to what the process holds now. Where the kernel
// refuses, the mark keeps the start-up's peak, which lies below any load of
// a full log.
inline void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The peak memory since the last resetPeak, above `idleKiB`.
inline long peakAboveKiB(long idleKiB)
{
    return statusKiB("VmHWM:") - idleKiB;
}
