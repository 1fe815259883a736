#pragma once

#include "reports/documents/BuiltDocument.h"
#include "reports/documents/DocumentOption.h"

#include <functional>

namespace torvek::fb {
class Transaction;
}

namespace torvek::reports {

// One printable document: its short name on the command line ("m15"), the
// caption of its menu item, the inputs it reads beyond the session's, and
// how it is built. Building reads the database through the transaction with
// every input bound as a parameter.
struct DocumentForm {
    using Build = std::function<BuiltDocument(fb::Transaction&, const DocumentInputs&)>;

    QString name;
    QString caption;
    QList<DocumentOption> options;
    Build build;

    // The caption without its menu accelerator.
    QString title() const { return QString(caption).remove(QLatin1Char('&')); }
};

} // namespace torvek::reports
