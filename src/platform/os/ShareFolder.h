#pragma once

#include <QString>

namespace torvek::os {

// Where the program's own files are: the database scripts and the spreadsheet
// templates. An installed program takes them from the share folder of its
// prefix (<prefix>/share/torvek/sql and Templates); a program run from its
// build tree takes them beside the sources (sql/ and templates/), so that a
// change to a script needs no install to be tried.
class ShareFolder {
public:
    static QString sql();
    static QString templates();

    // The same for a program at `executable` (its absolute path).
    static QString sql(const QString& executable);
    static QString templates(const QString& executable);

    // The program at `executable` was installed into a prefix (its share
    // folder is there), as opposed to run from its build tree or a folder of
    // its own.
    static bool installed(const QString& executable);

private:
    static QString shareOf(const QString& executable);
    static QString locate(const QString& executable, const char* installed, const char* source);
};

} // namespace torvek::os
