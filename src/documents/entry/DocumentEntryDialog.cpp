/*
 * Lays out and runs the form common to the document entry dialogs. Subclasses call the add
 * functions from their constructors, and each call appends to the current column of a grid, so
 * call order decides the position on screen. Controls are bound to the row of the shared dataset,
 * through which lookups, the balance line and OK all work. A successful post comes back through
 * the registration as accept(), and closing by any route passes through done(), which calls
 * FormClose. Errors from the dataset are shown in a box and leave the dialog usable.
 */
#include "DocumentEntryDialog.h"

#include "BalanceLine.h"
#include "Lookup.h"

#include "data/TdmMain.h"
#include "widgets/ControlCaption.h"
#include "widgets/DbDateEdit.h"
#include "widgets/DbEdit.h"
#include "widgets/DefaultErrorBox.h"
#include "widgets/KeyPreview.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Dataset.h"
#include "platform/dataset/FieldValueError.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvek::documents {

namespace {

// Wide enough for the longest code or document number with room to spare.
constexpr int controlWidth = 180;
// Each column of fields takes a label, a control and up to two buttons.
constexpr int cellsPerColumn = 4;

// The parent owns the new control, so callers keep plain pointers and delete nothing.
template <class Control>
Control* boundControl(QWidget* parent, dataset::DataSource& source, const char* field) {
    auto* control = new Control(parent);
    control->setDataSource(&source);
    control->setFieldName(QString::fromLatin1(field));
    return control;
}

// Shows its field and is passed over by Tab.
void makeDisplay(widgets::DbEdit* edit) {
    edit->setDisplayOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
}

} // namespace

DocumentEntryDialog::DocumentEntryDialog(data::TdmMain& dm, data::EntryDialogs::Kind kind,
                                         dataset::DataSource& source, QWidget* parent)
    : QDialog(parent), dm_(dm), source_(source),
      registration_(dm.entryDialogs(), kind, [this] { accept(); }), fields_(new QGridLayout),
      lines_(new QGridLayout), buttons_(new QHBoxLayout),
      laOstat_(new QLabel(QStringLiteral("Остаток:"), this)),
      btnOk_(new QPushButton(QStringLiteral("&Да"), this)),
      btnCancel_(new QPushButton(QStringLiteral("&Отмена"), this)) {
    // Removes the "?" button that Qt may put in a dialog's title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    laOstat_->setObjectName(QStringLiteral("laOstat"));
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));
    // Enter reaches the dialog's own handler, never a default button.
    btnOk_->setAutoDefault(false);
    btnCancel_->setAutoDefault(false);
    fields_->setHorizontalSpacing(6);
    buttons_->addStretch();
    buttons_->addWidget(btnOk_);
    buttons_->addWidget(btnCancel_);
    lines_->addWidget(laOstat_, 0, 0);
    auto* layout = new QVBoxLayout(this);
    // The three inner layouts were created without a parent; adding them here hands them over to
    // this layout.
    layout->addLayout(fields_);
    layout->addSpacing(6);
    layout->addLayout(lines_);
    layout->addSpacing(6);
    layout->addLayout(buttons_);
    // The dialog follows its size hint, so it grows with the rows that subclasses add later, and
    // the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(btnOk_, &QPushButton::clicked, this, &DocumentEntryDialog::btnOkClick);
    connect(btnCancel_, &QPushButton::clicked, this, &DocumentEntryDialog::btnCancelClick);
    new widgets::KeyPreview(*this, [this](QKeyEvent& event) { return FormKeyDown(event); });
}

DocumentEntryDialog::~DocumentEntryDialog() = default;

dataset::Dataset& DocumentEntryDialog::dataset() const {
    // The source must have a dataset for as long as the dialog lives, since the pointer is
    // dereferenced without a check.
    return *source_.dataset();
}

bool DocumentEntryDialog::inserting() const {
    return dataset().state() == dataset::Dataset::State::Insert;
}

QString DocumentEntryDialog::text(const char* field) const {
    // A null field gives an empty string, which BalanceLine::text takes as a missing code.
    return dataset().value(QString::fromLatin1(field)).toString().trimmed();
}

