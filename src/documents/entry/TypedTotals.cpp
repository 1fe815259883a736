/*
 * Asks the server for a document's totals and shows them in two labels. The procedure name is
 * fixed at construction, and refresh() passes it the session's period and part along with the line
 * being typed.
 */
#include "TypedTotals.h"

#include "data/FixedText.h"
#include "data/Session.h"
#include "data/TdmMain.h"

#include <QLabel>

namespace torvek::documents {

namespace {

constexpr int significantDigits = 12;

} // namespace

// The labels belong to the parent widget, which deletes them. They carry no figure until the first
// refresh().
TypedTotals::TypedTotals(data::TdmMain& dm, QString procedure, QWidget* parent)
    : dm_(dm), procedure_(std::move(procedure)),
      laKolVoDok_(new QLabel(QStringLiteral("Кол-во по докум:"), parent)),
      laSummaDok_(new QLabel(QStringLiteral("Сумма по докум:"), parent)) {
    laKolVoDok_->setObjectName(QStringLiteral("laKolVoDok"));
    laSummaDok_->setObjectName(QStringLiteral("laSummaDok"));
}

void TypedTotals::refresh(const Line& line) {
    const data::Session& session = data::Session::current();
    // Both procedures must accept this one argument order. An invalid date is sent as null. The
    // labels are touched only after the call, so if it throws the earlier totals stay shown.
    const data::ProcRow totals = dm_.quStoredProc.call(
        procedure_, {session.periodStart, session.periodEnd(), line.documentNumber,
                     line.documentDate.isValid() ? QVariant(line.documentDate) : QVariant(),
                     line.quantity, line.amount, line.idnum, session.partCode, line.warehouse});
    laKolVoDok_->setText(
        QStringLiteral("Кол-во по докум.: ") +
        data::FixedText::format(totals.number(u"ALL_KOL_VO"), 3, significantDigits));
    laSummaDok_->setText(
        QStringLiteral("Сумма по докум.: ") +
        data::FixedText::format(totals.number(u"ALL_SUMMA"), 2, significantDigits));
}

} // namespace torvek::documents
