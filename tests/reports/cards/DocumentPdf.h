#pragma once

#include "PdfReader.h"

#include "reports/engine/Report.h"

#include <QStringList>
#include <QTemporaryDir>

// A document written to PDF and read back by poppler: the text of each page
// as pdftotext -layout gives it, and every word with its place.
class DocumentPdf {
public:
    DocumentPdf(torvek::reports::Report& report, const QString& name);

    bool isValid() const { return valid_; }
    const QString& path() const { return path_; }
    const QStringList& pages() const { return pages_; }
    const QList<PdfPageWords>& words() const { return words_; }
    QString all() const { return pages_.join(QLatin1Char('\f')); }

    // A line of a page matches the pattern (multi-line mode).
    static bool hasLine(const QString& page, const QString& pattern);
    // What the page lacks of a unified form's heading: its stamp ("Типовая
    // межотраслевая форма № М-11"), the approval, its code by ОКУД and the
    // organisation line; empty when it lacks nothing.
    static QString missingHeading(const QString& page, const QString& form, const QString& okud,
                                  const QString& organisation);

private:
    QTemporaryDir folder_;
    QString path_;
    bool valid_ = false;
    QStringList pages_;
    QList<PdfPageWords> words_;
};
