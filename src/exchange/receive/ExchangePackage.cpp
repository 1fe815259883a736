/*
 * Maps each kind of exchange message to its subject, archive name and work folder, and builds and
 * reads back the staged file names. One table feeds the lookups. ProcessMessages writes files
 * under the names made here, and the later steps find them again through staged, signatureOf and
 * bodyFileOf, so both sides must keep to the same naming.
 */
#include "exchange/receive/ExchangePackage.h"

#include "platform/secret/PackageSignature.h"

#include <QDir>

#include <algorithm>
#include <limits>

namespace torvek::exchange {

namespace {

struct Rule {
    ExchangePackage::Kind kind;
    const char* subject;
    const char* archive;
    const char* folder;
};

constexpr Rule rules[] = {
    {ExchangePackage::Kind::DailyReport, "KESTRAVON.Daylireport", "daylireport.zip", "UpdDB"},
    {ExchangePackage::Kind::Script, "KESTRAVON.Script", "script.zip", "UpdProc"},
    {ExchangePackage::Kind::Patch, "KESTRAVON.Patch", "patch.zip", "UpdExe"},
};

// The search result is dereferenced without a check for the end, so every Kind needs its row in
// the table.
const Rule& rule(ExchangePackage::Kind kind) {
    return *std::find_if(std::begin(rules), std::end(rules),
                         [kind](const Rule& r) { return r.kind == kind; });
}

const QString bodySuffix = QStringLiteral("msg.txt");

// The slot number in front of a staged name; names without one sort last.
qint64 slotOf(const QString& name) {
    // "12patch.zip" gives 12. With no leading digits, or with a number too large for 64 bits, the
    // conversion fails and the largest value is returned.
    qsizetype digits = 0;
    while (digits < name.size() && name.at(digits).isDigit())
        ++digits;
    bool ok = false;
    const qint64 slot = name.left(digits).toLongLong(&ok);
    return ok ? slot : std::numeric_limits<qint64>::max();
}

} // namespace

std::optional<ExchangePackage::Kind> ExchangePackage::fromSubject(const QString& subject) {
    for (const Rule& r : rules)
        if (subject == QLatin1String(r.subject))
            return r.kind;
    return std::nullopt;
}

QString ExchangePackage::subject(Kind kind) {
    return QString::fromLatin1(rule(kind).subject);
}

QString ExchangePackage::archiveName(Kind kind) {
    return QString::fromLatin1(rule(kind).archive);
}

QString ExchangePackage::folderName(Kind kind) {
    return QString::fromLatin1(rule(kind).folder);
}

bool ExchangePackage::isArchive(Kind kind, const QString& attachmentName) {
    return attachmentName.compare(archiveName(kind), Qt::CaseInsensitive) == 0;
}

bool ExchangePackage::isSignature(Kind kind, const QString& attachmentName) {
    // A daily report has no signature, so an attachment named like one is not recognised for that
    // kind.
    return isSigned(kind) &&
           attachmentName.compare(archiveName(kind) +
                                      QLatin1String(secret::PackageSignature::suffix),
                                  Qt::CaseInsensitive) == 0;
}

QString ExchangePackage::stagedArchive(Kind kind, int slot) {
    return QString::number(slot) + archiveName(kind);
}

QString ExchangePackage::signatureOf(const QString& archivePath) {
    return archivePath + QLatin1String(secret::PackageSignature::suffix);
}

QString ExchangePackage::bodyFileOf(const QString& archivePath) {
    // The ending is cut by length and not checked, so the path must end in the daily report's
    // archive name: "12daylireport.zip" has 17 characters, less 15 leaves "12", and the result is
    // "12msg.txt", the same name stagedBody(12) gives.
    return archivePath.left(archivePath.size() - archiveName(Kind::DailyReport).size()) +
           bodySuffix;
}

QString ExchangePackage::stagedBody(int slot) {
    return QString::number(slot) + bodySuffix;
}

QStringList ExchangePackage::staged(Kind kind, const QString& folder) {
    const QDir dir(folder);
    // The pattern has to match the whole name, so a signature such as "0script.zip.sig" is not
    // listed as an archive.
    QStringList names = dir.entryList({QStringLiteral("*") + archiveName(kind)},
                                      QDir::Files | QDir::CaseSensitive, QDir::Name);
    // Sorted by name alone, "10patch.zip" would come before "2patch.zip"; comparing the numbers
    // puts slot 2 first. The sort is stable, so names with equal slots stay in name order.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return slotOf(a) < slotOf(b); });
    QStringList paths;
    for (const QString& name : names)
        paths << dir.filePath(name);
    return paths;
}

} // namespace torvek::exchange
