// The print commands of the main window on the demo database: the
// supplementary-information dialog and its stored text, the waybill and the
// receipt order of the current issue and receipt in the preview, the
// refusals for a document without lines, and the menu items that run them.
#include "app/StartupFixture.h"
#include "reports/engine/PdfReader.h"
#include "support/TestDatabase.h"

#include "app/DocumentMenu.h"
#include "app/MainMenu.h"
#include "documents/print/TfmDopInfo.h"
#include "widgets/preview/ReportPreview.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace torvek;

namespace {

const QString dopInfoKey = QStringLiteral("edDopInfo_Text");

QString key(const char* label) {
    return QString::fromLatin1(label) + QStringLiteral("_Caption");
}

// What a command showed: its dialogs in order and the previewed document,
// read back from a PDF the preview saved.
struct Shown {
    QStringList dialogs;
    QStringList pages;
    int previewPages = 0;
    bool maximised = false;
};

} // namespace

class TestPrintCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> database_;
    std::unique_ptr<test::StartupFixture> fixture_;
    QTemporaryDir output_;

    app::TfmMain& window() { return fixture_->window(); }
    data::TdmMain& dm() { return fixture_->dm(); }
    test::ScriptedMessages& messages() { return fixture_->messages(); }

    void start() {
        const QDate today = QDate::currentDate();
        fixture_->settings(
            {{key("laDatabaseName"), database_->path()},
             {key("laDBNameUser"), QStringLiteral("SYSDBA")},
             {key("laFromDate"),
              QDate(today.year(), today.month(), 1).toString(QStringLiteral("dd.MM.yyyy"))},
             {key("laKod_Part"), QStringLiteral("0")},
             {key("laSelSklad"), QStringLiteral("000001")},
             {key("laOneAllSklad"), QStringLiteral("0")},
             {key("laNameUser"), QStringLiteral("Смирнова Т.П.")},
             {key("laDolgnostUser"), QStringLiteral("Кладовщик")}});
        QCOMPARE(window().FormShow(), app::TfmMain::StartResult::Running);
        QVERIFY2(messages().texts().isEmpty(), qPrintable(messages().texts().join(u'|')));
        // The warehouse with issues and receipts in the demo's month.
        QVERIFY(dm().quKart_Post.locate(QStringLiteral("SKLAD"), {QStringLiteral("000002")}));
        dm().dsKart_PostDataChange();
        QVERIFY(!dm().quRashod.isEmpty());
        QVERIFY(!dm().quPrihod.isEmpty());
    }

    // Types `info` into the supplementary-information dialog and closes it;
    // saves the preview's document as PDF and reads it back.
    app::DocumentMenu::ShowModal answer(Shown& shown, const QString& info) {
        return [this, &shown, info](QDialog& dialog) {
            shown.dialogs << dialog.objectName();
            if (auto* dopInfo = qobject_cast<documents::TfmDopInfo*>(&dialog)) {
                dopInfo->edDopInfo()->setText(info);
                dopInfo->btnClose()->click();
            } else if (auto* preview = qobject_cast<widgets::ReportPreview*>(&dialog)) {
                shown.previewPages = preview->pageCount();
                shown.maximised = preview->windowState() & Qt::WindowMaximized;
                const QString path = output_.filePath(QStringLiteral("preview.pdf"));
                QVERIFY(preview->savePdf(path));
                shown.pages = PdfReader::layoutPages(path);
            }
        };
    }

    QString current(dataset::Dataset& pane, const char* field) {
        return pane.fieldByName(QString::fromLatin1(field)).asString().trimmed();
    }

private Q_SLOTS:
    void initTestCase() {
        database_ = std::make_unique<test::TestDatabase>(
            test::TestDatabase::Options{test::TestDatabase::Where::Embedded, true});
    }
    void init() { fixture_ = std::make_unique<test::StartupFixture>(); }
    void cleanup() { fixture_.reset(); }

    void dopInfoKeepsItsText_data();
    void dopInfoKeepsItsText();
    void waybillOfTheCurrentIssue();
    void receiptOrderOfTheCurrentReceipt();
    void documentOfAnotherPartIsRefused_data();
    void documentOfAnotherPartIsRefused();
    void menuItemsAreWired();
};

void TestPrintCommands::dopInfoKeepsItsText_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Закрыть") << false;
    QTest::newRow("Esc") << true;
}

