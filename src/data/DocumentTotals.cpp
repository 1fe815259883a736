/*
 * Builds the totals label of a document from one of its lines. The line's fields go with the
 * session's period and part code to a stored procedure, which returns the quantity and the amount;
 * the kind selects the caption, the procedure and the warehouse column.
 */
#include "DocumentTotals.h"

#include "FixedText.h"
#include "Session.h"
#include "StoredProc.h"

#include "platform/dataset/Dataset.h"

namespace torvek::data {

namespace {

constexpr int significantDigits = 12;

} // namespace

QString DocumentTotals::text(dataset::Dataset& line) const {
    const bool receipt = kind_ == Kind::Prihod;
    const QString caption =
        receipt ? QStringLiteral("Приход по докум.: ") : QStringLiteral("Расход по докум.: ");
    // Emptiness is tested first, so no field is read without a row; an empty dataset and a missing
    // date both end as a null date.
    const QVariant date = line.isEmpty() ? QVariant() : line.value(u"DATE_DOK");
    if (date.isNull())
        return caption + QStringLiteral("--- ");

    const Session& session = Session::current();
    // The arguments go by position, so their order must match both procedures. The last is POLUCH
    // for a receipt and OTPR for an issue.
    const ProcRow totals = storedProc_.call(
        receipt ? QStringLiteral("GET_SUM_PRIH_DOK") : QStringLiteral("GET_SUM_RAS_DOK"),
        {session.periodStart, session.periodEnd(), line.value(u"NUM_DOK"), date,
         line.value(u"KOL_VO"), line.value(u"SUMMA"), line.value(u"IDNUM"), session.partCode,
         line.value(receipt ? u"POLUCH" : u"OTPR")});
    return caption + QStringLiteral("кол-во ") +
           FixedText::format(totals.number(u"ALL_KOL_VO"), 3, significantDigits) +
           QStringLiteral("; сумма ") +
           FixedText::format(totals.number(u"ALL_SUMMA"), 2, significantDigits);
}

} // namespace torvek::data
