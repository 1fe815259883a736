// The "&Формы" items of the requisition-waybill and the material card on the
// demo database: the dialogs they show first, the document of the current
// issue or of the focused pane's current material in the preview, read back
// from the PDF the preview saves, and the card's refusals.
#include "app/StartupFixture.h"
#include "reports/engine/PdfReader.h"
#include "support/TestDatabase.h"

#include "app/DocumentMenu.h"
#include "app/MainMenu.h"
#include "app/TfmSelDatePeriod.h"
#include "documents/print/TfmDopInfo.h"
#include "reports/documents/CardMaterialChoice.h"
#include "widgets/preview/ReportPreview.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace torvek;
using Pane = app::MainPane;

namespace {

QString key(const char* label) {
    return QString::fromLatin1(label) + QStringLiteral("_Caption");
}

struct Shown {
    QStringList dialogs;
    QStringList pages;
};

QString current(dataset::Dataset& pane, const char* field) {
    return pane.fieldByName(QString::fromLatin1(field)).asString().trimmed();
}

} // namespace

class TestCardMenu : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> database_;
    std::unique_ptr<test::StartupFixture> fixture_;
    QTemporaryDir output_;
    QDate periodStart_;

    app::TfmMain& window() { return fixture_->window(); }
    data::TdmMain& dm() { return fixture_->dm(); }
    test::ScriptedMessages& messages() { return fixture_->messages(); }

    void start() {
        const QDate today = QDate::currentDate();
        periodStart_ = QDate(today.year(), today.month(), 1);
        fixture_->settings(
            {{key("laDatabaseName"), database_->path()},
             {key("laDBNameUser"), QStringLiteral("SYSDBA")},
             {key("laFromDate"), periodStart_.toString(QStringLiteral("dd.MM.yyyy"))},
             {key("laKod_Part"), QStringLiteral("0")},
             {key("laSelSklad"), QStringLiteral("000001")},
             {key("laOneAllSklad"), QStringLiteral("0")},
             {key("laNameUser"), QStringLiteral("Смирнова Т.П.")},
             {key("laDolgnostUser"), QStringLiteral("Кладовщик")}});
        QCOMPARE(window().FormShow(), app::TfmMain::StartResult::Running);
        QVERIFY(dm().quKart_Post.locate(QStringLiteral("SKLAD"), {QStringLiteral("000002")}));
        dm().dsKart_PostDataChange();
        QVERIFY(!dm().quRashod.isEmpty());
        QVERIFY(!dm().quPrihod.isEmpty());
        QVERIFY(!dm().quOstatky.isEmpty());
    }

    // Answers the supplementary information and the range of days (the
    // whole reporting period), and reads the previewed document back.
    app::DocumentMenu::ShowModal answer(Shown& shown) {
        return [this, &shown](QDialog& dialog) {
            shown.dialogs << dialog.objectName();
            if (auto* dopInfo = qobject_cast<documents::TfmDopInfo*>(&dialog)) {
                dopInfo->edDopInfo()->setText(QStringLiteral("дов. № 8"));
                dopInfo->btnClose()->click();
            } else if (auto* range = qobject_cast<app::TfmSelDatePeriod*>(&dialog)) {
                range->setFromDate(periodStart_);
                range->setToDate(periodStart_.addMonths(1).addDays(-1));
                range->btnCancel()->click();
            } else if (auto* preview = qobject_cast<widgets::ReportPreview*>(&dialog)) {
                const QString path = output_.filePath(QStringLiteral("preview.pdf"));
                QVERIFY(preview->savePdf(path));
                shown.pages = PdfReader::layoutPages(path);
            }
        };
    }

