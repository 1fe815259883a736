/*
 * Writes one worksheet cell as XML by appending to a byte array: the ready-made head, the row
 * number and the kept attributes, then an ending chosen by the cell's kind. For filled cells and
 * formulas the start tag is still open at that point, so the ending closes it as well as adding
 * the content. Texts go into SharedStrings and the cell holds only their index. Writing leaves the
 * template unchanged, so one template serves many rows.
 */
#include "CellTemplate.h"

#include "SharedStrings.h"
#include "XlsxRows.h"
#include "XmlText.h"

#include <QDateTime>

#include <cmath>

namespace torvek::xlsx {

namespace {

// Days since the workbook's epoch, the time of day as the fraction.
double serial(const QDateTime& moment, bool date1904) {
    // Counting from 30 December 1899 allows for the 29 February 1900 that Excel counts though it
    // never existed: noon on 1 March 1900 gives 61.5.
    const QDate epoch = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    const double days = static_cast<double>(epoch.daysTo(moment.date()));
    return days + moment.time().msecsSinceStartOfDay() / 86400000.0;
}

void appendNumber(QByteArray& out, double number) {
    out += "><v>";
    // The shortest digits that read back as the same double, with a decimal point whatever the
    // locale.
    out += QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
    out += "</v></c>";
}

void appendValue(QByteArray& out, const QVariant& value, SharedStrings& strings, bool date1904) {
    // A null that still has a type, such as a null date, is treated like no value at all: the cell
    // keeps its attributes and stays empty.
    switch (value.isNull() ? QMetaType::UnknownType : value.typeId()) {
    case QMetaType::UnknownType:
        out += "/>";
        return;
    case QMetaType::QString: {
        const QString text = value.toString();
        if (text.isEmpty()) {
            out += "/>";
            return;
        }
        out += " t=\"s\"><v>";
        out += QByteArray::number(strings.add(text));
        out += "</v></c>";
        return;
    }
    case QMetaType::Bool:
        out += value.toBool() ? " t=\"b\"><v>1</v></c>" : " t=\"b\"><v>0</v></c>";
        return;
    case QMetaType::QDate:
        appendNumber(out, serial(QDateTime(value.toDate(), QTime(0, 0)), date1904));
        return;
    case QMetaType::QDateTime:
        appendNumber(out, serial(value.toDateTime(), date1904));
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort: {
        const double number = value.toDouble();
        // NaN and infinity would come out as the words nan and inf, so the cell is left empty.
        if (std::isfinite(number))
            appendNumber(out, number);
        else
            out += "/>";
        return;
    }
    default:
        // Other types go round once more as text; the second call gets a QString, so the recursion
        // ends there.
        appendValue(out, value.toString(), strings, date1904);
    }
}

} // namespace

QVariant CellTemplate::Record::value(int column) const {
    return rows && row >= 0 ? rows->value(row, column) : QVariant();
}

CellTemplate::CellTemplate(Kind kind, int column)
    : kind_(kind), column_(column), head_("<c r=\"" + CellRef::columnName(column).toLatin1()) {}

CellTemplate CellTemplate::unchanged(int column, QByteArray afterReference) {
    CellTemplate cell(Kind::Unchanged, column);
    cell.rest_ = std::move(afterReference);
    return cell;
}

CellTemplate CellTemplate::filled(int column, QByteArray style, std::vector<Part> parts) {
    CellTemplate cell(Kind::Filled, column);
    cell.rest_ = std::move(style);
    cell.parts_ = std::move(parts);
    return cell;
}

CellTemplate CellTemplate::formula(int column, QByteArray attributes, QByteArray formulaAttributes,
                                   Formula formula) {
    CellTemplate cell(Kind::Formula, column);
    cell.rest_ = std::move(attributes);
    cell.formulaAttributes_ = std::move(formulaAttributes);
    cell.formula_ = std::move(formula);
    return cell;
}

QVariant CellTemplate::valueOf(const Part& part, const Record& record) const {
    return part.column < 0 ? part.value : record.value(part.column);
}

QString CellTemplate::displayText(const QVariant& value) {
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        // Midnight counts as no time: 5 March 2024 00:00 shows 05.03.2024, and 14:30 that day
        // shows 05.03.2024 14:30.
        return moment.toString(moment.time() == QTime(0, 0) ? QStringLiteral("dd.MM.yyyy")
                                                            : QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return value.toString();
    }
}

void CellTemplate::write(QByteArray& out, int row, int rowOffset, const Record& record,
                         SharedStrings& strings, bool date1904) const {
    out += head_;
    out += QByteArray::number(row);
    out += '"';
    out += rest_;
    switch (kind_) {
    case Kind::Unchanged:
        return;
    case Kind::Formula:
        // No cached result is written with the formula: one taken from the template could be wrong
        // for the moved references.
        out += "><f";
        out += formulaAttributes_;
        out += '>';
        XmlText::append(out, formula_->translated(rowOffset, 0));
        out += "</f></c>";
        return;
    case Kind::Filled:
        break;
    }
    if (parts_.size() == 1 && parts_.front().text.isEmpty()) {
        appendValue(out, valueOf(parts_.front(), record), strings, date1904);
        return;
    }
    // No parts give an empty text, and so an empty cell. Otherwise each part's text comes before
    // its value: "Sum " with 5 gives the string "Sum 5".
    QString text;
    for (const Part& part : parts_)
        text += part.text + displayText(valueOf(part, record));
    appendValue(out, text, strings, date1904);
}

} // namespace torvek::xlsx
