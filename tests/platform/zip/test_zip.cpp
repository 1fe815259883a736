// Archives written here are read back with unzip; archives made by the zip
// tool and by Python's zipfile (including hostile names) are unpacked here.
#include "platform/zip/ZipError.h"
#include "platform/zip/ZipExtractor.h"
#include "platform/zip/ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvek;
using zip::ZipError;

namespace {

const QString password = QStringLiteral("BRUMO-KETIX");

// Gives empty bytes for a file that cannot be opened as well as for an empty one. Where the
// difference matters, the test checks that the file exists.
QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Replaces a file that is already there. A failed check ends just this function: the test counts
// as failed, but its caller runs on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Some bytes that deflate does not shrink to nothing: every byte value, then
// a pseudo-random run.
QByteArray sampleBytes(int size, unsigned seed) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) {
        // A fixed recurrence on an unsigned number, which wraps without undefined behaviour. The
        // same seed gives the same bytes on every run, so a failure can be repeated.
        seed = seed * 1103515245u + 12345u;
        bytes[i] = i < 256 ? char(i) : char(seed >> 16);
    }
    return bytes;
}

struct Run {
    int exitCode = -1;
    QByteArray out;
};

Run run(const QString& program, const QStringList& arguments, const QString& folder = {}) {
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // Waits up to a minute. Both output streams are joined, so an error text shows up in the
    // message of a failed check. A crashed program is reported as -1, which no check takes for
    // success.
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput() + process.readAllStandardError()};
}

// Runs a Python snippet that builds an archive at sys.argv[1].
void python(const QString& script, const QString& archive) {
    const Run result =
        run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, archive});
    QVERIFY2(result.exitCode == 0, result.out.constData());
}

// Lists hidden and special files too, sorted by name, so a leftover under an odd name is noticed.
// Folders are not listed.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

class TestZip : public QObject {
    Q_OBJECT

    QTemporaryDir work_;

    QString path(const QString& name) const { return work_.filePath(name); }

    // A fresh empty folder inside the work folder.
    QString folder(const QString& name) const {
        // Emptied first, because the helpers use the same names for every data row and old files
        // would spoil the checks for leftovers.
        const QString dir = path(name);
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        return dir;
    }

    // A refusal means three things together: an error of the given kind, a message that is not
    // empty, and no file left in the target, not even from entries that were fine.
    void expectRefused(const QString& archive, const zip::ZipExtractor::Options& options,
                       ZipError::Kind kind) {
        const QString target = folder(QStringLiteral("refused"));
        try {
            zip::ZipExtractor::extract(archive, target, options);
            QFAIL("the archive was unpacked");
        } catch (const ZipError& error) {
            // Compared as numbers, which QCOMPARE can print when they differ.
            QCOMPARE(int(error.kind()), int(kind));
            QVERIFY(!error.message().isEmpty());
        }
        QCOMPARE(filesIn(target), QStringList());
    }

private Q_SLOTS:
    void writtenArchiveReadsBackWithUnzip() {
        const QString source = folder(QStringLiteral("source"));
        const QByteArray big = sampleBytes(300000, 7);
        writeFile(source + QStringLiteral("/ostatky.dbf"), big);
        writeFile(source + QStringLiteral("/prihod.dbf"), {});
        const QString archive = path(QStringLiteral("daylireport.zip"));
        zip::ZipWriter::write(
            archive,
            {{source + QStringLiteral("/ostatky.dbf"), QStringLiteral("ostatky.dbf")},
             {source + QStringLiteral("/prihod.dbf"), QStringLiteral("prihod.dbf")}},
            password);

        // Prints bare names, one per line in archive order, so this also checks that entries are
        // stored in the order given and without their source folder.
        const Run names = run(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive});
        QCOMPARE(names.out, QByteArray("ostatky.dbf\nprihod.dbf\n"));
        const Run details = run(QStringLiteral("unzip"), {QStringLiteral("-Zv"), archive});
        // The run of spaces is part of unzip's own layout and has to match it exactly.
        QVERIFY2(details.out.contains("compression method:                             deflated"),
                 details.out.constData());
        QVERIFY(details.out.contains("file security status:                           encrypted"));

