#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace torvek::bench {

// One line of a receipt document as the benchmark writes and reads it. The
// members follow the table's columns in order.
struct ReceiptLine {
    int idnum = 0;
    int numDok = 0;
    QDateTime dateDok;
    int numDokPor = 0;
    QString poluch;
    QString post;
    QString kodMat;
    QString naim;
    QString marka;
    QString kodEdm;
    double kolVo = 0;
    double cena = 0;
    double summa = 0;
    double stavNds = 0;
    double summaNds = 0;
    QDateTime otPeriod;
    int oper = 0;
    int corCh = 0;
    int kodPart = 0;
    QString idUser;
    QDateTime dateM;

    static QStringList columnNames();
    // Makes the table afresh, dropping one of the same name.
    static QString createTableSql(const QString& table);
    // With `?` for each column, and with `:COLUMN` names for a dataset.
    static QString insertSql(const QString& table);
    static QString namedInsertSql(const QString& table);
    static QString selectSql(const QString& table);

    // The same lines on every call, with Cyrillic names.
    static std::vector<ReceiptLine> make(int count);
    // The values in column order, as a dataset holds them.
    QVariantList values() const;
};

} // namespace torvek::bench
