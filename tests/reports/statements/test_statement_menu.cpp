// The statements' "&Формы" items and the "&Экспорт" pages on the demo
// database at the fuel warehouse: the group dialog first for the group
// balances, the document in the maximised preview (read back from the PDF it
// saves) with the hourglass gone by then, the refusal of an empty group, and
// the HTML page in the file chosen in the save dialog.
#include "documents/print/DemoPrintSession.h"

#include "app/ExportMenu.h"
#include "app/MainMenu.h"
#include "app/StatementMenu.h"
#include "catalogues/TfmSelGroup.h"
#include "data/Session.h"
#include "platform/codepage/SingleByteCodec.h"
#include "widgets/DbGrid.h"
#include "widgets/preview/ReportPreview.h"

#include <QAction>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvek;
using Session = test::DemoPrintSession;
using Shown = Session::Shown;
using ShowModal = app::DocumentMenu::ShowModal;

// Drives the statement and export menu handlers through session_->click, handing each a callback
// that plays the user in the dialogs it opens. Callbacks built by answer or chooseGroup leave in
// Shown what was on screen, and the test then compares pages, dialog names and message texts. One
// Session lives for the whole run, and init and cleanup open and close it around each test.
// Expected periods come from the session through month, so the tables hold titles without a date.
// The folder for exported pages is shared by the tests and is not emptied between them.
class TestStatementMenu : public QObject {
    Q_OBJECT

    std::unique_ptr<Session> session_;
    // Removed together with the test object. Tests that write here need names of their own:
    // "report.html" in one, "taken" in the other.
    QTemporaryDir folder_;

    // The preview's answer, noting whether the hourglass still showed.
    ShowModal answer(Shown& shown, bool& hourglass) {
        // Captured by value below, because the returned callback outlives this call. The flag and
        // shown belong to the caller and must live until the click returns.
        const ShowModal preview = session_->answer(shown, QString());
        return [preview, &hourglass](QDialog& dialog) {
            // Read before the preview is answered, while the dialog has just come up. The flag
            // accumulates, so one dialog under an override cursor is enough to leave it true.
            hourglass = hourglass || QApplication::overrideCursor() != nullptr;
            preview(dialog);
        };
    }

    QString month() const {
        static const char* names[] = {"январь",   "февраль", "март",   "апрель",
                                      "май",      "июнь",    "июль",   "август",
                                      "сентябрь", "октябрь", "ноябрь", "декабрь"};
        // The period must be valid: month() runs from 1 to 12, so March reads names[2], while an
        // invalid date would give month 0 and index -1.
        const QDate start = session_->periodStart();
        return QString::fromUtf8(names[start.month() - 1]) + u' ' + QString::number(start.year()) +
               QStringLiteral(" г.");
    }

    // Chooses group `code` in the group dialog and closes it with "&Да",
    // or closes it without choosing when the code is empty.
    ShowModal chooseGroup(Shown& shown, bool& hourglass, const QString& code) {
        const ShowModal preview = answer(shown, hourglass);
        // The same callback meets both dialogs of the command. The cast tells them apart: a group
        // dialog is handled here, and whatever else appears goes to the preview's answer.
        return [this, preview, &shown, code](QDialog& dialog) {
            if (auto* groups = qobject_cast<catalogues::TfmSelGroup*>(&dialog)) {
                shown.dialogs << dialog.objectName();
                if (code.isEmpty()) {
                    dialog.reject();
                    return;
                }
                // The choice is made by moving the dataset to the row whose NRG equals the code,
                // without touching the grid. A failed QVERIFY leaves just this callback; the test
                // function itself runs on.
                QVERIFY(session_->dm().quKart_Group.locate(QStringLiteral("NRG"), {code}));
                groups->okButton()->click();
                // Set explicitly after the click, so the dialog reads as accepted whatever result
                // the button's own handling left.
                dialog.setResult(QDialog::Accepted);
                return;
            }
            preview(dialog);
        };
    }

private Q_SLOTS:
    void initTestCase() { session_ = std::make_unique<Session>(); }
    // Qt runs init and cleanup around each data row too, so one statement's messages and dialogs
    // are followed by a reopened session.
    void init() {
        session_->open();
        session_->start();
    }
    void cleanup() { session_->close(); }

