// bench-exchange [--lines N] [--rounds N]       speed of export and import
// bench-exchange --memory N[,N...]               peak memory of export and import
//
// Speed: a sending database with N stock lines; each round exports the six
// files, packs them, unpacks them at a fresh receiving database and loads
// them, and inserts the same rows into another fresh database with a bare
// OO-API loop. Memory: each operation runs in a child process of its own,
// which reports its peak resident size.

#include "BareInsert.h"
#include "ReportFiller.h"

#include "data/DatabaseCreator.h"
#include "exchange/package/DailyReportExport.h"
#include "exchange/package/DailyReportFiles.h"
#include "exchange/package/DailyReportImport.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"
#include "platform/zip/ZipExtractor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>

using namespace torvek;

namespace {

// Packing and unpacking both use this value, in speed() as well as in the child processes.
const QString password = QStringLiteral("BRUMO-KETIX");

// First day of the current month. Child processes work the period out for themselves and do not
// receive it on the command line.
QDate periodStart() {
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1);
}

// Goes to the first of the next month and one day back, which handles every month length: 1
// February 2024 becomes 1 March, then 29 February.
QDate periodEnd() {
    return periodStart().addMonths(1).addDays(-1);
}

fb::ConnectParams paramsFor(const QString& path) {
    return {path, QStringLiteral("SYSDBA"), QString(), QString()};
}

// File names are reused from round to round, so a file left at the path is removed first.
// Synchronous writes are off for each database made here, which keeps the import and the bare
// insert under the same setting.
void createDatabase(const QString& path) {
    QFile::remove(path);
    data::DatabaseCreator::Options options;
    options.synchronousWrites = false;
    data::DatabaseCreator::create(paramsFor(path), options);
}

// Uses the steady clock, which adjustments of the system time do not move. An exception from the
// work passes through and no time is returned.
double seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy, so sorting leaves the caller's order alone. With an even count it returns the
// upper of the two middle values: 1, 2, 3, 4 gives index 2, the value 3. The list must not be
// empty.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void check(bool ok, const QString& what) {
    if (!ok)
        throw std::runtime_error(what.toStdString());
}

QString takeOption(QStringList& args, const QString& name, const QString& fallback = {}) {
    const qsizetype at = args.indexOf(name);
    if (at < 0 || at + 1 >= args.size())
        return fallback;
    const QString value = args.at(at + 1);
    args.remove(at, 2);
    return value;
}

// The select of every export procedure read to its end, nothing written.
double bareFetch(fb::Transaction& transaction) {
    return seconds([&] {
        for (const exchange::DailyReportFile& file : exchange::DailyReportFiles::exportOrder()) {
            fb::Statement select(
                transaction, QStringLiteral("SELECT * FROM %1(?, ?)").arg(file.exportProcedure));
            select.setValue(0, periodStart());
            select.setValue(1, periodEnd());
            select.execute();
            // The body is empty because only the fetching is to be timed; no column value is read.
            while (select.fetch()) {
            }
            select.close();
        }
    });
}

