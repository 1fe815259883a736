/*
 * Shows a wait window between begin and end; lines set outside that span are dropped.
 */
#include "WaitWindow.h"

#include "TfmExpImpWait.h"

#include <QCoreApplication>

namespace torvek::tools {

// Constructor and destructor stand here, where TfmExpImpWait is complete, because the unique_ptr
// must be able to delete it.
WaitWindow::WaitWindow() = default;
WaitWindow::~WaitWindow() = default;

void WaitWindow::begin() {
    window_ = std::make_unique<TfmExpImpWait>();
    window_->show();
    // Lets the window paint before the caller's work holds up the event loop; clicks and keys stay
    // queued.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WaitWindow::setLines(const QString& first, const QString& second, const QString& third) {
    if (window_)
        window_->setLines(first, second, third);
}

void WaitWindow::end() {
    window_.reset();
}

} // namespace torvek::tools
