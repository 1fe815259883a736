#pragma once

#include "reports/engine/Report.h"
#include "reports/engine/Row.h"

#include <QString>

#include <memory>

namespace torvek::reports {

// A prepared document, or the refusal that stopped it ("Нет объектов
// расхода "), shown as is.
struct BuiltDocument {
    std::unique_ptr<Report> report;
    QString refusal;

    static BuiltDocument refused(const QString& text) { return {nullptr, text}; }
    // A document of lines: refused without any, else laid out over them.
    template <typename Layout>
    static BuiltDocument ofLines(const RowList& lines, const QString& refusal, Layout layout) {
        if (lines.isEmpty())
            return refused(refusal);
        return {layout(), QString()};
    }
};

} // namespace torvek::reports