void DocumentEntryDialog::setValue(const char* field, const QVariant& value) {
    const QString name = QString::fromLatin1(field);
    try {
        // A refusal is thrown again with a message built from the control's caption, so the user
        // reads the label on the form and not a column name. Callers need an error box around this
        // call.
        dataset().setValue(name, value);
    } catch (const dataset::FieldValueError& refused) {
        throw dataset::Error(refused.messageFor(widgets::ControlCaption::ofField(*this, name)));
    }
}

void DocumentEntryDialog::showBalance(const char* materialField, const char* warehouseField) {
    // If the balance cannot be read, setText is not reached and the label keeps its earlier text.
    widgets::DefaultErrorBox::run([&] {
        laOstat_->setText(BalanceLine::text(dm_, text(materialField), text(warehouseField)));
    });
}

std::optional<QVariantHash> DocumentEntryDialog::pick(Search search,
                                                      std::initializer_list<Taken> taken) {
    std::optional<QVariantHash> chosen;
    // Search and storing share one error box, so a failure in either gives nullopt. Closing the
    // search is no error: stored is then true but chosen is empty, and the result is again
    // nullopt. Fields are filled in the order listed, and a refusal stops the filling at that
    // field.
    const bool stored = widgets::DefaultErrorBox::run([&] {
        chosen = search(dm_, this);
        if (chosen)
            for (const Taken& value : taken)
                setValue(value.field, chosen->value(QString::fromLatin1(value.from)));
    });
    return stored ? chosen : std::nullopt;
}

std::optional<QVariantHash> DocumentEntryDialog::pickCounterparty(const char* codeField,
                                                                  const char* nameField) {
    return pick(&Lookup::counterparty, {{codeField, "SKLAD"}, {nameField, "NAIM"}});
}

std::optional<QVariantHash> DocumentEntryDialog::pickMaterial() {
    return pick(&Lookup::material, {{"KOD_MAT", "KOD_MAT"}, {"NAIM_MAT", "NAIM"}});
}

// ---- the form

void DocumentEntryDialog::addRow(const QString& label, QWidget* control, const char* field,
                                 std::initializer_list<QWidget*> after) {
    control->setObjectName(QString::fromLatin1(field));
    control->setMinimumWidth(controlWidth);
    auto* caption = new QLabel(label, this);
    caption->setBuddy(control);
    // Grid cells are counted across columns: in column 1 the label takes cell 4, the control cell
    // 5 and the widgets after it cells 6 and 7. A third widget would run into the next column's
    // label.
    const int first = column_ * cellsPerColumn;
    fields_->addWidget(caption, row_, first, Qt::AlignRight | Qt::AlignVCenter);
    fields_->addWidget(control, row_, first + 1);
    lastControl_ = control;
    int cell = first + 2;
    // Null entries are skipped because addLookup passes its optional neighbour on unchecked. Tab
    // is chained explicitly, since these widgets may have been created before the control they
    // follow, as the lookup button is.
    for (QWidget* widget : after)
        if (widget) {
            fields_->addWidget(widget, row_, cell++);
            if (lastControl_)
                QWidget::setTabOrder(lastControl_, widget);
            lastControl_ = widget;
        }
    ++row_;
}

widgets::DbEdit* DocumentEntryDialog::addEdit(const QString& label, const char* field) {
    auto* edit = boundControl<widgets::DbEdit>(this, source_, field);
    addRow(label, edit, field);
    return edit;
}

widgets::DbEdit* DocumentEntryDialog::addHiddenEdit(const QString& label, const char* field) {
    widgets::DbEdit* edit = addEdit(label, field);
    edit->setVisible(false);
    // addRow has already moved on, so the label just added sits one row back, in the column's
    // first cell. It is fetched by position because addEdit returns only the edit.
    fields_->itemAtPosition(row_ - 1, column_ * cellsPerColumn)->widget()->setVisible(false);
    return edit;
}

