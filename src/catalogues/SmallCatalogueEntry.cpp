/*
 * Adds its rows in display order: code first, name next, and the audit displays last, just above
 * the buttons.
 */
#include "SmallCatalogueEntry.h"

namespace torvek::catalogues {

SmallCatalogueEntry::SmallCatalogueEntry(data::TdmMain& dm, data::EntryDialogs::Kind kind,
                                         dataset::DataSource& source, QWidget* parent)
    : CatalogueEntryDialog(dm, kind, source, parent) {
    addCodeEdit(QStringLiteral("Код"), "KOD");
    addEdit(QStringLiteral("Наименование"), "NAIM");
    addAuditDisplays();
}

} // namespace torvek::catalogues
