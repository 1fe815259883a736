#pragma once

#include "reports/documents/DocumentForm.h"

namespace torvek::reports {

// The documents that can be printed by name, in the order `torvek print
// --list` shows them.
class DocumentForms {
public:
    static const QList<DocumentForm>& all();
    // nullptr for a name no form has.
    static const DocumentForm* find(const QString& name);
};

} // namespace torvek::reports
