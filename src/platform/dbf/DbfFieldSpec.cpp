/*
 * Reads a field description from its written form and checks it against the limits of a dBASE
 * table. Parsing fills the fields, forces the values that the type dictates, and only then
 * validates, so a returned description has passed the same check that a hand-built one can be put
 * through.
 */
#include "DbfFieldSpec.h"

#include "DbfError.h"

#include <QStringList>

namespace torvek::dbf {

namespace {

constexpr int maxNameLength = 10;
constexpr int maxWidth = 254;
constexpr int maxNumericWidth = 20;

// Compared against ASCII ranges because QChar::isLetter would also accept Cyrillic and other
// letters.
bool isNameCharacter(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
           c == u'_';
}

} // namespace

DbfFieldSpec DbfFieldSpec::parse(const QString& spec) {
    const QStringList parts = spec.split(u';');
    bool widthRead = false;
    bool decimalsRead = false;
    DbfFieldSpec field;
    // If the form does not match, both flags stay false and the check below throws, just as it
    // does for a width or decimals that are not numbers.
    if (parts.size() == 4 && parts[1].trimmed().size() == 1) {
        field.name = parts[0].trimmed().toUpper();
        field.type = parts[1].trimmed().toUpper().at(0).toLatin1();
        field.width = parts[2].trimmed().toInt(&widthRead);
        field.decimals = parts[3].trimmed().toInt(&decimalsRead);
    }
    if (!widthRead || !decimalsRead)
        throw DbfError(QStringLiteral("Неверное описание поля dBASE: «%1»").arg(spec));
    // These corrections must come before validate. "DAT;D;0;3" becomes width 8 with no decimals,
    // whatever numbers were written.
    if (field.type == 'D')
        field.width = 8;
    if (field.type == 'L')
        field.width = 1;
    if (field.type != 'N')
        field.decimals = 0;
    field.validate();
    return field;
}

void DbfFieldSpec::validate() const {
    const auto refuse = [this](const QString& why) {
        throw DbfError(QStringLiteral("Поле dBASE %1: %2").arg(name, why));
    };
    // The emptiness test stands first because at(0) needs at least one character.
    if (name.isEmpty() || name.size() > maxNameLength ||
        !std::all_of(name.begin(), name.end(), isNameCharacter) || name.at(0).isDigit())
        refuse(QStringLiteral("имя должно состоять из латинских букв, цифр и «_», не длиннее "
                              "%1 знаков")
                   .arg(maxNameLength));
    switch (type) {
    case 'C':
        if (width < 1 || width > maxWidth)
            refuse(QStringLiteral("ширина должна быть от 1 до %1").arg(maxWidth));
        break;
    case 'N':
        if (width < 1 || width > maxNumericWidth)
            refuse(QStringLiteral("ширина числа должна быть от 1 до %1").arg(maxNumericWidth));
        // The point and one digit before it take two places: width 5 allows at most 3 decimals, as
        // in "0.123". With no decimals the rule does not apply, so width 1 is accepted.
        if (decimals < 0 || (decimals > 0 && decimals > width - 2))
            refuse(QStringLiteral("знаков после запятой должно быть не больше ширины минус 2"));
        break;
    case 'D':
    case 'L':
        break;
    default:
        refuse(
            QStringLiteral("тип «%1» не поддерживается (C, N, D, L)").arg(QChar::fromLatin1(type)));
    }
}

} // namespace torvek::dbf
