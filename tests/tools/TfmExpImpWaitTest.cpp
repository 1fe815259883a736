/*
 * Checks the look of the wait window and the life of the indicator that owns it. The window exists
 * between begin() and end() and at no other time, so setLines() has a label to fill only while it
 * is up.
 */
#include "tools/TfmExpImpWait.h"
#include "tools/WaitWindow.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QtTest>

using torvek::tools::TfmExpImpWait;
using torvek::tools::WaitWindow;

class TfmExpImpWaitTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shape() {
        TfmExpImpWait window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Информация об импорте/экспорте"));
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(window.label()->text(), QStringLiteral("Подождите, пожалуйста,"));
        const QProgressBar* animation = window.findChild<QProgressBar*>();
        QVERIFY(animation);
        QCOMPARE(animation->maximum(), 0); // runs without an end
    }

    void indicatorShowsTheLinesAndGoesAway() {
        WaitWindow indicator;
        indicator.setLines("ignored", "before", "begin");
        // The lines given above create no window. The text compared further down comes from the
        // second setLines() call alone.
        QVERIFY(!indicator.window());
        indicator.begin();
        QVERIFY(indicator.window());
        QVERIFY(indicator.window()->isVisible());
        const QPoint centre = indicator.window()->geometry().center();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // One pixel of slack, because QRect::center() works in whole pixels: a rectangle 100 wide
        // starting at 0 has its centre at 49, not 50.
        QVERIFY(qAbs(centre.x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(centre.y() - screen.center().y()) <= 1);
        indicator.setLines("Подождите, пожалуйста, ", "пока экспортируется", "база прихода");
        QCOMPARE(indicator.window()->label()->text(),
                 QStringLiteral("Подождите, пожалуйста, \nпока экспортируется\nбаза прихода"));
        indicator.end();
        QVERIFY(!indicator.window());
    }
};

QTEST_MAIN(TfmExpImpWaitTest)
#include "TfmExpImpWaitTest.moc"
