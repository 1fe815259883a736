#pragma once

#include <QString>

namespace torvek::data {

class RowChecks;

// Checks and completions shared by balance rows, receipt lines and issue lines.
class DocumentChecks {
public:
    // In single-warehouse mode a row of another warehouse is refused.
    static void ownWarehouse(const RowChecks& checks, const QString& field, const QString& message);
    // The row belongs to the session's period and part.
    static void periodAndPart(const RowChecks& checks);

    static void corrAccount(const RowChecks& checks);
    static void documentNumber(const RowChecks& checks);
    static void documentDate(const RowChecks& checks);
    static void recipient(const RowChecks& checks);
    static void material(const RowChecks& checks);

    // The price of a row is its amount per unit.
    static void priceFromAmount(const RowChecks& checks);
};

} // namespace torvek::data
