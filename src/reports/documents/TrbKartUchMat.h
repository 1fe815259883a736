#pragma once

#include "reports/documents/DocumentForm.h"
#include "reports/documents/OrganisationDetails.h"

#include <QDateTime>

namespace torvek::reports {

// The material record card (unified form М-17) of one material at one
// warehouse over a range of days: what the catalogue and the warehouse say
// of the material, then every receipt and issue with the balance after it.
// An empty card prints too.
class TrbKartUchMat {
public:
    // What the foot of every page says of the print: who printed it, on
    // which computer, when, and with which program.
    struct PrintStamp {
        QString databaseUser;
        QString osUserName;
        QDateTime printedAt;
        // The program's description and version; no version, nothing printed.
        QString programName;
        QString programVersion;

        // This program's, printed now.
        static PrintStamp now(const DocumentInputs& inputs);
    };

    static DocumentForm form();
    // GET_KARTUCHMAT_MAT's one row and GET_KARTUCHMAT_DV's movements: date
    // from, date to, material, warehouse.
    static Row material(fb::Transaction& transaction, const DocumentInputs& inputs);
    static RowList movements(fb::Transaction& transaction, const DocumentInputs& inputs);
    // Without a range of days (a command line that gives none) the card
    // covers the reporting period.
    static BuiltDocument build(fb::Transaction& transaction, const DocumentInputs& inputs);
    static DocumentInputs withRange(DocumentInputs inputs);
    static std::unique_ptr<Report> layout(const Row& material, const RowList& movements,
                                          const DocumentInputs& inputs,
                                          const OrganisationDetails& organisation,
                                          const PrintStamp& stamp);

    // " КАРТОЧКА № " and the material code.
    static QString title(const QString& materialCode);
    // "\"18\" декабря 2026 года": the day without a leading zero in quotes.
    static QString dateInWords(const QDate& date);
};

} // namespace torvek::reports
