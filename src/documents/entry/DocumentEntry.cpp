/*
 * Builds the entry dialog that fits the document kind, runs it modally and then makes sure the
 * shared row is out of edit state.
 */
#include "DocumentEntry.h"

#include "ModalRun.h"
#include "TfmCorrOstatky.h"
#include "TfmCorrPrihod.h"
#include "TfmCorrRashod.h"

#include "data/TdmMain.h"
#include "widgets/DefaultErrorBox.h"

#include "platform/dataset/Dataset.h"

#include <memory>

namespace torvek::documents {

void showDocumentEntry(DocumentKind kind, data::TdmMain& dm, settings::IniFile& ini,
                       QWidget* parent) {
    std::unique_ptr<DocumentEntryDialog> dialog;
    switch (kind) {
    case DocumentKind::Prihod:
        dialog = std::make_unique<TfmCorrPrihod>(dm, ini, parent);
        break;
    case DocumentKind::Rashod:
        dialog = std::make_unique<TfmCorrRashod>(dm, ini, parent);
        break;
    case DocumentKind::Ostatky:
        dialog = std::make_unique<TfmCorrOstatky>(dm, parent);
        break;
    }
    // The pointer is dereferenced here, so a new DocumentKind needs its own case above.
    ModalRun::exec(*dialog);
    // However the dialog went, the row is not left half edited.
    dataset::Dataset& row = dialog->dataset();
    // OK and Cancel normally end the editing themselves; the close box does not, which leaves the
    // cancelling to this line.
    if (row.isEditing())
        widgets::DefaultErrorBox::run([&] { row.cancel(); });
}

} // namespace torvek::documents
