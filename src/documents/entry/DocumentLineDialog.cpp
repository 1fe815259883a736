/*
 * Adds to the common entry dialog what receipt and issue lines share: document number and date,
 * material lookup, running totals and a button that brings back the last entered document. The
 * constructor places the document fields first; a subclass then adds its own rows and calls
 * finishForm last, which completes the form and loads the balance. Values are remembered at OK,
 * saved at closing and restored only into a new row.
 */
#include "DocumentLineDialog.h"

#include "TypedNumber.h"

#include "widgets/DbDateEdit.h"
#include "widgets/DbEdit.h"
#include "widgets/DefaultErrorBox.h"

#include "platform/dataset/Dataset.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <utility>

namespace torvek::documents {

DocumentLineDialog::DocumentLineDialog(data::TdmMain& dm, data::EntryDialogs::Kind kind,
                                       dataset::DataSource& source, settings::IniFile& ini,
                                       QList<RememberedDocument::Value> remembered,
                                       const QString& totalsProcedure, QWidget* parent)
    : DocumentEntryDialog(dm, kind, source, parent), remembered_(*this, ini, std::move(remembered)),
      totals_(dm, totalsProcedure, this),
      btnLast_(new QPushButton(QStringLiteral("&Последний"), this)) {
    dbeNUM_DOK_ = addEdit(QStringLiteral("№ док."), "NUM_DOK");
    addEdit(QStringLiteral("№ док п.п."), "NUM_DOK_POR");
    dbeDATE_DOK_ = addDateEdit(QStringLiteral("Дата док."), "DATE_DOK");
    connect(btnLast_, &QPushButton::clicked, this, &DocumentLineDialog::btnLastClick);
}

void DocumentLineDialog::addMaterialLookup() {
    QToolButton* material = addLookup(QStringLiteral("Код материала"), "KOD_MAT",
                                      QStringLiteral("Поиск материала"), "BitBtn2");
    connect(material, &QToolButton::clicked, this, &DocumentLineDialog::BitBtn2Click);
}

// Call it once, after the subclass's own rows: the audit fields go wherever the current column has
// got to, and FormCreate already works on the finished form.
void DocumentLineDialog::finishForm() {
    addAuditDisplays();
    addLine(totals_.quantityLabel());
    addLine(totals_.amountLabel());
    btnLast_->setObjectName(QStringLiteral("btnLast"));
    btnLast_->setToolTip(QStringLiteral("Последний введенный документ"));
    addButton(btnLast_);
    setFirstControl(dbeNUM_DOK_);
    FormCreate();
}

void DocumentLineDialog::FormCreate() {
    RefreshOstat();
    btnLast_->setEnabled(inserting());
}

void DocumentLineDialog::BitBtn2Click() {
    // The account is proposed only when the material was stored in the row. The balance is
    // refreshed in either case, as a pick that failed midway may still have changed the code.
    if (const auto chosen = pickMaterial())
        widgets::DefaultErrorBox::run(
            [&] { proposeCorrAccount(chosen->value(QStringLiteral("KOD_MAT")).toString()); });
    RefreshOstat();
}

void DocumentLineDialog::proposeCorrAccount(const QString& material) {
    // An account already in the row is kept. Otherwise the first four characters of the code are
    // taken, so "10051234" proposes "1005"; a shorter code is used whole.
    if (dataset().value(u"COR_CH").isNull())
        setValue("COR_CH", material.trimmed().left(4));
}

std::optional<double> DocumentLineDialog::typedNumber(widgets::DbEdit* edit) const {
    // Takes the text now in the control, which the row may not have received yet.
    return TypedNumber::read(dataset().fieldByName(edit->link().fieldName()), edit->text());
}

void DocumentLineDialog::refreshTotals(double quantity, double amount, const char* warehouseField) {
    // Without a date in the row the totals are not asked for, and the labels stay as they were.
    if (dataset().value(u"DATE_DOK").isNull())
        return;
    totals_.refresh({dbeNUM_DOK_->text(), dbeDATE_DOK_->date(), quantity, amount,
                     dataset().value(u"IDNUM"), text(warehouseField)});
}

void DocumentLineDialog::btnLastClick() {
    // Restoring would overwrite the fields of an existing row, so it is confined to inserts here
    // as well as by the button's enabled state.
    if (!inserting())
        return;
    // The subclass is told only when the whole restore went through without an error.
    if (widgets::DefaultErrorBox::run([&] { remembered_.restore(dataset()); }))
        lastDocumentRestored();
}

void DocumentLineDialog::rememberDocument() {
    remembered_.remember(dataset());
}

void DocumentLineDialog::FormClose() {
    // Runs on every closing, Cancel included; an error is shown here and does not stop the dialog
    // from closing.
    widgets::DefaultErrorBox::run([&] { remembered_.save(); });
}

} // namespace torvek::documents
