#pragma once

#include <QString>

namespace torvek::data {

class RowChecks;

// Completes the names shown beside the codes of a stock row from the
// catalogues, where the row has none yet.
class CatalogueNames {
public:
    // nameField := KART_POST.NAIM of the counterparty in codeField.
    static void counterparty(const RowChecks& checks, const QString& nameField,
                             const QString& codeField);
    // NAIM_MAT := KART_MAT.NAIM of KOD_MAT.
    static void material(const RowChecks& checks);

private:
    static void fill(const RowChecks& checks, const QString& nameField, const QString& sql,
                     const QString& codeField);
};

} // namespace torvek::data
