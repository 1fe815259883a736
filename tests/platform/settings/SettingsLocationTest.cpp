/*
 * Checks how the settings ini file is chosen: beside the executable, at an override path, or in
 * the user's configuration folder. The first tests feed made-up paths and a stub probe, so they
 * need no installed program, and the later ones use the real write probe on temporary folders and
 * /proc. initTestCase points HOME and XDG_CONFIG_HOME at two temporary folders, and the expected
 * fallback paths are built from them. The test that changes XDG_CONFIG_HOME must put it back,
 * because later tests rely on it.
 */
#include "platform/settings/SettingsLocation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using torvek::settings::SettingsLocation;

class SettingsLocationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(home_.isValid());
        QVERIFY(config_.isValid());
        // Set before anything resolves a path, so the fallback lands in the temporary folders and
        // not in the configuration of whoever runs the tests.
        qputenv("HOME", QFile::encodeName(home_.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
    }

    void iniIsNamedAfterTheExecutable_data() {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no extension") << "/opt/torvek/bin/torvek"
                                      << "/opt/torvek/bin/torvek.ini";
        QTest::newRow("extension replaced") << "/opt/torvek/Torvek.exe"
                                            << "/opt/torvek/Torvek.ini";
        QTest::newRow("last extension only") << "/opt/t/torvek.bin.exe"
                                             << "/opt/t/torvek.bin.ini";
        // Looking for the last dot in the whole path would cut inside the folder name and give
        // /opt/torvek-1.ini.
        QTest::newRow("dot in a folder name") << "/opt/torvek-1.2/bin/torvek"
                                              << "/opt/torvek-1.2/bin/torvek.ini";
        // The leading dot is part of the name. Taken for an extension it would leave just .ini.
        QTest::newRow("hidden file") << "/opt/t/.torvek"
                                     << "/opt/t/.torvek.ini";
    }
    void iniIsNamedAfterTheExecutable() {
        QFETCH(QString, executable);
        QFETCH(QString, expected);
        QCOMPARE(SettingsLocation::besideExecutable(executable), expected);
    }

    void resolveChoosesTheFile_data() {
        QTest::addColumn<QString>("overridePath");
        QTest::addColumn<bool>("besideWritable");
        QTest::addColumn<QString>("expected");
        const QString userFile = config_.path() + "/Torvek/torvek.ini";
        QTest::newRow("beside the executable") << QString() << true << "/opt/torvek/bin/torvek.ini";
        QTest::newRow("program folder read-only") << QString() << false << userFile;
        QTest::newRow("override wins over the program folder")
            << "/srv/site/torvek.ini" << true << "/srv/site/torvek.ini";
        QTest::newRow("override wins over the fallback")
            << "/srv/site/torvek.ini" << false << "/srv/site/torvek.ini";
        // The override is made absolute against the current folder and its ".." is folded, so conf
        // need not exist.
        QTest::newRow("relative override")
            << "conf/../site.ini" << true << QDir::current().absoluteFilePath("site.ini");
    }
    void resolveChoosesTheFile() {
        QFETCH(QString, overridePath);
        QFETCH(bool, besideWritable);
        QFETCH(QString, expected);
        QStringList probed;
        // Records the paths it is asked about and gives the row's answer, so the choice does not
        // depend on the disk.
        const auto probe = [&](const QString& path) {
            probed.append(path);
            return besideWritable;
        };
        QCOMPARE(SettingsLocation::resolve("/opt/torvek/bin/torvek", overridePath, probe),
                 expected);
        // An override must win without a write check. Otherwise the ini path, not the executable,
        // is probed exactly once.
        QCOMPARE(probed, overridePath.isEmpty() ? QStringList{"/opt/torvek/bin/torvek.ini"}
                                                : QStringList{});
    }

    void fallbackFollowsTheUserConfigurationFolder_data() {
        QTest::addColumn<QByteArray>("xdgConfigHome");
        QTest::addColumn<QString>("expected");
        QTest::newRow("XDG_CONFIG_HOME set")
            << QFile::encodeName(config_.path()) << config_.path() + "/Torvek/torvek.ini";
        QTest::newRow("XDG_CONFIG_HOME unset")
            << QByteArray() << home_.path() + "/.config/Torvek/torvek.ini";
        QTest::newRow("XDG_CONFIG_HOME relative")
            << QByteArray("relative/config") << home_.path() + "/.config/Torvek/torvek.ini";
    }
    void fallbackFollowsTheUserConfigurationFolder() {
        QFETCH(QByteArray, xdgConfigHome);
        QFETCH(QString, expected);
        // The empty value in the row stands for a variable that is not set at all.
        if (xdgConfigHome.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", xdgConfigHome);
        const QString resolved = SettingsLocation::resolve("/opt/torvek/bin/torvek", {},
                                                           [](const QString&) { return false; });
        // Restored before the comparison, since a failing QCOMPARE returns at once and would leave
        // the changed value to the tests that follow.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
        QCOMPARE(resolved, expected);
    }

    void realProbe_data() {
        QTest::addColumn<QString>("iniPath");
        QTest::addColumn<bool>("writable");
        QTest::newRow("writable folder") << home_.filePath("torvek.ini") << true;
        QTest::newRow("existing file") << home_.filePath("existing.ini") << true;
        // The kernel refuses new files here even to root, which ordinary permission bits would not
        // do.
        QTest::newRow("folder nobody can write") << "/proc/self/torvek.ini" << false;
        QTest::newRow("missing folder") << home_.filePath("missing/torvek.ini") << false;
    }
    void realProbe() {
        QFETCH(QString, iniPath);
        QFETCH(bool, writable);
        // Made for every row, but it matters to the "existing file" row, where the probe meets a
        // file that is already there.
        QFile existing(home_.filePath("existing.ini"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        QCOMPARE(SettingsLocation::canWrite(iniPath), writable);
    }

    void installedProgramKeepsSettingsPerUser() {
        // A writable prefix with the share folder beside bin/, as a package lays it out.
        QTemporaryDir prefix;
        QVERIFY(QDir(prefix.path()).mkpath("bin"));
        QVERIFY(QDir(prefix.path()).mkpath("share/torvek"));
        QCOMPARE(SettingsLocation::resolve(prefix.filePath("bin/torvek")),
                 config_.path() + "/Torvek/torvek.ini");
        // Only this folder changes between the two calls, so it alone turns the answer from the
        // user's file to the one beside the executable, in a prefix that is writable both times.
        QVERIFY(QDir(prefix.path()).rmdir("share/torvek"));
        QCOMPARE(SettingsLocation::resolve(prefix.filePath("bin/torvek")),
                 prefix.filePath("bin/torvek.ini"));
    }

    // No override and no probe are passed, so this runs the default probe from end to end.
    void realProbeFallsBackFromAnUnwritableFolder() {
        QCOMPARE(SettingsLocation::resolve("/proc/self/torvek"),
                 config_.path() + "/Torvek/torvek.ini");
    }

private:
    QTemporaryDir home_;
    QTemporaryDir config_;
};

QTEST_GUILESS_MAIN(SettingsLocationTest)
#include "SettingsLocationTest.moc"
