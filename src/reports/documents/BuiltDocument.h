#pragma once

#include "reports/engine/Report.h"

#include <QString>

#include <memory>

namespace torvek::reports {

// A prepared document, or the refusal that stopped it ("Нет объектов
// расхода "), shown as is.
struct BuiltDocument {
    std::unique_ptr<Report> report;
    QString refusal;

    static BuiltDocument refused(const QString& text) { return {nullptr, text}; }
};

} // namespace torvek::reports
