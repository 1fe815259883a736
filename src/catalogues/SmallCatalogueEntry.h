#pragma once

#include "CatalogueEntryDialog.h"

namespace torvek::catalogues {

// The card of a small code list: its code and name.
class SmallCatalogueEntry : public CatalogueEntryDialog {
    Q_OBJECT

public:
    SmallCatalogueEntry(data::TdmMain& dm, data::EntryDialogs::Kind kind,
                        dataset::DataSource& source, QWidget* parent);
};

} // namespace torvek::catalogues
