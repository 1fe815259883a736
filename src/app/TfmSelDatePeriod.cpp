/*
 * Asks for a range of two dates, with the start taken from the settings file and the end from the
 * session. Both buttons lead to done(), where FormClose() saves the start and puts a reversed
 * range in order, so a caller that reads the dates afterwards gets the corrected ones.
 */
#include "TfmSelDatePeriod.h"

#include "data/Session.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/PropertyStore.h"
#include "widgets/DateEdit.h"
#include "widgets/DefaultErrorBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvek::app {

namespace {

// The constructor reads and FormClose() writes under these same names; if they differed, the
// stored date would not be found again.
const QString section = QStringLiteral("Main");
const QString fromComponent = QStringLiteral("deFromDate");
const QString textProperty = QStringLiteral("Text");

} // namespace

TfmSelDatePeriod::TfmSelDatePeriod(settings::IniFile& settings, QWidget* parent)
    : QDialog(parent), settings_(settings), deFromDate_(new widgets::DateEdit),
      deToDate_(new widgets::DateEdit), btnOk_(new QPushButton(QStringLiteral("&Да"))),
      btnCancel_(new QPushButton(QStringLiteral("&Отмена"))) {
    setObjectName(QStringLiteral("fmSelDatePeriod"));
    setWindowTitle(QStringLiteral("Выбор периода"));
    deFromDate_->setObjectName(fromComponent);
    deToDate_->setObjectName(QStringLiteral("deToDate"));
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));
    btnOk_->setDefault(true);
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);

    const settings::PropertyStore store(settings_, section);
    // Text that does not fit the format parses to an invalid date, so the format here must be the
    // one FormClose() writes with.
    setFromDate(QDate::fromString(store.read(fromComponent, textProperty).trimmed(),
                                  widgets::DateEdit::format));
    setToDate(data::Session::current().periodEnd());

    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("С:")));
    dates->addWidget(deFromDate_);
    dates->addSpacing(12);
    dates->addWidget(new QLabel(QStringLiteral("по:")));
    dates->addWidget(deToDate_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk_);
    buttons->addWidget(btnCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());
}

QDate TfmSelDatePeriod::fromDate() const {
    return deFromDate_->date();
}

QDate TfmSelDatePeriod::toDate() const {
    return deToDate_->date();
}

void TfmSelDatePeriod::setFromDate(const QDate& date) {
    deFromDate_->setDate(date);
}

void TfmSelDatePeriod::setToDate(const QDate& date) {
    deToDate_->setDate(date);
}

// Qt's accept() and reject() both come here. FormClose() goes first so that the dates are settled
// before the dialog reports its result.
void TfmSelDatePeriod::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TfmSelDatePeriod::FormClose() {
    settings::PropertyStore store(settings_, section);
    const QDate from = fromDate();
    widgets::DefaultErrorBox::run([&] {
        // An invalid date is written as empty text, so the earlier date does not come back at the
        // next opening.
        store.write(fromComponent, textProperty,
                    from.isValid() ? from.toString(widgets::DateEdit::format) : QString());
        settings_.save();
    });
    // Only the end moves: 10.03 to 05.03 becomes 10.03 to 10.03. Qt orders an invalid date before
    // a valid one, so an empty end is filled in the same way.
    if (from.isValid() && from > toDate())
        setToDate(from);
}

} // namespace torvek::app
