/*
 * Converts between A1 text and column and row numbers, with 0 standing for a part that is absent.
 * AreaRef::parse splits at the colon and hands each side to CellRef::parse, which may return a
 * half address such as B or 7; the area then decides whether the halves fit together. Text that
 * does not parse gives an empty optional.
 */
#include "CellRef.h"

namespace torvek::xlsx {

namespace {

constexpr int maxColumn = 16384;
constexpr int maxRow = 1048576;

} // namespace

int CellRef::columnNumber(QStringView letters) {
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int number = 0;
    for (QChar c : letters) {
        const char16_t upper = c.toUpper().unicode();
        if (upper < u'A' || upper > u'Z')
            return 0;
        // Letters are digits from 1 to 26 with no zero: AB gives 1 * 26 + 2 = 28. The three-letter
        // limit above keeps the sum far from overflow.
        number = number * 26 + (upper - u'A' + 1);
    }
    return number <= maxColumn ? number : 0;
}

QString CellRef::columnName(int column) {
    QString name;
    while (column > 0) {
        // One is taken off because no letter stands for zero: 52 gives 51 % 26 = 25, Z, then 51 /
        // 26 = 1, A, so AZ.
        const int digit = (column - 1) % 26;
        name.prepend(QChar(u'A' + digit));
        column = (column - 1) / 26;
    }
    return name;
}

std::optional<CellRef> CellRef::parse(QStringView text) {
    CellRef ref;
    qsizetype i = 0;
    if (i < text.size() && text[i] == u'$') {
        ref.columnAbsolute = true;
        ++i;
    }
    const qsizetype lettersFrom = i;
    while (i < text.size() && text[i].isLetter())
        ++i;
    ref.column = columnNumber(text.mid(lettersFrom, i - lettersFrom));
    if (i == lettersFrom)
        ref.columnAbsolute = false;
    else if (ref.column == 0)
        return std::nullopt;
    if (i < text.size() && text[i] == u'$') {
        ref.rowAbsolute = true;
        ++i;
    }
    const QStringView digits = text.mid(i);
    if (!digits.isEmpty()) {
        bool ok = false;
        ref.row = digits.toInt(&ok);
        // toInt() would accept a sign, so the first character must be a digit: A+5 is refused. Row
        // 0 is refused too, as 0 means no row.
        if (!ok || ref.row < 1 || ref.row > maxRow || !digits[0].isDigit())
            return std::nullopt;
    } else if (ref.rowAbsolute) {
        return std::nullopt;
    }
    if (ref.column == 0 && ref.row == 0)
        return std::nullopt;
    return ref;
}

QString CellRef::toString() const {
    QString text;
    if (column > 0)
        text += (columnAbsolute ? QStringLiteral("$") : QString()) + columnName(column);
    if (row > 0)
        text += (rowAbsolute ? QStringLiteral("$") : QString()) + QString::number(row);
    return text;
}

std::optional<AreaRef> AreaRef::parse(QStringView text) {
    const qsizetype colon = text.indexOf(u':');
    AreaRef area;
    if (colon < 0) {
        const auto cell = CellRef::parse(text);
        if (!cell || cell->column == 0 || cell->row == 0)
            return std::nullopt;
        area.first = area.last = *cell;
        return area;
    }
    const auto first = CellRef::parse(text.left(colon));
    const auto last = CellRef::parse(text.mid(colon + 1));
    // Both ends need the same shape: B:C and 7:9 pass, A1:B does not.
    if (!first || !last || (first->column == 0) != (last->column == 0) ||
        (first->row == 0) != (last->row == 0))
        return std::nullopt;
    area.first = *first;
    area.last = *last;
    area.single = false;
    return area;
}

QString AreaRef::toString() const {
    return single ? first.toString() : first.toString() + u':' + last.toString();
}

} // namespace torvek::xlsx