void TestPrintCommands::dopInfoKeepsItsText() {
    QFETCH(bool, escape);
    fixture_->settings({{dopInfoKey, QStringLiteral("Иванов И. И., дов. № 1")}});
    settings::IniFile ini(fixture_->iniPath());
    QVERIFY(ini.load());
    {
        documents::TfmDopInfo dialog(ini);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Дополнительная информация"));
        QCOMPARE(dialog.btnClose()->text(), QStringLiteral("&Закрыть"));
        QVERIFY(dialog.findChild<QLabel*>()->text() ==
                QStringLiteral("ФИО получателя, № доверенности и т.д."));
        QCOMPARE(dialog.edDopInfo()->objectName(), QStringLiteral("edDopInfo"));
        QCOMPARE(dialog.text(), QStringLiteral("Иванов И. И., дов. № 1"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.edDopInfo()->setText(QStringLiteral("Петров П. П., дов. № 2"));
        QTest::keyClicks(dialog.edDopInfo(), QStringLiteral("2"));
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog.btnClose(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }
    settings::IniFile stored(fixture_->iniPath());
    QVERIFY(stored.load());
    QCOMPARE(stored.value(QStringLiteral("Main"), dopInfoKey),
             QStringLiteral("Петров П. П., дов. № 22"));
    documents::TfmDopInfo again(stored);
    QCOMPARE(again.text(), QStringLiteral("Петров П. П., дов. № 22"));
}

void TestPrintCommands::waybillOfTheCurrentIssue() {
    start();
    const QString number = current(dm().quRashod, "NUM_DOK");
    Shown shown;
    app::DocumentMenu::RasNakladnClick(window(), dm(), messages(),
                                       answer(shown, QStringLiteral("Петров П. П., дов. № 22")));
    QCOMPARE(shown.dialogs, (QStringList{QStringLiteral("fmDopInfo"), QString()}));
    QVERIFY(messages().texts().isEmpty());
    QVERIFY(shown.maximised);
    QCOMPARE(shown.pages.size(), shown.previewPages);
    const QString& first = shown.pages.value(0);
    QVERIFY2(first.contains(QStringLiteral("Накладная № ") + number), qPrintable(first));
    QVERIFY(first.contains(QStringLiteral("Через кого: ") + current(dm().quRashod, "NAIM_OTPR")));
    QVERIFY(first.contains(QStringLiteral("Кому: ") + current(dm().quRashod, "NAIM_POLUCH") +
                           QStringLiteral(" Петров П. П., дов. № 22")));
    QVERIFY(
        first.contains(QStringLiteral("Организация: Отдел материально-технического снабжения")));
    QVERIFY(shown.pages.last().contains(QStringLiteral("Ковалев Андрей Михайлович")));
}

void TestPrintCommands::receiptOrderOfTheCurrentReceipt() {
    start();
    const QString number = current(dm().quPrihod, "NUM_DOK");
    Shown shown;
    app::DocumentMenu::PrihOrderClick(window(), dm(), messages(), answer(shown, QString()));
    QCOMPARE(shown.dialogs, QStringList{QString()});
    QVERIFY(messages().texts().isEmpty());
    const QString& first = shown.pages.value(0);
    QVERIFY2(first.contains(QStringLiteral("Приходный ордер № ") + number), qPrintable(first));
    QVERIFY(first.contains(current(dm().quPrihod, "NAIM_POST")));
    QVERIFY(shown.pages.last().contains(QStringLiteral("Смирнова Т.П.")));
    QVERIFY(shown.pages.last().contains(QStringLiteral("Кладовщик")));
}

void TestPrintCommands::documentOfAnotherPartIsRefused_data() {
    QTest::addColumn<bool>("waybill");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QStringList>("dialogs");
    QTest::newRow("waybill") << true << QStringLiteral("Нет объектов расхода ")
                             << QStringList{QStringLiteral("fmDopInfo")};
    QTest::newRow("receipt order")
        << false << QStringLiteral("Нет объектов прихода ") << QStringList();
}

void TestPrintCommands::documentOfAnotherPartIsRefused() {
    QFETCH(bool, waybill);
    QFETCH(QString, refusal);
    QFETCH(QStringList, dialogs);
    start();
    // The current document stays in the panes; the session now names a part
    // it does not belong to.
    data::Session::current().partCode = 7;
    Shown shown;
    const auto click =
        waybill ? &app::DocumentMenu::RasNakladnClick : &app::DocumentMenu::PrihOrderClick;
    click(window(), dm(), messages(), answer(shown, QString()));
    QCOMPARE(shown.dialogs, dialogs);
    QCOMPARE(messages().texts(), QStringList{refusal});
    QCOMPARE(messages().shown().first().kind, data::Messages::Kind::Error);
}

void TestPrintCommands::menuItemsAreWired() {
    start();
    for (const QString& caption : {QStringLiteral("Накладная на отпуск материалов на сторону"),
                                   QStringLiteral("Приходный ордер")}) {
        QAction* action = window().menu().action(QStringLiteral("&Формы/") + caption);
        QVERIFY2(action, qPrintable(caption));
        QVERIFY(app::MainMenu::available(action));
        QVERIFY(action->isEnabled());
    }
}

QTEST_MAIN(TestPrintCommands)
#include "test_print_commands.moc"
