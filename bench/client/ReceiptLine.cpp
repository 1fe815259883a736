/*
 * Supplies the benchmark table and its contents: the SQL to create, fill and read it, and the
 * made-up lines themselves. columnNames() is the shared source of column order for the INSERT and
 * SELECT texts; createTableSql() and values() spell out the same order by hand, so a new column
 * has to be entered in each of them. The values make() fills in depend on nothing but the row
 * index.
 */
#include "ReceiptLine.h"

#include <array>

namespace torvek::bench {

// The position in this list is also the parameter or field index that StatementInsert and
// DatasetInsert use.
QStringList ReceiptLine::columnNames() {
    return {QStringLiteral("IDNUM"),       QStringLiteral("NUM_DOK"),  QStringLiteral("DATE_DOK"),
            QStringLiteral("NUM_DOK_POR"), QStringLiteral("POLUCH"),   QStringLiteral("POST"),
            QStringLiteral("KOD_MAT"),     QStringLiteral("NAIM"),     QStringLiteral("MARKA"),
            QStringLiteral("KOD_EDM"),     QStringLiteral("KOL_VO"),   QStringLiteral("CENA"),
            QStringLiteral("SUMMA"),       QStringLiteral("STAV_NDS"), QStringLiteral("SUMMA_NDS"),
            QStringLiteral("OT_PERIOD"),   QStringLiteral("OPER"),     QStringLiteral("COR_CH"),
            QStringLiteral("KOD_PART"),    QStringLiteral("IDUSER"),   QStringLiteral("DATE_M")};
}

// In Firebird's SQL dialect 1 a DATE holds a time of day as well, which DATE_M needs; in dialect 3
// it would keep only the day.
QString ReceiptLine::createTableSql(const QString& table) {
    return QStringLiteral("RECREATE TABLE %1 (\n"
                          "  IDNUM INTEGER NOT NULL PRIMARY KEY,\n"
                          "  NUM_DOK INTEGER,\n"
                          "  DATE_DOK DATE,\n"
                          "  NUM_DOK_POR INTEGER,\n"
                          "  POLUCH CHAR(6),\n"
                          "  POST CHAR(6),\n"
                          "  KOD_MAT CHAR(8),\n"
                          "  NAIM VARCHAR(150),\n"
                          "  MARKA CHAR(150),\n"
                          "  KOD_EDM CHAR(3),\n"
                          "  KOL_VO DOUBLE PRECISION,\n"
                          "  CENA DOUBLE PRECISION,\n"
                          "  SUMMA DOUBLE PRECISION,\n"
                          "  STAV_NDS DOUBLE PRECISION,\n"
                          "  SUMMA_NDS DOUBLE PRECISION,\n"
                          "  OT_PERIOD DATE,\n"
                          "  OPER INTEGER,\n"
                          "  COR_CH INTEGER,\n"
                          "  KOD_PART INTEGER,\n"
                          "  IDUSER CHAR(50),\n"
                          "  DATE_M DATE)")
        .arg(table);
}

QString ReceiptLine::insertSql(const QString& table) {
    const QStringList columns = columnNames();
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2)\nVALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

QString ReceiptLine::namedInsertSql(const QString& table) {
    const QStringList columns = columnNames();
    // The colon before %3 serves the first name and the separator brings one for each of the
    // others, giving :IDNUM, :NUM_DOK and so on.
    return QStringLiteral("INSERT INTO %1 (%2)\nVALUES (:%3)")
        .arg(table, columns.join(QStringLiteral(", ")), columns.join(QStringLiteral(", :")));
}

QString ReceiptLine::selectSql(const QString& table) {
    return QStringLiteral("SELECT %1\nFROM %2")
        .arg(columnNames().join(QStringLiteral(", ")), table);
}

// RowChecksum tells values apart by type, so each must stay one of the four it sums: int, double,
// QString or QDateTime.
QVariantList ReceiptLine::values() const {
    return {idnum,    numDok,   dateDok, numDokPor, poluch,  post,   kodMat,
            naim,     marka,    kodEdm,  kolVo,     cena,    summa,  stavNds,
            summaNds, otPeriod, oper,    corCh,     kodPart, idUser, dateM};
}

std::vector<ReceiptLine> ReceiptLine::make(int count) {
    static const std::array<QString, 6> names = {
        QStringLiteral("Болт М12х80 оцинкованный"), QStringLiteral("Кабель ВВГ 3х2,5"),
        QStringLiteral("Краска ПФ-115 белая"),      QStringLiteral("Подшипник 6205"),
        QStringLiteral("Труба стальная 57х3,5"),    QStringLiteral("Электроды МР-3 д4")};
    static const std::array<QString, 3> grades = {QStringLiteral("Сталь 40Х ГОСТ 4543-71"),
                                                  QStringLiteral("Ст3сп"),
                                                  QStringLiteral("ТУ 16.К71-310-2001")};
    static const std::array<QString, 3> units = {QStringLiteral("шт"), QStringLiteral("кг"),
                                                 QStringLiteral("м")};
    const QDate firstDay(2001, 3, 1);
    std::vector<ReceiptLine> lines;
    lines.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        ReceiptLine line;
        line.idnum = i + 1;
        line.numDok = i / 8 + 1;
        line.dateDok = QDateTime(firstDay.addDays(i % 28), QTime(0, 0));
        line.numDokPor = i % 8 + 1;
        // Padded with zeros to fill CHAR(6): i = 9 gives 000010 here and 200010 for post.
        line.poluch = QStringLiteral("%1").arg(i % 10 + 1, 6, 10, QLatin1Char('0'));
        line.post = QStringLiteral("2%1").arg(i % 20 + 1, 5, 10, QLatin1Char('0'));
        // Eight characters, as KOD_MAT is CHAR(8). The remainder keeps the number within four
        // digits: i = 9998 gives 10019999 and i = 9999 starts over at 10010001.
        line.kodMat = QStringLiteral("1001%1").arg(i % 9999 + 1, 4, 10, QLatin1Char('0'));
        line.naim =
            names[static_cast<size_t>(i) % names.size()] + QStringLiteral(", арт. ") + line.kodMat;
        line.marka = grades[static_cast<size_t>(i) % grades.size()];
        line.kodEdm = units[static_cast<size_t>(i) % units.size()];
        // Eighths from 1 to 125.875, which a double holds exactly; the prices below go in tenths
        // from 5 to 504.8 and are mostly rounded.
        line.kolVo = 1 + (i % 1000) / 8.0;
        line.cena = 5 + (i % 4999) / 10.0;
        line.summa = line.kolVo * line.cena;
        line.stavNds = 20;
        // 0.2 is the rate of 20 as a fraction, so the two have to change together.
        line.summaNds = line.summa * 0.2;
        line.otPeriod = QDateTime(firstDay, QTime(0, 0));
        line.oper = 1;
        line.corCh = 6001;
        line.kodPart = 0;
        line.idUser = QStringLiteral("Кладовщик Иванова Т. П.");
        // Whole seconds, with each part kept in its valid range: i = 100 gives 17 March 2001,
        // 13:40:41.
        line.dateM = QDateTime(firstDay.addDays(i % 28), QTime(9 + i % 8, i % 60, i % 59));
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace torvek::bench
