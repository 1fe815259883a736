/*
 * Shows a one-line text editor whose content survives between runs. The constructor fills the line
 * from the settings, and done() stores it again through FormClose() before the dialog ends.
 * Callers can still read text() afterwards, as it comes straight from the edit.
 */
#include "documents/print/TfmDopInfo.h"

#include "platform/settings/IniFile.h"
#include "platform/settings/PropertyStore.h"
#include "widgets/DefaultErrorBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvek::documents {

namespace {

// These three names form the key of the stored text, so changing one of them loses sight of a text
// saved earlier.
const QString section = QStringLiteral("Main");
const QString component = QStringLiteral("edDopInfo");
const QString textProperty = QStringLiteral("Text");

} // namespace

TfmDopInfo::TfmDopInfo(settings::IniFile& settings, QWidget* parent)
    : QDialog(parent), settings_(settings), edDopInfo_(new QLineEdit),
      btnClose_(new QPushButton(QStringLiteral("&Закрыть"))) {
    setObjectName(QStringLiteral("fmDopInfo"));
    setWindowTitle(QStringLiteral("Дополнительная информация"));
    edDopInfo_->setObjectName(component);
    btnClose_->setObjectName(QStringLiteral("btnClose"));
    btnClose_->setDefault(true);
    connect(btnClose_, &QPushButton::clicked, this, &QDialog::accept);

    edDopInfo_->setText(settings::PropertyStore(settings_, section).read(component, textProperty));
    edDopInfo_->setMinimumWidth(420);

    auto* label = new QLabel(QStringLiteral("ФИО получателя, № доверенности и т.д."));
    label->setBuddy(edDopInfo_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnClose_);
    // The widgets are created without a parent; adding them to the dialog's layout makes the
    // dialog their owner.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(edDopInfo_);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());
}

QString TfmDopInfo::text() const {
    return edDopInfo_->text();
}

// QDialog's accept() and reject() both end here, so the Close button, Esc and the window's close
// box all save the text. Saving comes first, so listeners to finished() find it done.
void TfmDopInfo::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TfmDopInfo::FormClose() {
    settings::PropertyStore store(settings_, section);
    // The save follows the write so that the file gets the new text; if the write throws, the save
    // is not reached.
    widgets::DefaultErrorBox::run([&] {
        store.write(component, textProperty, text());
        settings_.save();
    });
}

} // namespace torvek::documents
