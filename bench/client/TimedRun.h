#pragma once

#include <QVariant>

namespace torvek::bench {

// One run of one variant. The constructor prepares what the run needs and the
// destructor cleans up; only `run` is timed.
class TimedRun {
public:
    virtual ~TimedRun() = default;
    virtual void run() = 0;
};

// A run that reads rows and keeps their values, to be checked after the run.
class FetchRun : public TimedRun {
public:
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual QVariant value(int row, int column) const = 0;
};

} // namespace torvek::bench
