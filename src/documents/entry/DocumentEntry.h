#pragma once

class QWidget;

namespace torvek::data {
class TdmMain;
}

namespace torvek::settings {
class IniFile;
}

namespace torvek::documents {

enum class DocumentKind { Prihod, Rashod, Ostatky };

// Shows the entry dialog for the current row of the kind's shared dataset
// (quPrihod / quRashod / quOstatky), which the caller has already put into
// insert or edit state; modal; afterwards a row still being edited is cancelled.
void showDocumentEntry(DocumentKind kind, data::TdmMain& dm, settings::IniFile& ini,
                       QWidget* parent);

} // namespace torvek::documents
