// Moving a station's files into its data folder: folders join folders that
// are there already, and nothing there is replaced.
#include "platform/os/FileMover.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvek;

namespace {

// Creates the parent folders first, so a test can name a nested path at once. A file that cannot
// be opened is recorded as a failure of the running test.
void write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The marker sets a missing file apart from an empty one, which would read as an empty array too.
QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Each test builds an "old" and a "new" tree, moves between them, and checks the returned list as
// well as both trees. The list holds the old paths that had to stay; an empty list means nothing
// was left behind.
class TestFileMover : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QString at(const QString& name) const { return dir_->filePath(name); }

private Q_SLOTS:
    // Each test gets a folder of its own. Assigning the new one destroys the previous
    // QTemporaryDir, which deletes its files.
    void init() { dir_ = std::make_unique<QTemporaryDir>(); }

    void fileToANewPlace() {
        write(at("old/patch.log"), "log");
        // The folder "new" does not exist yet, so the move has to create it.
        QCOMPARE(os::FileMover::move(at("old/patch.log"), at("new/patch.log")), QStringList());
        QCOMPARE(read(at("new/patch.log")), QByteArray("log"));
        QVERIFY(!QFile::exists(at("old/patch.log")));
    }

    void fileNeverReplacesOne() {
        write(at("old/patch.log"), "old");
        write(at("new/patch.log"), "new");
        QCOMPARE(os::FileMover::move(at("old/patch.log"), at("new/patch.log")),
                 QStringList{at("old/patch.log")});
        QCOMPARE(read(at("new/patch.log")), QByteArray("new"));
        QCOMPARE(read(at("old/patch.log")), QByteArray("old"));
    }

    void folderJoinsAFolderThere() {
        write(at("old/UpdDB/1daylireport.zip"), "one");
        write(at("old/UpdDB/inner/2msg.txt"), "two");
        write(at("old/UpdDB/same.txt"), "old");
        write(at("new/UpdDB/same.txt"), "new");
        write(at("new/UpdDB/kept.txt"), "kept");
        // Only same.txt exists on both sides, so only its full old path is returned. The file in
        // "inner" moves although that subfolder is missing in the new place, and one conflict does
        // not stop the others from moving.
        QCOMPARE(os::FileMover::move(at("old/UpdDB"), at("new/UpdDB")),
                 QStringList{at("old/UpdDB/same.txt")});
        QCOMPARE(read(at("new/UpdDB/1daylireport.zip")), QByteArray("one"));
        QCOMPARE(read(at("new/UpdDB/inner/2msg.txt")), QByteArray("two"));
        QCOMPARE(read(at("new/UpdDB/same.txt")), QByteArray("new"));
        QCOMPARE(read(at("new/UpdDB/kept.txt")), QByteArray("kept"));
        // What could move is gone from the old place; the rest stays there.
        QVERIFY(!QFileInfo::exists(at("old/UpdDB/inner")));
        QCOMPARE(read(at("old/UpdDB/same.txt")), QByteArray("old"));
    }

    void emptyFolderIsRemoved() {
        QDir().mkpath(at("old/UpdExe"));
        QDir().mkpath(at("new/UpdExe"));
        // With nothing to carry over, the old folder still has to go, even though the new one is
        // there already.
        QCOMPARE(os::FileMover::move(at("old/UpdExe"), at("new/UpdExe")), QStringList());
        QVERIFY(!QFileInfo::exists(at("old/UpdExe")));
    }

    void folderWhereAFileIs() {
        write(at("old/UpdProc/script.sql"), "sql");
        write(at("new/UpdProc"), "a file");
        // The folder is reported as a whole, not file by file, because none of its contents can
        // move below a plain file.
        QCOMPARE(os::FileMover::move(at("old/UpdProc"), at("new/UpdProc")),
                 QStringList{at("old/UpdProc")});
        QCOMPARE(read(at("old/UpdProc/script.sql")), QByteArray("sql"));
    }

    void nothingToMove() {
        // A missing source is no error, and no empty target may appear for it.
        QCOMPARE(os::FileMover::move(at("old/none"), at("new/none")), QStringList());
        QVERIFY(!QFileInfo::exists(at("new/none")));
    }
};

QTEST_GUILESS_MAIN(TestFileMover)
#include "test_file_mover.moc"