// Fills one sending database, then repeats the whole exchange on it with new receiving databases
// each round. The steps of a round depend on each other: the export writes the outbox, the archive
// is made from it, the unpacking fills the inbox, the import reads the inbox, and the bare insert
// reads the outbox again.
int speed(int lines, int rounds) {
    QTemporaryDir work;
    const QString sender = work.filePath(QStringLiteral("sender.fdb"));
    createDatabase(sender);
    fb::Attachment a = fb::Attachment::attach(paramsFor(sender));
    std::printf("filling %d lines: %.1f s\n", lines,
                seconds([&] { bench::ReportFiller::fill(a, lines, periodStart()); }));
    // Begun after fill() has committed, so the exports see the generated rows.
    fb::Transaction transaction(a);

    std::vector<double> exportTimes, fetchTimes, zipTimes, unzipTimes, importTimes, bareTimes;
    qint64 rows = 0;
    qint64 fileBytes = 0;
    qint64 archiveBytes = 0;
    // Round 0 is run in full but its times are dropped. With 3 rounds the loop runs 4 times and
    // each list ends with 3 values.
    for (int round = 0; round < rounds + 1; ++round) {
        const QString outbox = work.filePath(QStringLiteral("outbox"));
        const QString inbox = work.filePath(QStringLiteral("inbox"));
        // Both folders are emptied so that no file of the previous round can be counted or
        // imported again.
        QDir(outbox).removeRecursively();
        QDir(inbox).removeRecursively();
        QDir().mkpath(outbox);
        QDir().mkpath(inbox);

        // Inside the loop this name hides the path string called sender declared above.
        exchange::DailyReportExport sender(transaction, outbox, password);
        const double exported = seconds(
            [&] { check(sender.ExportAllBD(periodStart(), periodEnd()), sender.lastError()); });
        // Runs the same procedures for the same period in the same transaction as the export,
        // which makes it the base for the export's ratio.
        const double fetched = bareFetch(transaction);
        const double zipped =
            seconds([&] { check(sender.PrepareToZip(), sender.archiveErrorText()); });
        archiveBytes = QFileInfo(sender.archivePath()).size();
        fileBytes = 0;
        // The plain files must still be in the outbox after packing: their sizes are summed here
        // and BareInsert reads them further down.
        for (const exchange::DailyReportFile& file : exchange::DailyReportFiles::exportOrder())
            fileBytes += QFileInfo(QDir(outbox).filePath(file.fileName)).size();

        const QString receiver = work.filePath(QStringLiteral("receiver.fdb"));
        createDatabase(receiver);
        fb::Attachment b = fb::Attachment::attach(paramsFor(receiver));
        fb::Transaction bTransaction(b);
        exchange::DailyReportImport import(bTransaction, {inbox, password});
        // Unpacked and timed apart from the import, because ImportAllBD() is called on files that
        // already lie in the inbox.
        const double unzipped =
            seconds([&] { zip::ZipExtractor::extract(sender.archivePath(), inbox, {password}); });
        const double imported = seconds(
            [&] { check(import.ImportAllBD(periodStart(), periodEnd()), import.lastError()); });
        bTransaction.commit();
        b.dropDatabase();

        const QString bare = work.filePath(QStringLiteral("bare.fdb"));
        createDatabase(bare);
        fb::Attachment c = fb::Attachment::attach(paramsFor(bare));
        fb::Transaction cTransaction(c);
        double inserted = 0;
        {
            // The enclosing block makes the destructor free the prepared statements before the
            // database they belong to is dropped.
            bench::BareInsert loop(cTransaction, outbox);
            rows = loop.rows();
            inserted = loop.run();
        }
        c.dropDatabase();

        if (round == 0)
            continue; // warm-up
        exportTimes.push_back(exported);
        fetchTimes.push_back(fetched);
        zipTimes.push_back(zipped);
        unzipTimes.push_back(unzipped);
        importTimes.push_back(imported);
        bareTimes.push_back(inserted);
    }
    const double bareInsert = median(bareTimes);
    const double bareRead = median(fetchTimes);
    std::printf("%lld rows in the six files (%.1f MB, archive %.1f MB), median of %d rounds "
                "after one warm-up\n",
                static_cast<long long>(rows), fileBytes / 1e6, archiveBytes / 1e6, rounds);
    std::printf("%-34s %8.3f s  %5.2fx bare fetch\n", "export (ExportAllBD)", median(exportTimes),
                median(exportTimes) / bareRead);
    std::printf("%-34s %8.3f s\n", "bare fetch of the six procedures", bareRead);
    std::printf("%-34s %8.3f s\n", "archive (PrepareToZip)", median(zipTimes));
    std::printf("%-34s %8.3f s\n", "unpack (ZipExtractor)", median(unzipTimes));
    std::printf("%-34s %8.3f s  %5.2fx bare insert\n", "import (ImportAllBD)", median(importTimes),
                median(importTimes) / bareInsert);
    std::printf("%-34s %8.3f s\n", "bare insert of the same rows", bareInsert);
    // Adds up the medians of the four steps, which need not come from the same round, so the sum
    // can differ from the time of any single round.
    std::printf(
        "%-34s %8.3f s  %5.2fx bare insert\n", "whole exchange (all four steps)",
        median(exportTimes) + median(zipTimes) + median(unzipTimes) + median(importTimes),
        (median(exportTimes) + median(zipTimes) + median(unzipTimes) + median(importTimes)) /
            bareInsert);
    transaction.commit();
    a.detach();
    return 0;
}

