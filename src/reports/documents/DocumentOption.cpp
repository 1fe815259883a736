/*
 * Describes command-line inputs as data: each option joins its name and help texts with a closure
 * that writes the value into DocumentInputs. The text and date options share two builders that are
 * told the target field by a member pointer, while the period and the part have closures of their
 * own. A closure returns false when the value could not be read.
 */
#include "reports/documents/DocumentOption.h"

namespace torvek::reports {

namespace {

using Text = QString DocumentInputs::*;
using Date = QDate DocumentInputs::*;

// The member pointer names a field, not an object, so one option can fill any DocumentInputs it is
// applied to. The text is stored as given, untrimmed, and is never refused.
DocumentOption textOption(const QString& name, const QString& placeholder, const QString& help,
                          Text member) {
    return {name, placeholder, help, [member](DocumentInputs& inputs, const QString& value) {
                inputs.*member = value;
                return true;
            }};
}

// An unreadable date still overwrites the field, with an invalid QDate, so the caller has to heed
// the false result.
DocumentOption dateOption(const QString& name, const QString& help, Date member) {
    return {name, QStringLiteral("ДД.ММ.ГГГГ"), help,
            [member](DocumentInputs& inputs, const QString& value) {
                const QDate date = DocumentOption::parseDate(value);
                inputs.*member = date;
                return date.isValid();
            }};
}

// "03.2024" becomes "01.03.2024" and reads at once. "15.03.2024" becomes "01.15.03.2024", which
// does not read, so it is parsed as a full date and moved back to 01.03.2024. Text that is neither
// gives an invalid date.
QDate monthOf(const QString& text) {
    const QDate month =
        QDate::fromString(QStringLiteral("01.") + text, QStringLiteral("dd.MM.yyyy"));
    if (month.isValid())
        return month;
    const QDate day = DocumentOption::parseDate(text);
    return day.isValid() ? QDate(day.year(), day.month(), 1) : QDate();
}

} // namespace

// Spaces around the date are ignored; a day that does not exist, such as 31.02.2024, gives an
// invalid date.
QDate DocumentOption::parseDate(const QString& text) {
    return QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
}

// The help text comes from the caller because the warehouse plays a different part in different
// documents.
DocumentOption DocumentOption::warehouse(const QString& help) {
    return textOption(QStringLiteral("warehouse"), QStringLiteral("КОД"), help,
                      &DocumentInputs::warehouse);
}

DocumentOption DocumentOption::documentNumber() {
    return textOption(QStringLiteral("doc"), QStringLiteral("НОМЕР"),
                      QStringLiteral("номер документа"), &DocumentInputs::documentNumber);
}

DocumentOption DocumentOption::documentDate() {
    return dateOption(QStringLiteral("date"), QStringLiteral("дата документа"),
                      &DocumentInputs::documentDate);
}

DocumentOption DocumentOption::material() {
    return textOption(QStringLiteral("material"), QStringLiteral("КОД"),
                      QStringLiteral("код материала"), &DocumentInputs::material);
}

DocumentOption DocumentOption::dateFrom() {
    return dateOption(QStringLiteral("from"), QStringLiteral("начало диапазона дат"),
                      &DocumentInputs::dateFrom);
}

DocumentOption DocumentOption::dateTo() {
    return dateOption(QStringLiteral("to"), QStringLiteral("конец диапазона дат"),
                      &DocumentInputs::dateTo);
}

DocumentOption DocumentOption::supplementaryInfo() {
    return textOption(QStringLiteral("info"), QStringLiteral("ТЕКСТ"),
                      QStringLiteral("дополнительная информация (ФИО получателя, № доверенности)"),
                      &DocumentInputs::supplementaryInfo);
}

DocumentOption DocumentOption::materialGroup() {
    return textOption(QStringLiteral("group"), QStringLiteral("КОД"),
                      QStringLiteral("код группы материалов"), &DocumentInputs::materialGroup);
}

QList<DocumentOption> DocumentOption::session() {
    return {
        {QStringLiteral("period"), QStringLiteral("ММ.ГГГГ"),
         QStringLiteral("отчетный период (по умолчанию месяц даты документа или текущий)"),
         [](DocumentInputs& inputs, const QString& value) {
             // The stored date is the first of the month, whichever form the value had.
             inputs.periodStart = monthOf(value);
             return inputs.periodStart.isValid();
         }},
        {QStringLiteral("part"), QStringLiteral("N"), QStringLiteral("код текущей части (0)"),
         [](DocumentInputs& inputs, const QString& value) {
             bool ok = false;
             // toInt gives 0 on failure, which is also a valid part code, so only ok tells "abc"
             // from "0".
             inputs.partCode = value.trimmed().toInt(&ok);
             return ok;
         }},
        textOption(QStringLiteral("user-name"), QStringLiteral("ФИО"),
                   QStringLiteral("ФИО пользователя (подпись)"), &DocumentInputs::userName),
        textOption(QStringLiteral("user-position"), QStringLiteral("ДОЛЖНОСТЬ"),
                   QStringLiteral("должность пользователя (подпись)"),
                   &DocumentInputs::userPosition),
    };
}

} // namespace torvek::reports
