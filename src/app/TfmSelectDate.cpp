/*
 * Shows the session's period start in a date edit and, on confirmation, has the data module open
 * its datasets for the new period. The user chooses only the start; the end comes from the
 * session's periodEnd(). The session is changed in btnOkClick() alone.
 */
#include "TfmSelectDate.h"

#include "MonthStartCalendar.h"

#include "data/Session.h"
#include "data/TdmMain.h"
#include "widgets/DateEdit.h"
#include "widgets/DefaultErrorBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvek::app {

TfmSelectDate::TfmSelectDate(data::TdmMain& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), deFromDate_(new widgets::DateEdit),
      btnOk_(new QPushButton(QStringLiteral("&Да"))) {
    setObjectName(QStringLiteral("fmSelectDate"));
    setWindowTitle(QStringLiteral("Выбор периода"));
    deFromDate_->setObjectName(QStringLiteral("deFromDate"));
    deFromDate_->setDate(data::Session::current().periodStart);
    MonthStartCalendar::attach(*deFromDate_);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnOk_->setDefault(true);
    connect(btnOk_, &QPushButton::clicked, this, &TfmSelectDate::btnOkClick);

    auto* period = new QGroupBox(QStringLiteral("Отчетный пероид"));
    auto* periodLayout = new QHBoxLayout(period);
    periodLayout->addWidget(deFromDate_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(period);
    layout->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(260, 0)));
}

void TfmSelectDate::btnOkClick() {
    data::Session& session = data::Session::current();
    const QDate chosen = deFromDate_->date();
    // An empty or unchanged date skips the reopening, and the dialog closes all the same.
    if (chosen.isValid() && chosen != session.periodStart) {
        // Stored before the call below, which takes both ends of the period from the session as it
        // then stands.
        session.periodStart = chosen;
        widgets::DefaultErrorBox::run(
            [&] { dm_.SelectBases(session.periodStart, session.periodEnd()); });
    }
    accept();
}

} // namespace torvek::app
