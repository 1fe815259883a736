#pragma once

#include "DatabaseSession.h"

#include <QDate>
#include <QString>

// The stock of a small plant in March 2024, part 0, for the period
// statements, the journal-order and the fuel statements, with rows that no
// statement of warehouse 000001 in March and part 0 may show: another part,
// another month, another warehouse.
//
// Warehouse 000001 (Склад №1) brings in a bolt (10 for 50.00), cable (100 m
// for 2000.00), a zero balance of washers and two racks on account 1091
// (7000.00). It receives bolts from ООО «Бета» (П-1: 4 for 20.00, account
// 6001), cable from ООО «Альфа» (П-2: 50 m for 1000.00, 6001) and nuts from
// the accountable person Петров (П-3: 100 for 100.50, 7101); it issues bolts to Цех №2 (Т-1: 3
// for 15.00, 2001), cable to Цех №1 (Т-2: 20 m for 400.00, 2301) and to Цех №2 (Т-3: 0.5 m for
// 0.50, 2001), and a rack to Цех №1 (Т-4: 1 for 3500.00, 2601). Warehouse 000002 (Склад ГСМ)
// receives petrol (П-4: 1000 l for 50000.00) and issues petrol (30 l for 1500.00 in January; 12.6 l
// for 630.00 and 100 l for 5000.00 in March), oil (4 l for 800.00) and grease (2 kg for 380.00) in
// March.
struct StatementFixture {
    static const QDate march;
    static const QDate marchEnd;
    static const QString store;     // 000001
    static const QString fuelStore; // 000002
    static const QString alfa;      // 210001
    static const QString beta;      // 210002
    static const QString person;    // 400001
    static const QString shop1;     // 300001
    static const QString shop2;     // 300002
    static const QString bolt;      // 10010001, group 001
    static const QString nut;       // 10010002, group 001
    static const QString washer;    // 10010003, group 001, zero balance
    static const QString cable;     // 10060001, group 005
    static const QString petrol;    // 10030001, group 003, fuel
    static const QString oil;       // 10030002, group 013, fuel
    static const QString grease;    // 10030003, group 014, not fuel
    static const QString rack;      // 10910001, group 015

    static void fill(torvek::test::DatabaseSession& db);

    static void balance(torvek::test::DatabaseSession& db, const QString& sklad,
                        const QString& material, double quantity, double amount,
                        const QDate& period = march, int part = 0);
    static void receipt(torvek::test::DatabaseSession& db, const QString& number, int day,
                        const QString& sklad, const QString& supplier, int account,
                        const QString& material, double quantity, double amount,
                        const QDate& period = march, int part = 0);
    static void issue(torvek::test::DatabaseSession& db, const QString& number, int day,
                      const QString& sklad, const QString& recipient, int account,
                      const QString& material, double quantity, double amount,
                      const QDate& period = march, int part = 0);
};
