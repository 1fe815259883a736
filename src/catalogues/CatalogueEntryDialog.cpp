/*
 * Builds a form of labelled controls bound to one data source and turns two buttons into post or
 * cancel on its dataset. Derived constructors call the add functions in the order the rows should
 * appear, and each ends in addRow. Confirming an edited row only posts it: the card closes when
 * the accept callback held by registration_ is called. Cancelling closes the card directly.
 */
#include "CatalogueEntryDialog.h"

#include "data/TdmMain.h"
#include "widgets/DbEdit.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DefaultErrorBox.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Dataset.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvek::catalogues {

namespace {

// The width of the controls: a name of 150 characters stays readable.
constexpr int controlWidth = 380;

// A read-only control looks like the menu, not like a field to type into.
void showAsReadOnly(QWidget& control) {
    // The palette is a copy, so the new base colour takes effect only through setPalette.
    QPalette palette = control.palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    control.setPalette(palette);
}

} // namespace

CatalogueEntryDialog::CatalogueEntryDialog(data::TdmMain& dm, data::EntryDialogs::Kind kind,
                                           dataset::DataSource& source, QWidget* parent)
    : QDialog(parent), source_(source),
      registration_(dm.entryDialogs(), kind, [this] { accept(); }), form_(new QFormLayout),
      btnOk_(new QPushButton(QStringLiteral("&Да"), this)),
      btnCancel_(new QPushButton(QStringLiteral("&Отмена"), this)) {
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    form_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    btnOk_->setObjectName(QStringLiteral("bbtnOk"));
    btnCancel_->setObjectName(QStringLiteral("bbtnCancel"));
    btnOk_->setDefault(true);
    // A focused auto-default button would take over as the default, and Enter on it would then
    // cancel instead of confirm.
    btnCancel_->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(btnOk_, QDialogButtonBox::AcceptRole);
    buttons->addButton(btnCancel_, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    // The form gets its owner and its place above the buttons here, so rows that derived
    // constructors add later still land above them.
    layout->addLayout(form_);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    // Keeps the card at its size hint, so it grows with rows added after this constructor and the
    // user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The buttons' own clicks are connected, not the box's accepted signal, because confirming
    // must post first and may leave the card open.
    connect(btnOk_, &QPushButton::clicked, this, &CatalogueEntryDialog::btnOkClick);
    connect(btnCancel_, &QPushButton::clicked, this, &CatalogueEntryDialog::btnCancelClick);
}

CatalogueEntryDialog::~CatalogueEntryDialog() = default;

dataset::Dataset* CatalogueEntryDialog::dataset() const {
    return source_.dataset();
}

// The control is named after its field, so the edit for KOD can be found as "KOD". The buddy is
// set by hand because addRow does so only when it is given text instead of a label widget.
void CatalogueEntryDialog::addRow(const QString& label, QWidget* control, const char* field) {
    control->setObjectName(QString::fromLatin1(field));
    control->setMinimumWidth(controlWidth);
    auto* caption = new QLabel(label, this);
    caption->setBuddy(control);
    form_->addRow(caption, control);
}

widgets::DbEdit* CatalogueEntryDialog::addEdit(const QString& label, const char* field) {
    auto* edit = new widgets::DbEdit(this);
    edit->setDataSource(&source_);
    edit->setFieldName(QString::fromLatin1(field));
    addRow(label, edit, field);
    return edit;
}

widgets::DbEdit* CatalogueEntryDialog::addCodeEdit(const QString& label, const char* field) {
    codeEdit_ = addEdit(label, field);
    // The state is read once, while the row is built, so the dataset must already be in Edit for
    // the code to be locked. A row being inserted keeps its code open for typing.
    const dataset::Dataset* data = dataset();
    if (data && data->state() == dataset::Dataset::State::Edit) {
        codeEdit_->setDisplayOnly(true);
        showAsReadOnly(*codeEdit_);
    }
    return codeEdit_;
}

widgets::DbLookupCombo* CatalogueEntryDialog::addLookup(const QString& label, const char* field,
                                                        dataset::Dataset& lookup,
                                                        const char* keyField) {
    auto* combo = new widgets::DbLookupCombo(this);
    combo->setDataSource(&source_);
    combo->setFieldName(QString::fromLatin1(field));
    // The key is passed apart from the field because their names can differ: the material card
    // pairs KG with NRG. The shown column is fixed, so each lookup dataset needs a NAIM.
    combo->setLookup(&lookup, QString::fromLatin1(keyField), QStringLiteral("NAIM"));
    addRow(label, combo, field);
    return combo;
}

widgets::DbEdit* CatalogueEntryDialog::addDisplay(const QString& label, const char* field) {
    widgets::DbEdit* edit = addEdit(label, field);
    edit->setDisplayOnly(true);
    // Takes the display out of the Tab order as well as out of reach of clicks.
    edit->setFocusPolicy(Qt::NoFocus);
    showAsReadOnly(*edit);
    return edit;
}

void CatalogueEntryDialog::addAuditDisplays() {
    addDisplay(QStringLiteral("Уникальн. №"), "IDNUM");
    addDisplay(QStringLiteral("Пользователь"), "IDUSER");
    addDisplay(QStringLiteral("Дата измен."), "DATE_M");
}

void CatalogueEntryDialog::btnOkClick() {
    dataset::Dataset* data = dataset();
    // With no dataset, or no row being edited, there is nothing to post and no stored row to
    // trigger the close, so the card accepts at once.
    if (!data || !data->isEditing()) {
        accept();
        return;
    }
    // A stored row closes the card through the data module.
    widgets::DefaultErrorBox::run([&] { data->post(); });
}

void CatalogueEntryDialog::btnCancelClick() {
    dataset::Dataset* data = dataset();
    // Cancel is sent only while a row is being edited, and before reject, so the discard comes
    // ahead of the close.
    if (data && data->isEditing())
        widgets::DefaultErrorBox::run([&] { data->cancel(); });
    reject();
}

void CatalogueEntryDialog::keyPressEvent(QKeyEvent* event) {
    // QDialog would answer Esc with a bare reject, leaving the row in edit state. Esc with a
    // modifier, and Enter, go on to QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        btnCancelClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CatalogueEntryDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Stays null in a card that never calls addCodeEdit.
    if (codeEdit_)
        codeEdit_->setFocus();
}

} // namespace torvek::catalogues
