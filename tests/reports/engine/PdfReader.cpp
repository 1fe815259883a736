/*
 * Runs poppler's pdftotext and pdfinfo as child processes and turns what they print into page
 * texts, word boxes and page facts. The three public readers go through run(), which blocks until
 * the tool ends and returns an empty string when it fails. That empty string then parses to no
 * pages or to a default PdfInfo, so a caller sees a failure as an empty result, with the reason in
 * the log.
 */
#include "PdfReader.h"

#include <QDebug>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

QList<PdfWord> PdfPageWords::matching(const QString& text) const {
    QList<PdfWord> found;
    for (const PdfWord& word : words) {
        if (word.text == text)
            found << word;
    }
    return found;
}

QString PdfReader::run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // The exit status is tested before the exit code because the code means nothing after a crash.
    // A program that can't be started fails already at waitForFinished.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning() << program << arguments << process.readAllStandardError();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList PdfReader::layoutPages(const QString& path) {
    QStringList pages =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), path, QStringLiteral("-")})
            .split(QLatin1Char('\f'));
    // pdftotext ends each page with a form feed, so the split leaves an empty piece at the end:
    // "a\fb\f" gives "a", "b" and "". Only one piece goes.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QList<PdfPageWords> PdfReader::words(const QString& path) {
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    QList<PdfPageWords> pages;
    QXmlStreamReader reader(html);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("page")) {
            pages.append(PdfPageWords());
        } else if (reader.name() == QLatin1String("word") && !pages.isEmpty()) {
            // Attributes are taken first, since readElementText moves the reader on to the closing
            // tag.
            const auto attributes = reader.attributes();
            const QPointF topLeft(attributes.value(QLatin1String("xMin")).toDouble(),
                                  attributes.value(QLatin1String("yMin")).toDouble());
            const QPointF bottomRight(attributes.value(QLatin1String("xMax")).toDouble(),
                                      attributes.value(QLatin1String("yMax")).toDouble());
            pages.last().words.append({reader.readElementText(), QRectF(topLeft, bottomRight)});
        }
    }
    return pages;
}

PdfInfo PdfReader::info(const QString& path) {
    const QString text = run(QStringLiteral("pdfinfo"), {path});
    PdfInfo info;
    const auto pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(text);
    // Without a match the default stays: 0 pages here, an invalid size below.
    if (pages.hasMatch())
        info.pages = pages.captured(1).toInt();
    const auto size = QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption)
                          .match(text);
    if (size.hasMatch())
        info.pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    return info;
}