private Q_SLOTS:
    void initTestCase() {
        database_ = std::make_unique<test::TestDatabase>(
            test::TestDatabase::Options{test::TestDatabase::Where::Embedded, true});
    }
    void init() { fixture_ = std::make_unique<test::StartupFixture>(); }
    void cleanup() { fixture_.reset(); }

    void requisitionOfTheCurrentIssue_data() {
        QTest::addColumn<bool>("figures");
        QTest::newRow("М-11") << true;
        QTest::newRow("without quantities") << false;
    }

    void requisitionOfTheCurrentIssue() {
        QFETCH(bool, figures);
        start();
        const QString number = current(dm().quRashod, "NUM_DOK");
        Shown shown;
        if (figures)
            app::DocumentMenu::TrebNakladnClick(window(), dm(), messages(), answer(shown));
        else
            app::DocumentMenu::TrebNakladnNoKolClick(window(), dm(), messages(), answer(shown));
        QCOMPARE(shown.dialogs, (QStringList{QStringLiteral("fmDopInfo"), QString()}));
        QVERIFY(messages().texts().isEmpty());
        const QString first = shown.pages.value(0);
        QVERIFY2(first.contains(QStringLiteral("Требование-накладная № ") + number),
                 qPrintable(first));
        QVERIFY(first.contains(QStringLiteral("Затребовал: ") +
                               current(dm().quRashod, "NAIM_POLUCH") +
                               QStringLiteral(" дов. № 8")));
        QVERIFY(
            first.contains(QStringLiteral("Через кого: ") + current(dm().quRashod, "NAIM_OTPR")));
        QCOMPARE(shown.pages.last().contains(QStringLiteral("Итого")), figures);
        QVERIFY(shown.pages.last().contains(QStringLiteral("Смирнова Т.П.")));
    }

    void requisitionItemIsWired() {
        start();
        QAction* item = window().menu().action(QStringLiteral("&Формы/Требование-накладная"));
        QVERIFY(item && item->isEnabled() && app::MainMenu::available(item));
        QAction* card = window().menu().action(QStringLiteral("&Формы/Карточка учета материалов"));
        QVERIFY(card && card->isEnabled() && app::MainMenu::available(card));
        QAction* hidden =
            window().menu().action(QStringLiteral("&Формы/Требование-накладная без кол-ва"));
        QVERIFY(hidden && !hidden->isVisible());
    }

    void cardOfTheFocusedPane_data() {
        QTest::addColumn<Pane>("pane");
        QTest::addColumn<QString>("warehouseField");
        QTest::newRow("issues") << Pane::Rashod << "OTPR";
        QTest::newRow("balances") << Pane::Ostatky << "SKLAD";
        QTest::newRow("receipts") << Pane::Prihod << "POLUCH";
    }

    void cardOfTheFocusedPane() {
        QFETCH(Pane, pane);
        QFETCH(QString, warehouseField);
        start();
        window().SelectDS(window().grid(pane));
        dataset::Dataset& rows = pane == Pane::Rashod    ? dm().quRashod
                                 : pane == Pane::Ostatky ? dm().quOstatky
                                                         : dm().quPrihod;
        QVERIFY(rows.last());
        const QString material = current(rows, "KOD_MAT");
        QCOMPARE(current(rows, qPrintable(warehouseField)), QStringLiteral("000002"));
        Shown shown;
        app::DocumentMenu::KartUchMatClick(window(), dm(), messages(), answer(shown));
        QVERIFY2(messages().texts().isEmpty(), qPrintable(messages().texts().join(u'|')));
        QCOMPARE(shown.dialogs, (QStringList{QStringLiteral("fmSelDatePeriod"), QString()}));
        const QString first = shown.pages.value(0);
        QVERIFY2(first.contains(QStringLiteral("КАРТОЧКА № ") + material), qPrintable(first));
        QVERIFY(first.contains(QStringLiteral("Склад ГСМ")));
        QVERIFY(first.contains(current(rows, "NAIM_MAT")));
        QVERIFY(shown.pages.last().contains(QStringLiteral("Карточку заполнил")));
        QVERIFY(shown.pages.last().contains(QStringLiteral("Пользователь: SYSDBA")));
    }

    void cardWithoutADocumentPaneIsRefused() {
        start();
        window().SelectDS(window().grid(Pane::Sklad));
        Shown shown;
        app::DocumentMenu::KartUchMatClick(window(), dm(), messages(), answer(shown));
        QCOMPARE(messages().texts(), QStringList{reports::CardMaterialChoice::noPaneRefusal()});
        QVERIFY(shown.dialogs.isEmpty());
    }
};

QTEST_MAIN(TestCardMenu)
#include "test_card_menu.moc"
