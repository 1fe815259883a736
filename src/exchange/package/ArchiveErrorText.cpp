/*
 * Joins the parts of an archive error message; nothing is put between operation and file name, so
 * the operation has to end with its own space.
 */
#include "ArchiveErrorText.h"

#include "platform/zip/ZipError.h"

namespace torvek::exchange {

QString ArchiveErrorText::build(const QString& operation, const QString& fileName,
                                const zip::ZipError& error) {
    return operation + fileName + QStringLiteral(". ") + error.message() +
           QStringLiteral(". Идентификатор тома: 0, код ошибки ") + QString::number(error.code());
}

} // namespace torvek::exchange
