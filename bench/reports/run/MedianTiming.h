#pragma once

#include <functional>

namespace torvek::bench {

// The median time of a write over some rounds after one warm-up, and the
// page count it made.
struct MedianTiming {
    double milliseconds = 0;
    int pages = 0;

    // write returns the page count.
    static MedianTiming of(int rounds, const std::function<int()>& write);
};

} // namespace torvek::bench
