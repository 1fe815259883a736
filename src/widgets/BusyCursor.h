#pragma once

#include <QApplication>

namespace torvek::widgets {

// The hourglass for the length of a scope: long server calls and transfers
// show it, and it goes away however the scope ends, an exception included.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace torvek::widgets
