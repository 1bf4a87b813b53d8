#pragma once

#include <string>
#include <vector>

namespace engine {

// Frame times of a run, summarised at its end.
class FrameStats {
  public:
    void Add(double seconds) { samples_.push_back(seconds); }
    std::size_t count() const { return samples_.size(); }
    // The p-th percentile (nearest rank, 0 < p <= 100) in seconds; 0 without samples.
    double percentile(double p) const;
    double worst() const;
    // "N frames, p50 X ms, p99 Y ms, worst Z ms"
    std::string Summary() const;

  private:
    std::vector<double> samples_;
};

} // namespace engine
