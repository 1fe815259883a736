/*
 * Turns vmime's byte counts into rising percentages, so that the observer hears of a step once
 * however often vmime calls.
 */
#pragma once

#include "platform/mail/TransferObserver.h"

#include <vmime/vmime.hpp>

namespace torvek::mail {

// Passes a transfer's progress to the observer in steps of 10 %.
class PercentSteps : public vmime::utility::progressListener {
public:
    explicit PercentSteps(TransferObserver& observer) : observer_(observer) {}

    // Below zero, so that step 0 is reported too.
    void start(const size_t) override { reported_ = -1; }
    void progress(const size_t current, const size_t total) override {
        if (total == 0)
            return;
        // 37 of 120 bytes is 30 %; a count beyond the total is held at 100.
        const int percent = static_cast<int>(std::min<size_t>(current * 100 / total, 100));
        const int step = percent / 10 * 10;
        if (step > reported_) {
            reported_ = step;
            observer_.progress(step);
        }
    }
    void stop(const size_t total) override { progress(total, total); }

private:
    TransferObserver& observer_;
    int reported_ = -1;
};

} // namespace torvek::mail
