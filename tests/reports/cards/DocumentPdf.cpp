/*
 * Writes a report to a PDF in a temporary folder, then reads it back as page text and placed words
 * for tests to search. The constructor does all the work, so the accessors return stored results
 * and the folder lives as long as the object. The static checks need page text alone.
 */
#include "DocumentPdf.h"

#include <QFile>
#include <QRegularExpression>

DocumentPdf::DocumentPdf(torvek::reports::Report& report, const QString& name)
    : path_(folder_.filePath(name + QStringLiteral(".pdf"))) {
    valid_ = folder_.isValid() && report.writePdf(path_);
    // After a failure the page and word lists stay empty, so callers check isValid() before taking
    // a first page.
    if (!valid_)
        return;
    pages_ = PdfReader::layoutPages(path_);
    words_ = PdfReader::words(path_);
    // For a look at the pages by eye, or a picture of one.
    const QString keep = qEnvironmentVariable("TORVEK_CARDS_PDF_DIR");
    if (!keep.isEmpty()) {
        const QString copy = keep + QLatin1Char('/') + name + QStringLiteral(".pdf");
        // QFile::copy does not overwrite, so an earlier copy goes first.
        QFile::remove(copy);
        QFile::copy(path_, copy);
    }
}

QString DocumentPdf::missingHeading(const QString& page, const QString& form, const QString& okud,
                                    const QString& organisation) {
    const QStringList texts{QStringLiteral("Типовая межотраслевая форма № ") + form,
                            QStringLiteral("Утверждена постановлением Госкомстата России"),
                            QStringLiteral("от 30.10.97 № 71а"),
                            QStringLiteral("Организация: ") + organisation};
    for (const QString& text : texts) {
        if (!page.contains(text))
            return text;
    }
    // The code must end its line.
    const QString code = QStringLiteral("Форма по ОКУД\\s+") + okud + QStringLiteral("\\s*$");
    return hasLine(page, code) ? QString() : code;
}

bool DocumentPdf::hasLine(const QString& page, const QString& pattern) {
    return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(page).hasMatch();
}
