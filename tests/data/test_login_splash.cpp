// The connection splash the data module shows while it opens the session.
#include "DataModuleFixture.h"

#include "app/TfmLogin.h"
#include "platform/dataset/Dataset.h"
#include "platform/fb/Error.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QtTest>

using namespace torvek;

// The splash is tested first alone, for its look and position, and then attached to the data
// module of a fixture that all tests share. Handlers on the datasets observe whether it is visible
// at the moment each one opens.
class TestLoginSplash : public QObject {
    Q_OBJECT

    std::unique_ptr<test::DataModuleFixture> fixture_;

private Q_SLOTS:
    void initTestCase() { fixture_ = std::make_unique<test::DataModuleFixture>(); }
    void cleanupTestCase() { fixture_.reset(); }

    void looksAsItShould() {
        app::TfmLogin splash;
        QCOMPARE(splash.windowTitle(), QStringLiteral("Информация о подключении"));
        QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QStringList lines;
        for (const QLabel* label : splash.findChildren<QLabel*>())
            lines << label->text();
        // The order of the labels and the run of blanks inside the third line are part of the
        // comparison.
        QCOMPARE(lines, (QStringList{"Информация о подключении", "Подождите, пожалуйста,",
                                     "пока     осуществляется", "подключение к серверу..."}));
        const auto* animation = splash.findChild<QProgressBar*>();
        QVERIFY(animation);
        // A busy bar: it moves without a value.
        QCOMPARE(animation->minimum(), 0);
        QCOMPARE(animation->maximum(), 0);

        QVERIFY(!splash.isVisible());
        splash.showSplash();
        QVERIFY(splash.isVisible());
        const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
        // Two pixels in all are allowed, since the centre of a rectangle is rounded to whole
        // pixels.
        QVERIFY2((splash.frameGeometry().center() - centre).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(splash.x()).arg(splash.y())));
        splash.releaseSplash();
        QVERIFY(!splash.isVisible());
    }

    void upWhileTheDatasetsOpen() {
        fixture_->reset(false);
        app::TfmLogin splash;
        data::TdmMain& dm = fixture_->dm();
        // The module is lent a pointer to a local object and outlives it, so the pointer is taken
        // back at the end of the test.
        dm.setConnectionSplash(&splash);
        int opensWhileUp = 0;
        // Adds 1 for a dataset that opens while the splash is visible and 0 otherwise, so one
        // opened too early or too late lowers the total.
        for (dataset::Dataset* dataset : dm.datasets())
            dataset->setHandler(dataset::Dataset::Event::BeforeOpen,
                                [&](dataset::Dataset&) { opensWhileUp += splash.isVisible(); });
        dm.SelectBases(test::DataModuleFixture::periodStart, test::DataModuleFixture::periodEnd);
        QCOMPARE(opensWhileUp, 15);
        QVERIFY(!splash.isVisible());

        // Released also when the session cannot be opened.
        dm.Connect(fixture_->database().params(QStringLiteral("NOBODY")));
        // Connect() with the unknown user is expected to pass; the error comes only when
        // SelectBases() opens the session.
        QVERIFY_THROWS_EXCEPTION(fb::Error, dm.SelectBases(test::DataModuleFixture::periodStart,
                                                           test::DataModuleFixture::periodEnd));
        QVERIFY(!splash.isVisible());
        dm.setConnectionSplash(nullptr);
    }
};

QTEST_MAIN(TestLoginSplash)
#include "test_login_splash.moc"