    void itemsAreWired() {
        for (const char* path :
             {"&Формы/Ведомость прихода", "&Формы/Ведомость расхода", "&Формы/Оборотная ведомость",
              "&Формы/Журнал-ордер № 10, часть 1", "&Формы/Журнал-ордер № 10, часть 2",
              "&Формы/Ведомость расхода &ГСМ", "&Формы/Ведомость расхода ГСМ без суммы",
              "&Формы/Остатки по &группе материалов", "&Экспорт/Ведомость прихода -> html",
              "&Экспорт/Ведомость расхода -> html"}) {
            // The ampersands are part of the path. A missing item is caught by the first operand
            // of the check, which then fails with the path instead of dereferencing null.
            QAction* item = session_->window().menu().action(QString::fromUtf8(path));
            QVERIFY2(item && item->isEnabled() && app::MainMenu::available(item), path);
        }
    }

    // Titles stop after "за " because the test appends month() to them. The prepared flag marks
    // the reports whose first page must also name the part "Основная часть".
    void statementOfTheSelectedWarehouse_data() {
        QTest::addColumn<app::DocumentMenu::Click>("click");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("prepared");
        QTest::newRow("receipts") << &app::StatementMenu::PrihVedClick
                                  << "на склад Склад ГСМ (000002) за " << false;
        QTest::newRow("issues") << &app::StatementMenu::RashVedClick
                                << "со склада Склад ГСМ (000002) за " << false;
        QTest::newRow("turnover") << &app::StatementMenu::ObVedClick
                                  << "учета движения материальных ценностей за " << true;
        QTest::newRow("journal-order, part 1")
            << &app::StatementMenu::JO10P1Click << "часть 1 за " << true;
        QTest::newRow("journal-order, part 2")
            << &app::StatementMenu::JO10P2Click << "часть 2 за " << true;
    }

    void statementOfTheSelectedWarehouse() {
        QFETCH(app::DocumentMenu::Click, click);
        QFETCH(QString, title);
        QFETCH(bool, prepared);
        Shown shown;
        bool hourglass = false;
        session_->click(click, answer(shown, hourglass));
        QVERIFY2(session_->messages().texts().isEmpty(),
                 qPrintable(session_->messages().texts().join(u'|')));
        QVERIFY(shown.maximised);
        QVERIFY(!hourglass);
        // The flag above speaks of the moment the dialog was open; this checks that the handler
        // left no override cursor behind on return.
        QVERIFY(!QApplication::overrideCursor());
        // value(0) yields an empty string when no page was captured, so the check fails with a
        // message instead of indexing past the end.
        QVERIFY2(shown.pages.value(0).contains(title + month()), qPrintable(shown.pages.value(0)));
        if (prepared)
            QVERIFY(shown.pages.value(0).contains(QStringLiteral("Часть: Основная часть")));
    }

    // The fuel statements: both warehouses that issue fuel, on A3.
    void fuelStatements_data() {
        QTest::addColumn<app::DocumentMenu::Click>("click");
        QTest::newRow("with amounts") << &app::StatementMenu::N10Click;
        QTest::newRow("in litres") << &app::StatementMenu::N11Click;
    }

    void fuelStatements() {
        QFETCH(app::DocumentMenu::Click, click);
        Shown shown;
        bool hourglass = false;
        session_->click(click, answer(shown, hourglass));
        QVERIFY(session_->messages().texts().isEmpty());
        QVERIFY(!hourglass);
        // The two warehouses may fall on different pages, so the pages are searched together. The
        // form feed keeps a phrase from matching across a page boundary.
        const QString all = shown.pages.join(u'\f');
        QVERIFY(all.contains(QStringLiteral("за %1-й год").arg(session_->periodStart().year())));
        QVERIFY(all.contains(QStringLiteral("Склад: Склад ГСМ")));
        QVERIFY(all.contains(QStringLiteral("Склад: Склад запасных частей")));
        QVERIFY(all.contains(QStringLiteral("Масла и технические жидкости")));
        QVERIFY(!all.contains(QStringLiteral("Смазки пластичные")));
    }

    void groupBalancesAfterTheGroupDialog() {
        Shown shown;
        bool hourglass = false;
        session_->click(&app::StatementMenu::OstatGroupClick,
                        chooseGroup(shown, hourglass, QStringLiteral("003")));
        QVERIFY(session_->messages().texts().isEmpty());
        // The order counts: chooseGroup records the first name, and the second entry comes from
        // answering the preview.
        QCOMPARE(shown.dialogs, (QStringList{QStringLiteral("fmSelGroup"), QString()}));
        QVERIFY(shown.pages.value(0).contains(QStringLiteral("Группа: Топливо моторное")));
        QVERIFY(shown.pages.value(0).contains(QStringLiteral("Склад: Склад ГСМ (000002)")));
    }

