// Where the program takes its scripts and templates from: the share folder
// of the prefix it is installed in, or the sources when it runs from the
// build tree without an install there.
#include "platform/os/ShareFolder.h"

#include "torvek/InstallLayout.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvek;

class TestShareFolder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void installedPrefix() {
        QTemporaryDir prefix;
        QDir().mkpath(prefix.filePath(QStringLiteral("share/torvek/sql")));
        const QString program = prefix.filePath(QStringLiteral("bin/torvek"));
        QCOMPARE(os::ShareFolder::sql(program),
                 prefix.filePath(QStringLiteral("share/torvek/sql")));
        QCOMPARE(os::ShareFolder::templates(program),
                 prefix.filePath(QStringLiteral("share/torvek/Templates")));
    }

    void buildTreeReadsTheSources() {
        const QString program = QStringLiteral(TORVEK_BINARY_DIR "/bin/torvek");
        QCOMPARE(os::ShareFolder::sql(program), QStringLiteral(TORVEK_SOURCE_DIR "/sql"));
        QCOMPARE(os::ShareFolder::templates(program),
                 QStringLiteral(TORVEK_SOURCE_DIR "/templates"));
    }

    // An installed program whose share folder is missing names the folder it
    // lacks instead of reading some source tree.
    void installedWithoutItsShareFolder() {
        QTemporaryDir prefix;
        const QString program = prefix.filePath(QStringLiteral("bin/torvek"));
        QCOMPARE(os::ShareFolder::sql(program),
                 prefix.filePath(QStringLiteral("share/torvek/sql")));
    }

    // This test runs from the build tree, as every test does.
    void runningProgram() {
        QCOMPARE(os::ShareFolder::sql(), QStringLiteral(TORVEK_SOURCE_DIR "/sql"));
    }
};

QTEST_GUILESS_MAIN(TestShareFolder)
#include "test_share_folder.moc"
