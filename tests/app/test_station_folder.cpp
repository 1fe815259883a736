// The station's data folder: the same whatever folder the workstation was
// started from, moved by its setting, and an old station's files taken over.
#include "StartupFixture.h"

#include "exchange/send/MailStation.h"

#include <QtTest>

using namespace torvek;

// Both helpers work through the process's current folder or the file system, so the tests set the
// current folder themselves before each start that depends on it.
class TestStationFolder : public QObject {
    Q_OBJECT

    static void writeFile(const QString& path, const QByteArray& text) {
        // QFile does not create missing folders, so the parent is made first;
        // UpdDB/3daylireport.zip needs UpdDB. A failed QVERIFY here leaves only this helper, and
        // the calling test runs on.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Starts the workstation afresh in the given folder and returns where the mail station would
    // keep UpdDB. The current folder has to change between restart() and FormShow(), and the
    // session's station folder is read only after FormShow() has run.
    static QString exchangeFolderAfterStartIn(test::StartupFixture& fixture,
                                              const QString& startFolder) {
        fixture.restart();
        QDir::setCurrent(startFolder);
        fixture.window().FormShow();
        exchange::MailSettings settings;
        return exchange::MailStation(settings, fixture.dm(), fixture.messages(),
                                     data::Session::current().stationFolder)
            .folder(QStringLiteral("UpdDB"));
    }

private Q_SLOTS:
    void sameFoldersFromAnyStartFolder() {
        test::StartupFixture fixture;
        QTemporaryDir elsewhere;
        // The two starts differ only in the current folder. A path resolved against it would give
        // two different results, and UpdDB could turn up under the temporary folder, which the
        // last check rules out.
        const QString fromRoot = exchangeFolderAfterStartIn(fixture, QStringLiteral("/"));
        const QString fromTemporary = exchangeFolderAfterStartIn(fixture, elsewhere.path());
        QCOMPARE(fromRoot, fixture.stationPath(QStringLiteral("UpdDB")));
        QCOMPARE(fromTemporary, fromRoot);
        QVERIFY(QFileInfo(fixture.stationPath(QStringLiteral("tmp"))).isDir());
        QVERIFY(!QFileInfo::exists(elsewhere.filePath(QStringLiteral("UpdDB"))));
    }

    void settingMovesTheStationFolder() {
        test::StartupFixture fixture;
        const QString folder = fixture.path(QStringLiteral("station"));
        // Neither the station folder nor its tmp subfolder is made by this test. The session must
        // take the folder from the setting as it stands, derive tmpPath by adding /tmp, and have
        // that subfolder on disk after the start.
        fixture.settings({{test::captionKey("laDataPath"), folder}});
        fixture.window().FormShow();
        QCOMPARE(data::Session::current().stationFolder, folder);
        QCOMPARE(data::Session::current().tmpPath, folder + QStringLiteral("/tmp"));
        QVERIFY(QFileInfo(folder + QStringLiteral("/tmp")).isDir());
    }

    void oldStartFolderLayoutIsMovedOnce() {
        test::StartupFixture fixture;
        QTemporaryDir oldStart;
        writeFile(oldStart.filePath(QStringLiteral("UpdDB/3daylireport.zip")), "report");
        writeFile(oldStart.filePath(QStringLiteral("UpdProc/script.sql")), "script");
        // An empty folder is part of the old layout too: it must be moved and named in the message
        // like the filled ones.
        QDir().mkpath(oldStart.filePath(QStringLiteral("UpdExe")));
        writeFile(oldStart.filePath(QStringLiteral("patch.log")), "old log");
        writeFile(oldStart.filePath(QStringLiteral("dataset.txt")), "rows");
        writeFile(oldStart.filePath(QStringLiteral("torvek.ini")), "[Main]\n");
        // The data folder already has a log of its own: it is kept, the old one stays.
        writeFile(fixture.stationPath(QStringLiteral("patch.log")), "new log");

        QDir::setCurrent(oldStart.path());
        fixture.window().FormShow();
        // The message lists what was moved and, separately, what was held back by a name clash;
        // torvek.ini appears in neither list. The old folder is compared by its canonical path,
        // with symbolic links resolved, and chopped(1) drops the separator at the end of the
        // station path.
        const QString moved =
            QStringLiteral("Файлы станции перенесены из папки %1 в папку данных станции %2: "
                           "UpdDB, UpdProc, UpdExe, dataset.txt. Не перенесено, потому что в "
                           "папке данных уже есть файлы с теми же именами: patch.log.")
                .arg(QDir(oldStart.path()).canonicalPath(),
                     fixture.stationPath(QString()).chopped(1));
        QVERIFY2(fixture.messages().texts().contains(moved),
                 qPrintable(fixture.messages().texts().join(u'|')));
        QVERIFY(QFile::exists(fixture.stationPath(QStringLiteral("UpdDB/3daylireport.zip"))));
        QVERIFY(QFile::exists(fixture.stationPath(QStringLiteral("UpdProc/script.sql"))));
        QVERIFY(QFileInfo(fixture.stationPath(QStringLiteral("UpdExe"))).isDir());
        QVERIFY(QFile::exists(fixture.stationPath(QStringLiteral("dataset.txt"))));
        // Both logs exist under the same name, so the contents are read back: only they tell a
        // kept log from an overwritten one.
        QFile log(fixture.stationPath(QStringLiteral("patch.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll(), QByteArray("new log"));
        // The source folder must be gone, which tells a move from a copy, while the clashing log
        // and the settings file stay where they were.
        QVERIFY(!QFileInfo::exists(oldStart.filePath(QStringLiteral("UpdDB"))));
        QVERIFY(QFile::exists(oldStart.filePath(QStringLiteral("patch.log"))));
        QVERIFY(QFile::exists(oldStart.filePath(QStringLiteral("torvek.ini"))));

        // Once the old log is out of the way, nothing is left to move.
        QFile::remove(oldStart.filePath(QStringLiteral("patch.log")));
        // The second start uses the same old folder, now holding just torvek.ini, which must not
        // set off a move by itself. The loop relies on restart() dropping the first start's
        // messages, because the earlier report begins with the same words.
        fixture.restart();
        QDir::setCurrent(oldStart.path());
        fixture.window().FormShow();
        for (const QString& text : fixture.messages().texts())
            QVERIFY2(!text.startsWith(QStringLiteral("Файлы станции")), qPrintable(text));
    }
};

QTEST_MAIN(TestStationFolder)
#include "test_station_folder.moc"
