#pragma once

#include "reports/documents/DocumentInputs.h"
#include "support/TestDatabase.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Transaction.h"

#include <QVariantList>

#include <memory>

// A fresh database with an organisation record, a few counterparties and
// materials, into which a test writes the lines of issue and receipt
// documents; the inputs a print of them takes.
class StockDocumentFixture {
public:
    static const QDate period;      // 01.03.2001
    static const QDate documentDay; // 05.03.2001

    struct Material {
        QString code;
        QString name;
        QString grade;
        QString size;
        QString brand;
        QString unitCode = QStringLiteral("001"); // "ШТ" in the seed
    };
    struct Line {
        QString material;
        double quantity = 1;
        double amount = 1;
        double documentQuantity = 1;
    };

    StockDocumentFixture();

    torvek::fb::Transaction& transaction() { return *transaction_; }

    void addMaterial(const Material& material);
    // Issue lines of document `number` of 05.03.2001 from warehouse 000001
    // to 000002, responsible 000003, part 0, period March 2001.
    void addIssue(const QString& number, const QList<Line>& lines, int part = 0,
                  const QDate& period = StockDocumentFixture::period);
    // Receipt lines of document `number` of 05.03.2001 at warehouse 000001
    // from supplier 000004.
    void addReceipt(const QString& number, const QList<Line>& lines, int part = 0,
                    const QDate& period = StockDocumentFixture::period);
    void commit();
    // Commits and ends the connection, so another process may open the file.
    void detach();
    QString databasePath() const { return database_.path(); }

    // The inputs of a print of document `number` of warehouse 000001.
    static torvek::reports::DocumentInputs inputs(const QString& number);

    // One statement with its values bound in order: rows of a test's own.
    void insert(const QString& sql, const QVariantList& values);

private:
    // One row a line, numbered in order: number, date, order, material,
    // quantity, document quantity, price, amount, period, part.
    void insertLines(const QString& sql, const QString& number, const QList<Line>& lines, int part,
                     const QDate& linePeriod);

    torvek::test::TestDatabase database_;
    torvek::fb::Attachment attachment_;
    std::unique_ptr<torvek::fb::Transaction> transaction_;
};
