/*
 * Runs one of three catalogue searches and carries the chosen row's fields back to the entry
 * dialog. The public methods differ only in the dialog they build and the field names they ask
 * for; answer() does the rest.
 */
#include "Lookup.h"

#include "ModalRun.h"

#include "catalogues/TfmFindMat.h"
#include "catalogues/TfmFindObjects.h"
#include "catalogues/TfmFindPolPost.h"

namespace torvek::documents {

namespace {

// The names asked for become the keys of the answer. The values are copied out here because the
// caller's search dialog is destroyed as soon as its method returns.
std::optional<QVariantHash> answer(widgets::SearchDialog& search,
                                   std::initializer_list<const char*> fields) {
    // A closed search gives no hash at all, so a caller can tell it from a chosen row whose fields
    // are empty.
    if (ModalRun::exec(search) != QDialog::Accepted)
        return std::nullopt;
    QVariantHash chosen;
    for (const char* field : fields)
        chosen.insert(QString::fromLatin1(field), search.value(QString::fromLatin1(field)));
    return chosen;
}

} // namespace

std::optional<QVariantHash> Lookup::counterparty(data::TdmMain& dm, QWidget* parent) {
    catalogues::TfmFindPolPost search(dm, parent);
    return answer(search, {"SKLAD", "NAIM"});
}

std::optional<QVariantHash> Lookup::material(data::TdmMain& dm, QWidget* parent) {
    catalogues::TfmFindMat search(dm, parent);
    return answer(search, {"KOD_MAT", "NAIM", "CENA"});
}

std::optional<QVariantHash> Lookup::writeOffObject(data::TdmMain& dm, QWidget* parent) {
    catalogues::TfmFindObjects search(dm, parent);
    return answer(search, {"KOD"});
}

} // namespace torvek::documents
