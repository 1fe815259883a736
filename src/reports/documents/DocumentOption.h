#pragma once

#include "reports/documents/DocumentInputs.h"

#include <QList>
#include <QString>

#include <functional>

namespace torvek::reports {

// One input of a document as the command line takes it ("--warehouse
// 000001"): the option's name, the placeholder of its value for the help
// text, and how the value goes into the inputs. Dates are "dd.mm.yyyy".
struct DocumentOption {
    // False when the value does not read (a date that is none).
    using Apply = std::function<bool(DocumentInputs&, const QString&)>;

    QString name;
    QString placeholder;
    QString help;
    Apply apply;

    // The document's warehouse code.
    static DocumentOption warehouse(const QString& help);
    static DocumentOption documentNumber();
    static DocumentOption documentDate();
    static DocumentOption material();
    static DocumentOption dateFrom();
    static DocumentOption dateTo();
    static DocumentOption supplementaryInfo();
    static DocumentOption materialGroup();

    // What every document may read: the period (its month, "mm.yyyy" or any
    // date in it), the part, the signatory.
    static QList<DocumentOption> session();

    static QDate parseDate(const QString& text);
};

} // namespace torvek::reports
