/*
 * Generates the sample rows and turns a row into the texts the bare writer draws. Each row follows
 * from its index alone, so repeated runs with the same count measure the same content. The texts,
 * widths and alignment share one zero-based column order, so a column added or moved in one must
 * change in all three.
 */
#include "RequisitionLines.h"

#include "reports/engine/conventions/NumberFormat.h"

#include <QDate>

namespace torvek::bench {

using reports::NumberFormat;

reports::RowList RequisitionLines::rows(int count) {
    static const QStringList names{
        QStringLiteral("Болт М12х40 оцинкованный"), QStringLiteral("Кабель ВВГнг 3х2,5"),
        QStringLiteral("Эмаль ПФ-115 белая"), QStringLiteral("Перчатки х/б с ПВХ"),
        QStringLiteral("Подшипник 6204 2RS")};
    // Runs parallel to the names: one index picks both the material and its unit.
    static const QStringList units{QStringLiteral("ШТ"), QStringLiteral("М"), QStringLiteral("КГ"),
                                   QStringLiteral("ПАРЫ"), QStringLiteral("ШТ")};
    reports::RowList rows;
    rows.reserve(count);
    for (int line = 0; line < count; ++line) {
        const int kind = line % names.size();
        const double quantity = (line % 13 + 1) * 1.5;
        const double price = 10 + (line % 97) * 0.37;
        rows << reports::Row{
            {QStringLiteral("P_POR_NUM"), line + 1},
            {QStringLiteral("P_NUM_DOK"), QStringLiteral("Т-5000")},
            {QStringLiteral("P_DATE_DOK"), QDate(2024, 3, 15)},
            {QStringLiteral("P_NAIM_OTPR"), QStringLiteral("Центральный склад")},
            {QStringLiteral("P_NAIM_POLUCH"), QStringLiteral("Механический цех № 1")},
            {QStringLiteral("P_DESCRIPTION_OTPR"), QStringLiteral("Отдел снабжения")},
            {QStringLiteral("P_NAIM_MAT"),
             names.at(kind) + QStringLiteral(", партия %1").arg(line)},
            {QStringLiteral("P_KOD_MAT"),
             QStringLiteral("1001%1").arg(line % 10000, 4, 10, QLatin1Char('0'))},
            {QStringLiteral("P_KOD_EDM"),
             QStringLiteral("%1").arg(kind + 1, 3, 10, QLatin1Char('0'))},
            {QStringLiteral("P_NAIM_EDM"), units.at(kind)},
            {QStringLiteral("P_VID_D_OTPR"), 1},
            {QStringLiteral("P_VID_D_POLUCH"), 4},
            {QStringLiteral("P_OPER"), 7},
            {QStringLiteral("P_KOL_VO_FIKTIV"), quantity},
            {QStringLiteral("P_KOL_VO"), quantity},
            {QStringLiteral("P_CENA"), price},
            {QStringLiteral("P_SUMMA"), quantity * price}};
    }
    return rows;
}

// The number is the caller's one-based line number; P_POR_NUM in the row is not read.
QStringList RequisitionLines::texts(const reports::Row& row, int number) {
    const QString code = row.value(QStringLiteral("P_KOD_MAT")).toString();
    auto figure = [&row](const char* column, const char* mask) {
        return NumberFormat::format(row.value(QString::fromLatin1(column)).toDouble(),
                                    QString::fromLatin1(mask));
    };
    // The first column stays empty but keeps its place. The material code serves twice: 10010014
    // prints 1001 in the second column and the whole code in the last.
    return {QString(),
            code.left(4),
            row.value(QStringLiteral("P_NAIM_MAT")).toString(),
            NumberFormat::format(number, QStringLiteral("0.00")),
            row.value(QStringLiteral("P_KOD_EDM")).toString(),
            row.value(QStringLiteral("P_NAIM_EDM")).toString(),
            figure("P_KOL_VO_FIKTIV", "0.000"),
            figure("P_KOL_VO", "0.000"),
            figure("P_CENA", "0.00"),
            figure("P_SUMMA", "0.00"),
            code};
}

QList<qreal> RequisitionLines::columnWidths() {
    // Adds up to 277 mm, the 297 mm sheet less the writer's two 10 mm margins.
    return {18, 20, 80, 22, 12, 16, 20, 20, 20, 24, 25};
}

bool RequisitionLines::alignsRight(int column) {
    // Covers the two quantities, the price and the sum.
    return column >= 6 && column <= 9;
}

} // namespace torvek::bench