// Linux reports ru_maxrss in kilobytes. It is the highest value since the process began and never
// falls, so a second operation in the same process would inherit the peak of the first; hence one
// child for each operation.
long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One operation in this process; prints its peak resident size in kB.
int child(const QString& what, const QString& database, const QString& folder) {
    fb::Attachment attachment = fb::Attachment::attach(paramsFor(database));
    fb::Transaction transaction(attachment);
    // Any other word, such as "idle", passes both branches, leaving just the attachment and an
    // empty transaction. That gives the baseline for the other two figures.
    if (what == u"export") {
        exchange::DailyReportExport sender(transaction, folder, password);
        check(sender.ExportAllBD(periodStart(), periodEnd()), sender.lastError());
        check(sender.PrepareToZip(), sender.archiveErrorText());
        sender.DeleteDBFiles();
    } else if (what == u"import") {
        exchange::DailyReportImport import(transaction, {folder, password});
        const QString archive =
            QDir(folder).filePath(QString::fromLatin1(exchange::DailyReportFiles::archiveName));
        check(import.UnzipUpdBD(archive, periodStart(), periodEnd()) ==
                  exchange::DailyReportImport::Outcome::Imported,
              import.lastError());
    }
    transaction.commit();
    attachment.detach();
    // runChild() reads the whole standard output as one number, so nothing else may be printed
    // there by a child.
    std::printf("%ld\n", peakKilobytes());
    return 0;
}

// Starts this same program with --child, which main() looks for first. The child's error output
// goes straight to the terminal, while its standard output is kept for the result. The wait has no
// time limit, as large databases can take long.
long runChild(const QString& what, const QString& database, const QString& folder) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--child"), what, QStringLiteral("--database"), database,
                   QStringLiteral("--folder"), folder});
    process.waitForFinished(-1);
    check(process.exitCode() == 0, QStringLiteral("the %1 child failed").arg(what));
    return QString::fromLatin1(process.readAllStandardOutput()).trimmed().toLong();
}

int memory(const QStringList& sizes) {
    std::printf("%10s %16s %16s %16s\n", "lines", "attach only, MB", "export, MB", "import, MB");
    for (const QString& size : sizes) {
        QTemporaryDir work;
        const QString sender = work.filePath(QStringLiteral("sender.fdb"));
        const QString receiver = work.filePath(QStringLiteral("receiver.fdb"));
        const QString folder = work.filePath(QStringLiteral("UpdDB"));
        QDir().mkpath(folder);
        createDatabase(sender);
        {
            fb::Attachment a = fb::Attachment::attach(paramsFor(sender));
            bench::ReportFiller::fill(a, size.toInt(), periodStart());
            // The parent lets go of the database before the children open it.
            a.detach();
        }
        createDatabase(receiver);
        const long idle = runChild(QStringLiteral("idle"), sender, folder);
        // The export child has to finish before the import child starts: the import unpacks the
        // archive that the export left in the shared folder, but loads it into the receiving
        // database.
        const long exported = runChild(QStringLiteral("export"), sender, folder);
        const long imported = runChild(QStringLiteral("import"), receiver, folder);
        // Kilobytes to megabytes: 51200 is printed as 50.0.
        std::printf("%10s %16.1f %16.1f %16.1f\n", qPrintable(size), idle / 1024.0,
                    exported / 1024.0, imported / 1024.0);
        // Shows each row as soon as its size is done, even when the output goes to a pipe or a
        // file.
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    try {
        // Looked for before the other modes, so a process started by runChild() does its one
        // operation and does not start a benchmark of its own.
        const QString childOf = takeOption(args, QStringLiteral("--child"));
        if (!childOf.isEmpty())
            return child(childOf, takeOption(args, QStringLiteral("--database")),
                         takeOption(args, QStringLiteral("--folder")));
        const QString sizes = takeOption(args, QStringLiteral("--memory"));
        if (!sizes.isEmpty())
            return memory(sizes.split(u','));
        return speed(takeOption(args, QStringLiteral("--lines"), QStringLiteral("100000")).toInt(),
                     takeOption(args, QStringLiteral("--rounds"), QStringLiteral("3")).toInt());
    } catch (const fb::Error& error) {
        std::fprintf(stderr, "%s\n", error.what());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    // Reached only from the handlers, since each path through the try block returns.
    return 1;
}
