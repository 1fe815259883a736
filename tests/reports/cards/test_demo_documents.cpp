// М-11 and М-17 from the demo database: the longest issue document of the
// month, and the card of the material that moved most often at the sending
// warehouse over the whole month, written to PDF and read back. With TORVEK_CARDS_PDF_DIR
// set the PDFs stay there, for pictures of the forms.
#include "DocumentPdf.h"

#include "support/TestDatabase.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"
#include "reports/documents/RequisitionWaybill.h"
#include "reports/documents/TrbKartUchMat.h"

#include <QRegularExpression>
#include <QtTest>

using namespace torvek;
using namespace torvek::reports;

// Both tests use one attachment, one transaction and one set of inputs, all prepared in
// initTestCase. The inputs come from queries and not from constants, so the tests follow the demo
// data when its documents change.
class TestDemoDocuments : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> database_;
    fb::Attachment attachment_;
    std::unique_ptr<fb::Transaction> transaction_;
    DocumentInputs issue_;

private Q_SLOTS:
    void initTestCase() {
        database_ = std::make_unique<test::TestDatabase>(
            test::TestDatabase::Options{test::TestDatabase::Where::Embedded, true, true});
        attachment_ = fb::Attachment::attach(database_->params());
        transaction_ = std::make_unique<fb::Transaction>(attachment_);
        // The grouped columns identify one document, and COUNT(*) is its number of lines. A
        // document of 12 lines comes before one of 9; with equal counts the lower number wins,
        // which keeps the choice the same from run to run.
        fb::Statement longest(
            *transaction_,
            QStringLiteral("SELECT FIRST 1 r.NUM_DOK, r.DATE_DOK, r.OTPR, r.OT_PERIOD, "
                           "r.KOD_PART FROM RASHOD r "
                           "GROUP BY r.NUM_DOK, r.DATE_DOK, r.OTPR, r.OT_PERIOD, r.KOD_PART "
                           "ORDER BY COUNT(*) DESC, r.NUM_DOK"));
        longest.execute();
        // A failed check here ends initTestCase, and Qt Test then runs none of the test functions,
        // so they never see half-filled inputs.
        QVERIFY(longest.fetch());
        issue_.documentNumber = longest.asString(0);
        issue_.documentDate = longest.asDateTime(1).date();
        issue_.warehouse = longest.asString(2);
        issue_.periodStart = longest.asDateTime(3).date();
        issue_.partCode = int(longest.asInt(4));
        longest.close();
        // Ranks materials by their receipt rows at the warehouse found above, so that query must
        // come first. EXISTS keeps a material only if the same warehouse also issued it: 8
        // receipts without an issue lose to 5 receipts with one. The card then has movements of
        // both kinds to show.
        fb::Statement busiest(
            *transaction_,
            QStringLiteral("SELECT FIRST 1 p.KOD_MAT FROM PRIHOD p WHERE p.POLUCH = ? "
                           "AND EXISTS (SELECT 1 FROM RASHOD r WHERE r.OTPR = p.POLUCH "
                           "AND r.KOD_MAT = p.KOD_MAT) "
                           "GROUP BY p.KOD_MAT ORDER BY COUNT(*) DESC, p.KOD_MAT"));
        busiest.setString(0, issue_.warehouse);
        busiest.execute();
        QVERIFY(busiest.fetch());
        issue_.material = busiest.asString(0);
        busiest.close();
        issue_.supplementaryInfo = QStringLiteral("по доверенности № 17 от ") +
                                   issue_.documentDate.toString(QStringLiteral("dd.MM.yyyy"));
        issue_.userName = QStringLiteral("Кузнецова А. С.");
        issue_.userPosition = QStringLiteral("кладовщик");
        issue_.databaseUser = QStringLiteral("SYSDBA");
        issue_.osUserName = QStringLiteral("kuznetsova");
        // The range is the whole period, and both ends depend on periodStart, which has to be
        // filled in before this.
        issue_.dateFrom = issue_.periodStart;
        issue_.dateTo = issue_.periodEnd();
    }

    void cleanupTestCase() {
        // The transaction belongs to the attachment, so it ends before the attachment is detached.
        transaction_.reset();
        attachment_.detach();
    }

    void requisitionOfTheLongestIssue() {
        const BuiltDocument built =
            RequisitionWaybill::build(*transaction_, issue_, RequisitionWaybill::Figures::Printed);
        QVERIFY(built.report);
        // The name becomes the file name of the PDF, so it differs from the card's below and the
        // two can be kept in one folder.
        DocumentPdf pdf(*built.report, QStringLiteral("m11-demo"));
        QVERIFY(pdf.isValid());
        const QString first = pdf.pages().first();
        QVERIFY(first.contains(QStringLiteral("Требование-накладная № ") + issue_.documentNumber));
        QVERIFY(first.contains(
            QStringLiteral("Организация: Отдел материально-технического снабжения")));
        QVERIFY(first.contains(QStringLiteral("Разрешил: Ковалев Андрей Михайлович")));
        QVERIFY(first.contains(QStringLiteral("1.00")));
        // The total is looked for on the last page because the longest document may run over
        // several.
        QVERIFY(pdf.pages().last().contains(QStringLiteral("Итого")));
    }

    void cardOfTheBusiestMaterial() {
        const BuiltDocument built = TrbKartUchMat::build(*transaction_, issue_);
        QVERIFY(built.report);
        DocumentPdf pdf(*built.report, QStringLiteral("m17-demo"));
        QVERIFY(pdf.isValid());
        const QString all = pdf.all();
        QVERIFY(all.contains(QStringLiteral("КАРТОЧКА № ") + issue_.material));
        // Receipts from suppliers and issues to the shops.
        QVERIFY2(all.contains(QStringLiteral("ООО")), qPrintable(all));
        QVERIFY(all.contains(QStringLiteral("цех")));
        // The number of pages depends on the demo data, so the pattern fixes the first page's
        // number and accepts any total.
        QVERIFY(QRegularExpression(QStringLiteral("Страница 1 из \\d+")).match(all).hasMatch());
    }
};

QTEST_MAIN(TestDemoDocuments)
#include "test_demo_documents.moc"
