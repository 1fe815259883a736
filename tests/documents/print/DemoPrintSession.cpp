/*
 * Brings the main window up on the demo database and supplies the answers a print command needs
 * when it opens dialogs. open() must run before start(), because the settings, window, data module
 * and messages are reached through the fixture it creates. start() fixes the reporting month, and
 * the callback from answer() later enters that month and records what it saw in the caller's
 * Shown.
 */
#include "DemoPrintSession.h"

#include "reports/engine/PdfReader.h"

#include "app/TfmSelDatePeriod.h"
#include "documents/print/TfmDopInfo.h"
#include "widgets/preview/ReportPreview.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace torvek::test {

DemoPrintSession::DemoPrintSession()
    : database_(std::make_unique<TestDatabase>(
          TestDatabase::Options{TestDatabase::Where::Embedded, true})) {}

QString DemoPrintSession::current(dataset::Dataset& pane, const char* field) {
    return pane.fieldByName(QString::fromLatin1(field)).asString().trimmed();
}

void DemoPrintSession::start() {
    const QDate today = QDate::currentDate();
    // The month start is taken from today's date, so it must be set before the settings below
    // write it and before answer() uses it.
    periodStart_ = QDate(today.year(), today.month(), 1);
    fixture_->settings(
        {{captionKey("laDatabaseName"), database_->path()},
         {captionKey("laDBNameUser"), QStringLiteral("SYSDBA")},
         {captionKey("laFromDate"), periodStart_.toString(QStringLiteral("dd.MM.yyyy"))},
         {captionKey("laKod_Part"), QStringLiteral("0")},
         {captionKey("laSelSklad"), QStringLiteral("000001")},
         {captionKey("laOneAllSklad"), QStringLiteral("0")},
         {captionKey("laNameUser"), QStringLiteral("Смирнова Т.П.")},
         {captionKey("laDolgnostUser"), QStringLiteral("Кладовщик")}});
    QCOMPARE(window().FormShow(), app::TfmMain::StartResult::Running);
    QVERIFY2(messages().texts().isEmpty(), qPrintable(messages().texts().join(u'|')));
    QVERIFY(dm().quKart_Post.locate(QStringLiteral("SKLAD"), {QStringLiteral("000002")}));
    // The handler is called directly after locate(), and the three checks that follow look at the
    // panes for the warehouse just selected.
    dm().dsKart_PostDataChange();
    QVERIFY(!dm().quRashod.isEmpty());
    QVERIFY(!dm().quPrihod.isEmpty());
    QVERIFY(!dm().quOstatky.isEmpty());
}

app::DocumentMenu::ShowModal DemoPrintSession::answer(Shown& shown, const QString& info) {
    // The callback keeps a reference to shown and to this session, so both must outlive the
    // command; info is copied.
    return [this, &shown, info](QDialog& dialog) {
        // The name is noted before the type is examined, so a dialog that matches no branch is
        // still recorded, though left unanswered.
        shown.dialogs << dialog.objectName();
        if (auto* dopInfo = qobject_cast<documents::TfmDopInfo*>(&dialog)) {
            dopInfo->edDopInfo()->setText(info);
            dopInfo->btnClose()->click();
        } else if (auto* range = qobject_cast<app::TfmSelDatePeriod*>(&dialog)) {
            range->setFromDate(periodStart_);
            // The last day is one month on, less a day: 1 April gives 1 May, then 30 April.
            range->setToDate(periodStart_.addMonths(1).addDays(-1));
            range->btnCancel()->click();
        } else if (auto* preview = qobject_cast<widgets::ReportPreview*>(&dialog)) {
            shown.previewPages = preview->pageCount();
            shown.maximised = preview->windowState() & Qt::WindowMaximized;
            const QString path = output_.filePath(QStringLiteral("preview.pdf"));
            // A failed save returns from the callback here, leaving pages empty while previewPages
            // and maximised are already filled.
            QVERIFY(preview->savePdf(path));
            shown.pages = PdfReader::layoutPages(path);
        }
    };
}

} // namespace torvek::test
