// How much memory a piece of work takes at its peak: the process's peak
// resident size is reset (Linux clear_refs) before the work and read after
// it, so an image allocated and freed inside the work still shows.
#pragma once

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace testsupport {

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when absent.
inline long StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) != 0) continue;
        std::istringstream in(line.substr(field.size() + 1));
        long kb = -1;
        in >> kb;
        return kb;
    }
    return -1;
}

// The peak resident size during `work` above the resident size before it,
// in MB; -1 when the system cannot tell (then the caller skips). Under
// AddressSanitizer, whose red zones and quarantine of freed blocks make the
// peak say nothing about the program, it cannot.
inline double PeakGrowthMb(const std::function<void()>& work) {
#ifdef __SANITIZE_ADDRESS__
    (void)work;
    return -1;
#else
    {
        std::ofstream clear("/proc/self/clear_refs");
        if (!clear || !(clear << "5" << std::flush)) return -1;
    }
    const long before = StatusKb("VmRSS");
    if (before < 0 || StatusKb("VmHWM") < 0) return -1;
    work();
    return (StatusKb("VmHWM") - before) / 1024.0;
#endif
}

}  // namespace testsupport
