/*
 * Builds a dialog over a dataset and turns its two buttons into a post or a cancel of the pending
 * row. The constructor reads the dataset's state once, for the caption, while okClick() and
 * reject() check it again when they run, because the dataset may have left its editing state in
 * between.
 */
#include "TfmPlaceholderEntry.h"

#include "platform/dataset/Dataset.h"
#include "widgets/DefaultErrorBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvek::app {

TfmPlaceholderEntry::TfmPlaceholderEntry(dataset::Dataset& data, const QString& paneTitle,
                                         QWidget* parent)
    : QDialog(parent), data_(data) {
    setObjectName(QStringLiteral("fmPlaceholderEntry"));
    const bool inserting = data_.state() == dataset::Dataset::State::Insert;
    setWindowTitle(paneTitle + (inserting ? QStringLiteral(": новая запись")
                                          : QStringLiteral(": изменение записи")));
    auto* text = new QLabel(QStringLiteral("Окно ввода этой записи появится в следующей версии.\n"
                                           "ОК сохранит запись как она есть, Отмена отменит "
                                           "изменения."),
                            this);
    text->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfmPlaceholderEntry::okClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfmPlaceholderEntry::reject);
    setMinimumWidth(360);
}

void TfmPlaceholderEntry::okClick() {
    // Starts false so that a post ended by an exception counts as refused. When the dataset is not
    // editing, the || skips post() and the answer is yes.
    bool posted = false;
    widgets::DefaultErrorBox::run([&] { posted = !data_.isEditing() || data_.post(); });
    // A dialog hidden during post() has already finished, and accept() would finish it twice.
    if (posted && isVisible())
        accept();
}

void TfmPlaceholderEntry::reject() {
    // Qt also sends Esc and the window's close button here, so they drop the pending change too.
    if (data_.isEditing())
        widgets::DefaultErrorBox::run([&] { data_.cancel(); });
    QDialog::reject();
}

} // namespace torvek::app
