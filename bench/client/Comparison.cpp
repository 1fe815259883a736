/*
 * Times several variants of a task against each other. add() collects them, run() calls each one
 * once a round and keeps the seconds of the rounds after the warm-up, and print() turns those into
 * median, extremes, rows per second and a ratio to the first variant. The order is therefore add,
 * run with at least one counted round, then print.
 */
#include "Comparison.h"

#include <algorithm>
#include <cstdio>

namespace torvek::bench {

Comparison::Comparison(QString title, int rows) : title_(std::move(title)), rows_(rows) {}

void Comparison::add(const QString& name, Measure measure) {
    variants_.push_back({name, std::move(measure), {}});
}

void Comparison::run(int warmUps, int rounds) {
    const size_t count = variants_.size();
    for (int round = 0; round < warmUps + rounds; ++round) {
        for (size_t i = 0; i < count; ++i) {
            // Shifting the start by the round keeps a variant from always having the same place:
            // with three variants round 0 runs 0, 1, 2 and round 1 runs 1, 2, 0.
            Variant& variant = variants_[(i + static_cast<size_t>(round)) % count];
            const double seconds = variant.measure();
            std::printf("  %s %-16s %8.3f s\n", round < warmUps ? "warm-up" : "run    ",
                        qPrintable(variant.name), seconds);
            std::fflush(stdout);
            if (round >= warmUps)
                variant.seconds.push_back(seconds);
        }
    }
}

double Comparison::median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    // Of 1, 2, 4, 9 the middle pair gives 3; of 1, 2, 4 the middle value gives 2.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void Comparison::print() const {
    if (variants_.empty())
        return;
    const double baseline = median(variants_.front().seconds);
    std::printf("\n%s\n", qPrintable(title_));
    std::printf("  %-16s %10s %10s %10s %12s %10s\n", "variant", "median s", "min s", "max s",
                "rows/s", "ratio");
    for (const Variant& variant : variants_) {
        const double middle = median(variant.seconds);
        const auto [low, high] =
            std::minmax_element(variant.seconds.begin(), variant.seconds.end());
        std::printf("  %-16s %10.3f %10.3f %10.3f %12.0f %10.3f\n", qPrintable(variant.name),
                    middle, *low, *high, rows_ / middle, middle / baseline);
    }
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace torvek::bench
