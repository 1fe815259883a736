/*
 * Provides the made-up rows, the cell texts and the column layout of the benchmark statement. Each
 * row depends only on its index, so equal counts give equal data in every run. Widths, texts and
 * alignment are matched by column position and must be changed together.
 */
#include "BenchLines.h"

#include "reports/engine/conventions/NumberFormat.h"

namespace torvek::bench {

// The widths add up to 186 mm, within the 190 mm that the margins leave on a portrait A4 page.
QList<qreal> BenchLines::columnWidths() {
    return {12, 20, 70, 14, 22, 22, 26};
}

reports::RowList BenchLines::rows(int count) {
    static const QStringList names{
        QStringLiteral("Болт М12х40 оцинкованный"),    QStringLiteral("Гайка М12 шестигранная"),
        QStringLiteral("Кабель ВВГнг 3х2,5"),          QStringLiteral("Лампа ДРЛ-250"),
        QStringLiteral("Перчатки хлопчатобумажные"),   QStringLiteral("Краска ПФ-115 серая"),
        QStringLiteral("Электроды МР-3 диаметр 3 мм"), QStringLiteral("Масло моторное М-10Г2к")};
    reports::RowList rows;
    rows.reserve(count);
    for (int row = 0; row < count; ++row) {
        // Quantities run from 0.25 to 3.25 and prices from 10 to 141.52. Row 14 gets 0.5 at 29.18,
        // an amount of 14.59.
        const double quantity = (row % 13 + 1) * 0.25;
        const double price = 10 + (row % 97) * 1.37;
        // The index is padded to four digits, so row 7 becomes "10010007"; codes repeat after
        // 10000 rows.
        rows << reports::Row{{QStringLiteral("KOD_MAT"),
                              QStringLiteral("1001%1").arg(row % 10000, 4, 10, QLatin1Char('0'))},
                             {QStringLiteral("NAIM_MAT"), names.at(row % names.size())},
                             {QStringLiteral("NAIM_EDM"), QStringLiteral("шт")},
                             {QStringLiteral("KOL_VO"), quantity},
                             {QStringLiteral("CENA"), price},
                             {QStringLiteral("SUMMA"), quantity * price}};
    }
    return rows;
}

// A row has six fields; the seventh text, the line number in front, comes from the caller.
QStringList BenchLines::texts(const reports::Row& row, int number) {
    using reports::NumberFormat;
    return {
        QString::number(number),
        row.value(QStringLiteral("KOD_MAT")).toString(),
        row.value(QStringLiteral("NAIM_MAT")).toString(),
        row.value(QStringLiteral("NAIM_EDM")).toString(),
        NumberFormat::format(row.value(QStringLiteral("KOL_VO")).toDouble(),
                             QStringLiteral("0.000")),
        NumberFormat::format(row.value(QStringLiteral("CENA")).toDouble(), QStringLiteral("0.00")),
        NumberFormat::format(row.value(QStringLiteral("SUMMA")).toDouble(),
                             QStringLiteral("0.00"))};
}

// The line number, quantity, price and amount align right; code, name and unit align left.
bool BenchLines::alignsRight(int column) {
    return column == 0 || column >= 4;
}

QString BenchLines::pageHeader() {
    return QStringLiteral("Ведомость остатков группы материалов на складе");
}

} // namespace torvek::bench
