/*
 * Runs the same SELECT statements on two stations and compares the text rows they return. Stock
 * rows are limited to each station's own period and must agree as whole lists, which is why those
 * queries sort by many columns. Catalogue rows are only looked up, so the receiver may hold extra
 * ones.
 */
#include "Holdings.h"

#include "ExchangeStation.h"

#include <QTest>

namespace torvek::test {

namespace {

// What the report carries, without the key, the part and the audit stamp
// that the receiving server writes itself.
const QStringList stockQueries = {
    "SELECT SKLAD, KOD_MAT, BLS, CENA, KOL_VO, PLACE_STELL, PLACE_CELL, OT_PERIOD, SUMMA "
    "FROM OSTATKY WHERE OT_PERIOD BETWEEN ? AND ? "
    "ORDER BY SKLAD, KOD_MAT, CENA, KOL_VO, SUMMA",
    "SELECT NUM_DOK, DATE_DOK, NUM_DOK_POR, POLUCH, POST, KOD_MAT, KOL_VO, OT_PERIOD, OPER, "
    "STR_COMP, KOD_A_UCHET, COR_CH, NUM_SOPR_DOK, NUM_PLAT_DOK, KOL_VO_FIKTIV, STAV_NDS, "
    "PLACE_STELL, PLACE_CELL FROM PRIHOD WHERE OT_PERIOD BETWEEN ? AND ? "
    "ORDER BY NUM_DOK, DATE_DOK, NUM_DOK_POR, KOD_MAT, POLUCH, POST, KOL_VO",
    "SELECT NUM_DOK, DATE_DOK, NUM_DOK_POR, OTPR, POLUCH, KOD_MAT, KOL_VO, OPER, KOD_A_UCHET, "
    "OT_PERIOD, COR_CH, KOL_VO_FIKTIV, STAV_NDS, OTVET FROM RASHOD "
    "WHERE OT_PERIOD BETWEEN ? AND ? "
    "ORDER BY NUM_DOK, DATE_DOK, NUM_DOK_POR, KOD_MAT, OTPR, POLUCH, KOL_VO"};
const QStringList catalogueQueries = {
    "SELECT KOD_MAT, NAIM, KOD_EDM, BLS, CENA, MARKA FROM KART_MAT ORDER BY KOD_MAT",
    "SELECT SKLAD, NAIM, VID_D FROM KART_POST ORDER BY SKLAD",
    "SELECT KOD, NAIM FROM KART_EDM ORDER BY KOD"};

// The two dates fill the two placeholders of BETWEEN in order; both ends are inclusive and set at
// midnight.
QVariantList periodOf(ExchangeStation& station) {
    return {QDateTime(station.session().periodStart, QTime(0, 0)),
            QDateTime(station.session().periodEnd(), QTime(0, 0))};
}

} // namespace

void Holdings::compare(ExchangeStation& sender, ExchangeStation& receiver) {
    for (const QString& sql : stockQueries) {
        const QStringList sent = sender.rows(sql, periodOf(sender));
        // Without this check two empty results would count as equal.
        QVERIFY2(!sent.isEmpty(), qPrintable(sql));
        // Lists are compared, so a row loaded twice or missing once fails.
        QCOMPARE(receiver.rows(sql, periodOf(receiver)), sent);
    }
    for (const QString& sql : catalogueQueries) {
        const QStringList held = receiver.rows(sql);
        // The whole row must match: a known code with a different name counts as missing.
        for (const QString& row : sender.rows(sql))
            QVERIFY2(held.contains(row), qPrintable(row));
    }
}

} // namespace torvek::test
