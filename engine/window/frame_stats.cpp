/*
 * Boils the recorded frame times, kept in seconds, down to one line in milliseconds; each
 * percentile sorts its own copy.
 */
#include "engine/window/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

double FrameStats::percentile(double p) const {
    if (samples_.empty()) return 0;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    // With 10 samples, p50 gives rank 5 and p99 rounds 9.9 up to rank 10, the slowest frame.
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * double(sorted.size()));
    // At p = 0 the rank is 0, and the unsigned subtraction would wrap without the floor of 1.
    const std::size_t index = std::size_t(std::max(rank, 1.0)) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

double FrameStats::worst() const {
    return samples_.empty() ? 0 : *std::max_element(samples_.begin(), samples_.end());
}

std::string FrameStats::Summary() const {
    char line[160];
    std::snprintf(line, sizeof line, "%zu frames, p50 %.1f ms, p99 %.1f ms, worst %.1f ms", count(),
                  percentile(50) * 1000.0, percentile(99) * 1000.0, worst() * 1000.0);
    return line;
}

} // namespace engine
