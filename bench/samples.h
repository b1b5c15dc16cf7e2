#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace kazeruno {

// One timed run of a contender, in seconds.
struct TSample {
    double Wall;
    double Cpu;  // user and system time of this process and of the children it waited for
};

// The median of values; runs on a busy machine have outliers that a mean would take in.
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The median of one field (Wall or Cpu) of samples.
inline double Median(const std::vector<TSample>& samples, double TSample::*field) {
    std::vector<double> values;
    for (const TSample& sample : samples)
        values.push_back(sample.*field);
    return Median(std::move(values));
}

}  // namespace kazeruno