    void groupDialogClosedOrGroupEmpty() {
        Shown closed;
        bool hourglass = false;
        session_->click(&app::StatementMenu::OstatGroupClick,
                        chooseGroup(closed, hourglass, QString()));
        // A single entry means that no preview followed the closed dialog; cancelling must also
        // raise no message.
        QCOMPARE(closed.dialogs, QStringList{QStringLiteral("fmSelGroup")});
        QVERIFY(session_->messages().texts().isEmpty());

        Shown empty;
        session_->click(&app::StatementMenu::OstatGroupClick,
                        chooseGroup(empty, hourglass, QStringLiteral("009")));
        QCOMPARE(empty.dialogs, QStringList{QStringLiteral("fmSelGroup")});
        // No message existed before the second click, so this one belongs to the empty group. The
        // trailing blank is part of the comparison.
        QCOMPARE(session_->messages().texts(),
                 QStringList{QStringLiteral("Нет данных для печати ")});
    }

    // The save dialog proposes the page's name in the temporary folder; the
    // file gets ".html" after the name chosen.
    void pageInTheChosenFile() {
        // The total is matched below with a decimal comma, as Russian formatting writes it.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        const QString chosen = folder_.filePath(QStringLiteral("report.html"));
        // The dialog's folder is compared with this path, so it has to exist on disk. mkpath also
        // succeeds when it is already there.
        QVERIFY(QDir().mkpath(data::Session::current().tmpPath));
        QString proposed;
        QString folder;
        session_->click(&app::ExportMenu::ExportVedPrihodClick, [&](QDialog& dialog) {
            auto* save = qobject_cast<QFileDialog*>(&dialog);
            QVERIFY(save);
            // Read before selectFile, which replaces the proposed name.
            proposed = QFileInfo(save->selectedFiles().value(0)).fileName();
            folder = save->directory().absolutePath();
            save->selectFile(chosen);
            // QFileDialog's own accept is protected and checks the name itself; the qualified base
            // call just closes the dialog as accepted.
            save->QDialog::accept();
        });
        // Put back before the assertions that follow, as a failing one returns at once and would
        // leave the Russian locale to later tests.
        QLocale::setDefault(QLocale::system());
        QVERIFY(session_->messages().texts().isEmpty());
        QCOMPARE(proposed, QStringLiteral("Ведомость прихода на склад 000002"));
        QCOMPARE(folder, QDir(data::Session::current().tmpPath).absolutePath());
        // The suffix is added even to a name that has it, so the page lands in "report.html.html"
        // and "report.html" must not exist.
        QFile file(chosen + QStringLiteral(".html"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Compared as raw bytes from a file opened without text mode, so the CR LF pairs are
        // really checked.
        QVERIFY(bytes.startsWith("<html>\r\n<head>\r\n"));
        QVERIFY(bytes.endsWith("</font></body></html>\r\n"));
        const QString page = codepage::SingleByteCodec::win1251().decode(bytes);
        QVERIFY(page.contains(QStringLiteral("на склад Склад ГСМ (000002) за ") + month()));
        QVERIFY(page.contains(QStringLiteral("Поставщик: АО «Нефтепродукт-Сервис»")));
        QVERIFY(page.contains(QStringLiteral("<p>подписал:  <strong>Кладовщик Смирнова Т.П.")));
        QVERIFY(QRegularExpression(QStringLiteral("Итого по всем: </strong></td><td "
                                                  "align=\"right\"><strong>\\d+,\\d\\d<"))
                    .match(page)
                    .hasMatch());
        QVERIFY(!QFile::exists(chosen));
    }

    void cancelledOrUnwritable() {
        session_->click(&app::ExportMenu::ExportVedRashodClick,
                        [](QDialog& dialog) { dialog.reject(); });
        QVERIFY(session_->messages().texts().isEmpty());

        // The name chosen plus ".html" is a folder, which no page replaces.
        QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("taken.html")));
        session_->click(&app::ExportMenu::ExportVedRashodClick, [&](QDialog& dialog) {
            auto* save = qobject_cast<QFileDialog*>(&dialog);
            // Becomes "taken.html" once the suffix is added, which is the folder made above, so
            // writing fails.
            save->selectFile(folder_.filePath(QStringLiteral("taken")));
            save->QDialog::accept();
        });
        QCOMPARE(session_->messages().texts(), QStringList{QStringLiteral("Ошибка экспорта")});
        // The hourglass must be gone on the failing path as well.
        QVERIFY(!QApplication::overrideCursor());
    }
};

// Creates a QApplication, which the dialogs need. The moc include follows because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestStatementMenu)
#include "test_statement_menu.moc"
