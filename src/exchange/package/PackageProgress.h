#pragma once

#include <QStringList>

#include <functional>

namespace torvek::exchange {

// What a long package operation tells its caller while it runs. Either
// member may be empty.
struct PackageProgress {
    // The wait window's text, one entry a line ("Подождите, пожалуйста, ",
    // "пока экспортируется", "база остатков").
    std::function<void(const QStringList& lines)> showLines;
    // Called between rows now and then, so that pending window messages run.
    std::function<void()> keepResponsive;

    void show(const QStringList& lines) const {
        if (showLines)
            showLines(lines);
    }
    void idle() const {
        if (keepResponsive)
            keepResponsive();
    }
};

} // namespace torvek::exchange