        const QString out = folder(QStringLiteral("unzipped"));
        const Run unpacked =
            run(QStringLiteral("unzip"), {QStringLiteral("-P"), password, QStringLiteral("-q"),
                                          archive, QStringLiteral("-d"), out});
        QVERIFY2(unpacked.exitCode == 0, unpacked.out.constData());
        QCOMPARE(readAll(out + QStringLiteral("/ostatky.dbf")), big);
        // Needed because readAll gives the same empty bytes for a missing file.
        QVERIFY(QFile::exists(out + QStringLiteral("/prihod.dbf")));
        QCOMPARE(readAll(out + QStringLiteral("/prihod.dbf")), QByteArray());

        const QString denied = folder(QStringLiteral("denied"));
        const Run wrong = run(QStringLiteral("unzip"),
                              {QStringLiteral("-P"), QStringLiteral("WRONG-WRONG"),
                               QStringLiteral("-q"), archive, QStringLiteral("-d"), denied});
        QVERIFY(wrong.exitCode != 0);
        // unzip may leave something behind after a wrong password, so the test asks that the
        // content is not the original, not that the file is absent.
        QVERIFY(readAll(denied + QStringLiteral("/ostatky.dbf")) != big);
    }

    void writingAMissingFileLeavesNoArchive() {
        const QString archive = path(QStringLiteral("missing.zip"));
        // An older archive stands at the path, so the test also shows that a failed write does not
        // leave the old one to be mistaken for the new.
        writeFile(archive, "old");
        QVERIFY_THROWS_EXCEPTION(
            ZipError,
            zip::ZipWriter::write(
                archive, {{path(QStringLiteral("no-such.dbf")), QStringLiteral("no-such.dbf")}},
                password));
        QVERIFY(!QFile::exists(archive));
    }

    void unpacksArchiveOfTheZipTool() {
        const QString source = folder(QStringLiteral("zipsource"));
        const QByteArray first = sampleBytes(100000, 3);
        writeFile(source + QStringLiteral("/script.sql"), "select 1 from rdb$database");
        writeFile(source + QStringLiteral("/data.bin"), first);
        const QString archive = path(QStringLiteral("script.zip"));
        // The zip tool adds to an archive that exists, so it has to start from none.
        QFile::remove(archive);
        // Run inside the source folder with bare names, so the entries carry no folder part, which
        // the extractor would refuse.
        const Run made = run(QStringLiteral("zip"),
                             {QStringLiteral("-q"), QStringLiteral("-P"), password, archive,
                              QStringLiteral("script.sql"), QStringLiteral("data.bin")},
                             source);
        QVERIFY2(made.exitCode == 0, made.out.constData());

        const QString target = folder(QStringLiteral("zipout"));
        // Extraction has to replace this file. The old text is longer than the new, so writing
        // over it without cutting it would leave a tail.
        writeFile(target + QStringLiteral("/script.sql"), "an older file of the same name");
        const QStringList written = zip::ZipExtractor::extract(archive, target, {password});
        // The returned names follow the order in the archive, while filesIn below sorts them.
        QCOMPARE(written, (QStringList{QStringLiteral("script.sql"), QStringLiteral("data.bin")}));
        QCOMPARE(readAll(target + QStringLiteral("/script.sql")),
                 QByteArray("select 1 from rdb$database"));
        QCOMPARE(readAll(target + QStringLiteral("/data.bin")), first);
        QCOMPARE(filesIn(target),
                 (QStringList{QStringLiteral("data.bin"), QStringLiteral("script.sql")}));
    }

    void refusesWrongOrMissingPassword_data() {
        QTest::addColumn<QString>("given");
        QTest::newRow("wrong") << QStringLiteral("KETIX-BRUMO");
        // No password at all for an encrypted entry is reported as the same kind of error as a
        // wrong one.
        QTest::newRow("none") << QString();
    }

    void refusesWrongOrMissingPassword() {
        QFETCH(QString, given);
        const QString source = folder(QStringLiteral("pwsource"));
        writeFile(source + QStringLiteral("/a.txt"), sampleBytes(5000, 11));
        const QString archive = path(QStringLiteral("pw.zip"));
        QFile::remove(archive);
        QCOMPARE(run(QStringLiteral("zip"),
                     {QStringLiteral("-q"), QStringLiteral("-P"), password, archive,
                      QStringLiteral("a.txt")},
                     source)
                     .exitCode,
                 0);
        expectRefused(archive, {given}, ZipError::Kind::WrongPassword);
    }

    void refusesDamagedArchive_data() {
        // Zero or more is the number of bytes to keep from the start, a negative number is how
        // many to cut off the end. The last row flips a byte instead and does not use it.
        QTest::addColumn<int>("keep");
        QTest::addColumn<bool>("flipMiddle");
        QTest::newRow("cut in the data") << 2000 << false;
        // A zip file is found through the record at its very end. Losing ten bytes spoils that
        // record though all the data is still there.
        QTest::newRow("cut before the directory end") << -10 << false;
        QTest::newRow("only the start") << 30 << false;
        QTest::newRow("empty file") << 0 << false;
        QTest::newRow("data byte changed") << -1 << true;
    }

    void refusesDamagedArchive() {
        QFETCH(int, keep);
        QFETCH(bool, flipMiddle);
        const QString source = folder(QStringLiteral("cutsource"));
        writeFile(source + QStringLiteral("/rashod.dbf"), sampleBytes(20000, 5));
        const QString good = path(QStringLiteral("good.zip"));
        zip::ZipWriter::write(
            good, {{source + QStringLiteral("/rashod.dbf"), QStringLiteral("rashod.dbf")}},
            password);
        QByteArray bytes = readAll(good);
        // The sample hardly shrinks, so the middle of the file lies in the entry's data and not in
        // a header. The exclusive or is sure to change the byte and keeps the length, so only the
        // content can give the damage away.
        if (flipMiddle)
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x5a);
        else
            bytes.truncate(keep >= 0 ? keep : bytes.size() + keep);
        const QString damaged = path(QStringLiteral("damaged.zip"));
        writeFile(damaged, bytes);

        const QString target = folder(QStringLiteral("damagedout"));
        try {
            zip::ZipExtractor::extract(damaged, target, {password});
            QFAIL("a damaged archive was unpacked");
        } catch (const ZipError& error) {
            // Either kind will do, since some cuts show when the archive is opened and other
            // damage only when the data is read.
            QVERIFY2(error.kind() == ZipError::Kind::Corrupt ||
                         error.kind() == ZipError::Kind::CannotOpen,
                     qPrintable(error.message()));
        }
        // Damage found late in the data must not leave the part already unpacked.
        QCOMPARE(filesIn(target), QStringList());
    }

    void missingArchiveCannotBeOpened() {
        expectRefused(path(QStringLiteral("nowhere.zip")), {password}, ZipError::Kind::CannotOpen);
    }

    void refusesUnsafeNames_data() {
        // One line of Python that adds the bad entry. The script puts it after an ordinary
        // good.txt.
        QTest::addColumn<QString>("entry");
        QTest::newRow("parent folder") << QStringLiteral("zf.writestr('../evil.txt', 'x')");
        QTest::newRow("deeper parent") << QStringLiteral("zf.writestr('a/../../evil.txt', 'x')");
        QTest::newRow("absolute path") << QStringLiteral("zf.writestr('/tmp/evil.txt', 'x')");
        // Subfolders are refused even when they stay inside the target: only plain file names are
        // accepted.
        QTest::newRow("folder part") << QStringLiteral("zf.writestr('sub/evil.txt', 'x')");
        // The four backslashes become two in the Python source and one in the name. On Linux a
        // backslash is an ordinary character in a file name, so the refusal has to come from the
        // extractor's own check.
        QTest::newRow("backslash")
            << QStringLiteral("zf.writestr(zipfile.ZipInfo('..\\\\evil.txt'), 'x')");
        QTest::newRow("drive") << QStringLiteral("zf.writestr(zipfile.ZipInfo('C:evil.txt'), 'x')");
        QTest::newRow("dot dot") << QStringLiteral("zf.writestr(zipfile.ZipInfo('..'), 'x')");
        QTest::newRow("folder entry") << QStringLiteral("zf.writestr('sub/', '')");
        // Marks the entry as made on Unix and puts a symbolic link's file mode in the upper 16
        // bits of the attributes. The entry's content is then the link's target. The name itself
        // is harmless, so the type has to be checked too.
        QTest::newRow("symbolic link")
            << QStringLiteral("i = zipfile.ZipInfo('link.txt'); i.create_system = 3; "
                              "i.external_attr = 0o120777 << 16; zf.writestr(i, '/etc/passwd')");
    }

    void refusesUnsafeNames() {
        QFETCH(QString, entry);
        const QString archive = path(QStringLiteral("slip.zip"));
        QFile::remove(archive);
        python(QStringLiteral("import sys, zipfile\n"
                              "zf = zipfile.ZipFile(sys.argv[1], 'w')\n"
                              "zf.writestr('good.txt', 'fine')\n"
                              "%1\n"
                              "zf.close()\n")
                   .arg(entry),
               archive);
        // good.txt comes first in the archive and must not stay either, as expectRefused wants an
        // empty target.
        expectRefused(archive, {}, ZipError::Kind::UnsafeName);
        // The target is a folder directly inside the work folder, so both parent-folder names
        // would have ended up here.
        QVERIFY(!QFile::exists(work_.filePath(QStringLiteral("evil.txt"))));
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/evil.txt")));
    }

    void refusesOversizedEntries_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("refused");
        // The bound itself is allowed: 4096 bytes pass and 4097 do not.
        QTest::newRow("at the bound") << 4096 << false;
        QTest::newRow("one byte over") << 4097 << true;
        // Fifty million zeros deflate to a small archive, so the size of the archive says nothing
        // about what comes out of it.
        QTest::newRow("highly compressible") << 50000000 << true;
    }

    void refusesOversizedEntries() {
        QFETCH(int, size);
        QFETCH(bool, refused);
        const QString archive = path(QStringLiteral("big.zip"));
        QFile::remove(archive);
        python(QStringLiteral("import sys, zipfile\n"
                              "zf = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n"
                              "zf.writestr('small.txt', 'fine')\n"
                              "zf.writestr('big.bin', b'\\0' * %1)\n"
                              "zf.close()\n")
                   .arg(size),
               archive);
        zip::ZipExtractor::Options options;
        // Lowered so that the bound can be tested with a few kilobytes. It counts per entry after
        // unpacking.
        options.maxEntrySize = 4096;
        // small.txt is within the bound and comes first, yet it has to be gone as well when the
        // entry after it is refused.
        if (refused) {
            expectRefused(archive, options, ZipError::Kind::TooLarge);
            return;
        }
        const QString target = folder(QStringLiteral("bigout"));
        zip::ZipExtractor::extract(archive, target, options);
        // Shows that an entry exactly at the bound is written in full and not cut short.
        QCOMPARE(readAll(target + QStringLiteral("/big.bin")).size(), size);
    }

    // DOS and Windows tools store cp866 bytes without the UTF-8 flag: Python
    // writes a placeholder name that is then swapped for such bytes.
    void readsCp866AndUtf8Names() {
        const QString archive = path(QStringLiteral("names.zip"));
        QFile::remove(archive);
        // Both names take nine bytes, as cp866 uses one byte per letter, so lengths and offsets in
        // the archive stay right after the swap. The replacement changes the name in the entry's
        // header and in the directory alike. Python stores the second name as UTF-8 with the flag
        // set, so one archive holds both encodings.
        python(QStringLiteral("import sys, zipfile\n"
                              "zf = zipfile.ZipFile(sys.argv[1], 'w')\n"
                              "zf.writestr('ABCDE.txt', 'a')\n"
                              "zf.writestr('накладная.txt', 'b')\n"
                              "zf.close()\n"
                              "data = open(sys.argv[1], 'rb').read()\n"
                              "data = data.replace(b'ABCDE.txt', 'отчет.txt'.encode('cp866'))\n"
                              "open(sys.argv[1], 'wb').write(data)\n"),
               archive);
        const QString target = folder(QStringLiteral("namesout"));
        const QStringList written = zip::ZipExtractor::extract(archive, target, {});
        // The two encodings are told apart entry by entry: decoding the whole archive one way
        // would garble one of the names.
        QCOMPARE(written,
                 (QStringList{QStringLiteral("отчет.txt"), QStringLiteral("накладная.txt")}));
        QCOMPARE(readAll(target + QStringLiteral("/отчет.txt")), QByteArray("a"));
        QCOMPARE(readAll(target + QStringLiteral("/накладная.txt")), QByteArray("b"));
    }
};

// Runs without a GUI application, so the tests need no display.
QTEST_GUILESS_MAIN(TestZip)
#include "test_zip.moc"
