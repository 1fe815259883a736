/*
 * Times a callback round by round and reports the median with the last round's page count.
 */
#include "MedianTiming.h"

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

namespace torvek::bench {

MedianTiming MedianTiming::of(int rounds, const std::function<int()>& write) {
    write(); // warm-up: fonts, caches
    std::vector<double> times;
    int pages = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        pages = write();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    // Needs at least one round; an even count takes the upper middle.
    return {times[times.size() / 2], pages};
}

} // namespace torvek::bench