widgets::DbDateEdit* DocumentEntryDialog::addDateEdit(const QString& label, const char* field) {
    auto* edit = boundControl<widgets::DbDateEdit>(this, source_, field);
    addRow(label, edit, field);
    return edit;
}

widgets::DbEdit* DocumentEntryDialog::addDisplay(const QString& label, const char* field) {
    widgets::DbEdit* edit = addEdit(label, field);
    makeDisplay(edit);
    return edit;
}

QToolButton* DocumentEntryDialog::addLookup(const QString& label, const char* field,
                                            const QString& hint, const char* buttonName,
                                            QWidget* beside) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(buttonName));
    button->setText(QStringLiteral("..."));
    button->setToolTip(hint);
    auto* display = boundControl<widgets::DbEdit>(this, source_, field);
    makeDisplay(display);
    // beside may be null here; addRow leaves it out.
    addRow(label, display, field, {button, beside});
    return button;
}

void DocumentEntryDialog::addAuditDisplays() {
    addDisplay(QStringLiteral("Уникальн. №"), "IDNUM");
    addDisplay(QStringLiteral("Пользователь"), "IDUSER");
    addDisplay(QStringLiteral("Дата измен."), "DATE_M");
}

void DocumentEntryDialog::startColumn() {
    ++column_;
    // Rows start from the top again, while lastControl_ is kept so that the Tab order runs on from
    // the previous column.
    row_ = 0;
}

void DocumentEntryDialog::addLine(QWidget* line) {
    // rowCount() is the first free row: the balance label holds row 0, so the first added line
    // goes to row 1.
    lines_->addWidget(line, lines_->rowCount(), 0);
}

void DocumentEntryDialog::addButton(QPushButton* button) {
    // Switched off for the same reason as on OK and Cancel: Enter must not press whichever button
    // has the focus.
    button->setAutoDefault(false);
    buttons_->addWidget(button);
    extraButtons_.append(button);
}

void DocumentEntryDialog::setButtonsLastInTabOrder() {
    // Tab goes from the last field to OK, Cancel and then the extra buttons in the order they were
    // added. Without any rows the chain simply starts at OK.
    QWidget* previous = lastControl_;
    QList<QPushButton*> buttons{btnOk_, btnCancel_};
    buttons += extraButtons_;
    for (QPushButton* button : buttons) {
        if (previous)
            QWidget::setTabOrder(previous, button);
        previous = button;
    }
}

// ---- OK, Cancel, keys

void DocumentEntryDialog::btnOkClick() {
    // With no edit in progress there is nothing to post, and the dialog stays open.
    if (!dataset().isEditing())
        return;
    // Must come before the post: a successful post closes the dialog, and FormClose runs during
    // that closing, when the values must already be remembered. They stay remembered if the post
    // is refused.
    rememberDocument();
    // A stored row closes the dialog through the data module.
    widgets::DefaultErrorBox::run([&] { dataset().post(); });
}

void DocumentEntryDialog::btnCancelClick() {
    if (dataset().isEditing())
        widgets::DefaultErrorBox::run([&] { dataset().cancel(); });
    // The dialog closes even if cancelling the row failed and an error was shown.
    reject();
}

// True marks the key as handled; false lets it go on to the focused control.
bool DocumentEntryDialog::FormKeyDown(QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        btnOkClick();
        return true;
    case Qt::Key_Escape:
        btnCancelClick();
        return true;
    default:
        return false;
    }
}

void DocumentEntryDialog::done(int result) {
    // accept(), reject() and the close box all end in done(), which makes this the one place for
    // closing work. It runs before the dialog is hidden.
    FormClose();
    QDialog::done(result);
}

void DocumentEntryDialog::showEvent(QShowEvent* event) {
    // Left until the first showing because subclass constructors are still adding rows and buttons
    // after this class's constructor has finished. The flag keeps a later showing from repeating
    // it.
    if (!tabOrderSet_) {
        tabOrderSet_ = true;
        setButtonsLastInTabOrder();
    }
    QDialog::showEvent(event);
    if (firstControl_)
        firstControl_->setFocus();
}

} // namespace torvek::documents
