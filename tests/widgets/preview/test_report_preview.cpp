// The screen preview of a three-page report, offscreen: page navigation by
// command and by key, the page label and the commands' states, zoom with its
// limits and the page's painted size, painting through the report, saving
// as PDF.
#include "widgets/preview/PreviewPage.h"
#include "widgets/preview/ReportPreview.h"

#include "reports/engine/Report.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvek;
using torvek::widgets::PreviewPage;
using torvek::widgets::ReportPreview;

namespace {

// "Строка 1" … one 10 mm line each: 27 lines inside the margins of an A4
// portrait page, so 60 lines take 3 pages.
void buildReport(reports::Report& report, int lines) {
    reports::RowList rows;
    // Each row carries its own number in N, which the cell's function below reads back, so the
    // printed text tells which line of the report a page begins with.
    for (int line = 1; line <= lines; ++line)
        rows << reports::Row{{QStringLiteral("N"), line}};
    reports::ReportSection& section = report.addSection(rows);
    section.addDetail()
        .add(QRectF(0, 0, 100, 10),
             [](const reports::RenderContext& context) {
                 return QStringLiteral("Строка %1").arg(context.value(QStringLiteral("N")).toInt());
             })
        .frame();
}

// Finds a command by its exact text, so the texts in these tests must be those of the window;
// nullptr when none matches.
QAction* command(ReportPreview& preview, const QString& text) {
    for (QAction* action : preview.findChildren<QAction*>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

int inkPixels(const QImage& image) {
    int dark = 0;
    // Counts the pixels darker than middle grey: black print counts, white paper does not. The
    // comparison adds 1 when true and 0 when false.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

} // namespace

class TestReportPreview : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void navigation();
    void keys();
    void zoom();
    void painting();
    void savesPdf();

private:
    std::unique_ptr<reports::Report> report_;
    std::unique_ptr<ReportPreview> preview_;
};

void TestReportPreview::init() {
    report_ = std::make_unique<reports::Report>();
    report_->setDocumentName(QStringLiteral("Пробный документ"));
    // 60 lines at 27 a page fill two pages and leave 6 for the third.
    buildReport(*report_, 60);
    preview_ = std::make_unique<ReportPreview>(*report_);
}

void TestReportPreview::cleanup() {
    // The preview was built on a reference to the report, so it is destroyed first.
    preview_.reset();
    report_.reset();
}

void TestReportPreview::navigation() {
    ReportPreview& preview = *preview_;
    QVERIFY(preview.windowState() & Qt::WindowMaximized);
    QCOMPARE(preview.pageCount(), 3);
    // Pages count from 0 in the calls and from 1 in the label, so page 0 reads "Страница 1 из 3".
    QCOMPARE(preview.currentPage(), 0);
    QCOMPARE(preview.pageText(), QStringLiteral("Страница 1 из 3"));
    QVERIFY(!command(preview, QStringLiteral("Предыдущая"))->isEnabled());
    QVERIFY(!command(preview, QStringLiteral("Первая"))->isEnabled());
    QVERIFY(command(preview, QStringLiteral("Следующая"))->isEnabled());

    command(preview, QStringLiteral("Следующая"))->trigger();
    QCOMPARE(preview.pageText(), QStringLiteral("Страница 2 из 3"));
    QVERIFY(command(preview, QStringLiteral("Предыдущая"))->isEnabled());
    command(preview, QStringLiteral("Последняя"))->trigger();
    QCOMPARE(preview.currentPage(), 2);
    QVERIFY(!command(preview, QStringLiteral("Следующая"))->isEnabled());
    QVERIFY(!command(preview, QStringLiteral("Последняя"))->isEnabled());
    // Already on the last page, so the call changes nothing instead of running past the end.
    preview.nextPage();
    QCOMPARE(preview.currentPage(), 2);
    preview.previousPage();
    QCOMPARE(preview.currentPage(), 1);
    // An index out of range is brought to the nearest page: -5 becomes 0, and 99 becomes 2, the
    // last of three.
    preview.showPage(-5);
    QCOMPARE(preview.currentPage(), 0);
    preview.showPage(99);
    QCOMPARE(preview.currentPage(), 2);
    command(preview, QStringLiteral("Первая"))->trigger();
    QCOMPARE(preview.currentPage(), 0);
    // The painted page is a widget with an index of its own, which must agree with the window's.
    QCOMPARE(preview.findChild<PreviewPage*>()->pageIndex(), 0);
}

void TestReportPreview::keys() {
    ReportPreview& preview = *preview_;
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // Qt matches a window's shortcuts while that window is active, so it is shown and activated
    // before the first key.
    preview.activateWindow();
    QTest::keyClick(&preview, Qt::Key_PageDown);
    QCOMPARE(preview.currentPage(), 1);
    QTest::keyClick(&preview, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(preview.currentPage(), 2);
    QTest::keyClick(&preview, Qt::Key_PageUp);
    QCOMPARE(preview.currentPage(), 1);
    QTest::keyClick(&preview, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(preview.currentPage(), 0);
    const qreal before = preview.zoom();
    QTest::keyClick(&preview, Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(preview.zoom() > before);
    // Comes last, because Esc closes the window and no key could be tried on it afterwards.
    QTest::keyClick(&preview, Qt::Key_Escape);
    QVERIFY(!preview.isVisible());
}

void TestReportPreview::zoom() {
    ReportPreview& preview = *preview_;
    const PreviewPage* page = preview.findChild<PreviewPage*>();
    // A copy taken at zoom 1, since the page widget changes its own size with every zoom step and
    // the later width is compared with this one.
    const QSize atOne = page->size();
    QCOMPARE(preview.zoom(), 1.0);
    // A4 portrait at the screen's resolution.
    QCOMPARE(atOne.width(), qRound(210 * page->logicalDpiX() / 25.4));
    preview.zoomIn();
    QCOMPARE(preview.zoom(), 1.25);
    // One pixel of slack for rounding: 794 * 1.25 is 992.5, which is no whole width.
    QVERIFY(qAbs(page->width() - atOne.width() * 1.25) <= 1);
    // A step multiplies or divides by 1.25: from 1.25 the first step goes back to 1.0, the second
    // to 1 / 1.25 = 0.8.
    preview.zoomOut();
    preview.zoomOut();
    QCOMPARE(preview.zoom(), 0.8);
    // Twenty steps would shrink the page about 87 times, far past the limit, so the zoom has to
    // stop exactly at the minimum. The way up is checked alike.
    for (int step = 0; step < 20; ++step)
        preview.zoomOut();
    QCOMPARE(preview.zoom(), ReportPreview::minimumZoom);
    for (int step = 0; step < 20; ++step)
        preview.zoomIn();
    QCOMPARE(preview.zoom(), ReportPreview::maximumZoom);

    // The preview starts maximized; the state is cleared so that the width of 900 below can take
    // effect.
    preview.setWindowState(Qt::WindowNoState);
    preview.resize(900, 700);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // The zoom stands at its maximum here, so fitting has to shrink the page. The bounds leave up
    // to 100 pixels for the margins and a scroll bar.
    preview.fitWidth();
    QVERIFY(page->width() < 900);
    QVERIFY(page->width() > 800);
}

void TestReportPreview::painting() {
    PreviewPage* page = preview_->findChild<PreviewPage*>();
    // grab() paints the widget into an image without showing it, so this test needs no window on
    // the screen.
    const QImage first = page->grab().toImage();
    QVERIFY(inkPixels(first) > 500);
    preview_->lastPage();
    const QImage last = page->grab().toImage();
    QVERIFY(inkPixels(last) > 100);
    // Pages 1 and 3 hold different lines, 1 to 27 and 55 to 60; equal images would mean that the
    // page was not repainted after the move.
    QVERIFY(first != last);
    // The last page holds the 6 lines left over: less ink than a full page.
    QVERIFY(inkPixels(last) < inkPixels(first));
}

void TestReportPreview::savesPdf() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("preview.pdf"));
    QVERIFY(preview_->savePdf(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF file begins with this mark. The test goes no further into the content.
    QVERIFY(file.read(5) == "%PDF-");
}

QTEST_MAIN(TestReportPreview)
#include "test_report_preview.moc"
