/*
 * Turns a Firebird database's system tables into comparable text: one query per kind of object,
 * each row a single line, the lines of a kind sorted. read() walks the list of queries and fills a
 * map from kind to lines; difference() takes two such maps and words what only one side has. Names
 * the server made up are replaced inside the SQL, before the rows arrive, so the code that builds
 * and compares lines needs no special cases for them. The queries only select, and nothing is kept
 * between calls.
 */
#include "SchemaMetadata.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

#include <QSet>

namespace torvek::test {

namespace {

// A name the server made up stands as "*".
QString named(const char* column) {
    // `column` is pasted in as an SQL expression, alias and all, at each of the three %1 marks; it
    // is not a value to be quoted. For i.RDB$INDEX_NAME a row holding RDB$PRIMARY12 gives '*',
    // while one holding IX_CLIENT gives that name without the blanks that pad system names.
    return QStringLiteral("IIF(%1 STARTING WITH 'RDB$' OR %1 STARTING WITH 'INTEG_', '*', "
                          "TRIM(%1))")
        .arg(QLatin1String(column));
}

// The type of a field or parameter, from its RDB$FIELDS row `f`.
const QString fieldType = QStringLiteral(
    "f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, f.RDB$FIELD_LENGTH, f.RDB$CHARACTER_LENGTH, "
    "f.RDB$FIELD_PRECISION, f.RDB$FIELD_SCALE, f.RDB$CHARACTER_SET_ID, f.RDB$SEGMENT_LENGTH");

// `name` ends up as the key in read()'s map, so two kinds must not share one: the later would
// replace the earlier.
struct Kind {
    const char* name;
    QString sql;
};

// Where a query tests COALESCE(RDB$SYSTEM_FLAG, 0) = 0, an object with a NULL flag counts as the
// user's own; a plain = 0 would lose it. Grants are filtered by name prefix instead. Where a
// column or parameter and its domain can both set a default, COALESCE names the domain second, so
// the object's own setting wins. The rows come without an ORDER BY because lines() sorts them.
QList<Kind> kinds() {
    // In "constraints" a NOT NULL constraint keeps its column name in RDB$TRIGGER_NAME, hence the
    // LIST limited to that type; FIRST 1 holds the trigger source to one row, as a scalar subquery
    // may return no more. In "indexes" the segments are sorted by position before LIST joins them,
    // so an index on A,B does not read like one on B,A. Where two marks are filled, one arg() call
    // takes both texts, so a mark inside an inserted text would not be replaced.
    return {
        {"database",
         QStringLiteral("SELECT 'charset', TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE "
                        "UNION ALL SELECT 'dialect', MON$SQL_DIALECT FROM MON$DATABASE "
                        "UNION ALL SELECT 'collation ' || TRIM(RDB$CHARACTER_SET_NAME), "
                        "TRIM(RDB$DEFAULT_COLLATE_NAME) FROM RDB$CHARACTER_SETS "
                        "WHERE RDB$CHARACTER_SET_NAME = 'WIN1251'")},
        {"relations",
         QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), RDB$RELATION_TYPE, RDB$VIEW_SOURCE "
                        "FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")},
        {"fields",
         QStringLiteral(
             "SELECT TRIM(rf.RDB$RELATION_NAME) || '.' || TRIM(rf.RDB$FIELD_NAME), "
             "rf.RDB$FIELD_POSITION, %1, COALESCE(rf.RDB$COLLATION_ID, f.RDB$COLLATION_ID), "
             "COALESCE(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0), "
             "COALESCE(rf.RDB$DEFAULT_SOURCE, f.RDB$DEFAULT_SOURCE), f.RDB$COMPUTED_SOURCE, "
             "%2 FROM RDB$RELATION_FIELDS rf "
             "JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
             "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
             "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0")
             .arg(fieldType, named("rf.RDB$FIELD_SOURCE"))},
        {"indexes",
         QStringLiteral("SELECT %1, TRIM(i.RDB$RELATION_NAME), COALESCE(i.RDB$UNIQUE_FLAG, 0), "
                        "COALESCE(i.RDB$INDEX_TYPE, 0), COALESCE(i.RDB$INDEX_INACTIVE, 0), "
                        "i.RDB$EXPRESSION_SOURCE, (SELECT LIST(TRIM(s.RDB$FIELD_NAME), ',') FROM "
                        "(SELECT RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = "
                        "i.RDB$INDEX_NAME ORDER BY RDB$FIELD_POSITION) s) "
                        "FROM RDB$INDICES i WHERE COALESCE(i.RDB$SYSTEM_FLAG, 0) = 0")
             .arg(named("i.RDB$INDEX_NAME"))},
        {"constraints",
         QStringLiteral(
             "SELECT %1, TRIM(rc.RDB$CONSTRAINT_TYPE), TRIM(rc.RDB$RELATION_NAME), %2, "
             "(SELECT LIST(TRIM(cc.RDB$TRIGGER_NAME), ',') FROM RDB$CHECK_CONSTRAINTS cc "
             " WHERE cc.RDB$CONSTRAINT_NAME = rc.RDB$CONSTRAINT_NAME "
             " AND rc.RDB$CONSTRAINT_TYPE = 'NOT NULL'), "
             "(SELECT FIRST 1 t.RDB$TRIGGER_SOURCE FROM RDB$CHECK_CONSTRAINTS cc "
             " JOIN RDB$TRIGGERS t ON t.RDB$TRIGGER_NAME = cc.RDB$TRIGGER_NAME "
             " WHERE cc.RDB$CONSTRAINT_NAME = rc.RDB$CONSTRAINT_NAME), "
             "(SELECT TRIM(ref.RDB$CONST_NAME_UQ) || ' ' || TRIM(ref.RDB$UPDATE_RULE) || ' ' || "
             " TRIM(ref.RDB$DELETE_RULE) FROM RDB$REF_CONSTRAINTS ref "
             " WHERE ref.RDB$CONSTRAINT_NAME = rc.RDB$CONSTRAINT_NAME) "
             "FROM RDB$RELATION_CONSTRAINTS rc "
             "JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rc.RDB$RELATION_NAME "
             "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0")
             .arg(named("rc.RDB$CONSTRAINT_NAME"), named("rc.RDB$INDEX_NAME"))},
        {"generators", QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME), RDB$INITIAL_VALUE, "
                                      "RDB$GENERATOR_INCREMENT FROM RDB$GENERATORS "
                                      "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")},
        {"procedures",
         QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME), RDB$PROCEDURE_TYPE, "
                        "TRIM(RDB$PACKAGE_NAME), RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES "
                        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")},
        {"procedure parameters",
         QStringLiteral("SELECT TRIM(p.RDB$PROCEDURE_NAME) || '.' || TRIM(p.RDB$PARAMETER_NAME), "
                        "p.RDB$PARAMETER_TYPE, p.RDB$PARAMETER_NUMBER, %1, "
                        "COALESCE(p.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0), "
                        "COALESCE(p.RDB$DEFAULT_SOURCE, f.RDB$DEFAULT_SOURCE), "
                        "p.RDB$PARAMETER_MECHANISM, TRIM(p.RDB$RELATION_NAME), "
                        "TRIM(p.RDB$FIELD_NAME), %2 FROM RDB$PROCEDURE_PARAMETERS p "
                        "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = p.RDB$FIELD_SOURCE "
                        "WHERE COALESCE(p.RDB$SYSTEM_FLAG, 0) = 0")
             .arg(fieldType, named("p.RDB$FIELD_SOURCE"))},
        {"functions",
         QStringLiteral("SELECT TRIM(RDB$FUNCTION_NAME), TRIM(RDB$PACKAGE_NAME), "
                        "RDB$FUNCTION_SOURCE, RDB$DETERMINISTIC_FLAG FROM RDB$FUNCTIONS "
                        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")},
        {"function arguments",
         QStringLiteral("SELECT TRIM(a.RDB$FUNCTION_NAME) || '.' || "
                        "COALESCE(TRIM(a.RDB$ARGUMENT_NAME), '(result)'), a.RDB$ARGUMENT_POSITION, "
                        "%1, COALESCE(a.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0), "
                        "COALESCE(a.RDB$DEFAULT_SOURCE, f.RDB$DEFAULT_SOURCE), "
                        "a.RDB$ARGUMENT_MECHANISM, %2 FROM RDB$FUNCTION_ARGUMENTS a "
                        "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = a.RDB$FIELD_SOURCE "
                        "WHERE COALESCE(a.RDB$SYSTEM_FLAG, 0) = 0")
             .arg(fieldType, named("a.RDB$FIELD_SOURCE"))},
        {"packages", QStringLiteral("SELECT TRIM(RDB$PACKAGE_NAME), RDB$PACKAGE_HEADER_SOURCE, "
                                    "RDB$PACKAGE_BODY_SOURCE FROM RDB$PACKAGES "
                                    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")},
        {"triggers",
         QStringLiteral(
             "SELECT TRIM(RDB$TRIGGER_NAME), TRIM(RDB$RELATION_NAME), "
             "RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE, COALESCE(RDB$TRIGGER_INACTIVE, 0), "
             "RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS "
             "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")},
        {"exceptions",
         QStringLiteral("SELECT TRIM(RDB$EXCEPTION_NAME), RDB$MESSAGE FROM RDB$EXCEPTIONS "
                        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")},
        {"domains",
         QStringLiteral("SELECT TRIM(f.RDB$FIELD_NAME), %1, COALESCE(f.RDB$NULL_FLAG, 0), "
                        "f.RDB$DEFAULT_SOURCE, f.RDB$VALIDATION_SOURCE FROM RDB$FIELDS f "
                        "WHERE COALESCE(f.RDB$SYSTEM_FLAG, 0) = 0 "
                        "AND f.RDB$FIELD_NAME NOT STARTING WITH 'RDB$'")
             .arg(fieldType)},
        {"roles", QStringLiteral("SELECT TRIM(RDB$ROLE_NAME), TRIM(RDB$OWNER_NAME) FROM RDB$ROLES "
                                 "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")},
        {"grants", QStringLiteral("SELECT TRIM(RDB$USER), RDB$USER_TYPE, TRIM(RDB$GRANTOR), "
                                  "TRIM(RDB$PRIVILEGE), RDB$GRANT_OPTION, TRIM(RDB$RELATION_NAME), "
                                  "RDB$OBJECT_TYPE, TRIM(RDB$FIELD_NAME) FROM RDB$USER_PRIVILEGES "
                                  "WHERE RDB$RELATION_NAME NOT STARTING WITH 'RDB$' "
                                  "AND RDB$RELATION_NAME NOT STARTING WITH 'MON$' "
                                  "AND RDB$RELATION_NAME NOT STARTING WITH 'SEC$'")},
    };
}

// Makes one line per row, so a relation CLIENT of type 0 without a view source reads "CLIENT | 0 |
// <null>". The marker keeps NULL apart from an empty text, which would leave nothing between the
// bars.
QStringList lines(fb::Transaction& transaction, const QString& sql) {
    fb::Statement statement(transaction, sql);
    statement.execute();
    QStringList result;
    while (statement.fetch()) {
        QStringList values;
        for (int i = 0; i < statement.columnCount(); ++i)
            values << (statement.isNull(i) ? QStringLiteral("<null>") : statement.asString(i));
        result << values.join(QStringLiteral(" | "));
    }
    // The server promises no row order without ORDER BY, and databases built in different steps
    // may differ in it; sorting takes that out of the comparison.
    result.sort();
    return result;
}

} // namespace

// All the queries share one transaction on an attachment opened for this call. The transaction is
// declared after the attachment, so it is destroyed first. A kind without rows still gets its key,
// with an empty list.
QMap<QString, QStringList> SchemaMetadata::read(const fb::ConnectParams& params) {
    fb::Attachment attachment = fb::Attachment::attach(params);
    fb::Transaction transaction(attachment);
    QMap<QString, QStringList> metadata;
    for (const Kind& kind : kinds())
        metadata.insert(QString::fromLatin1(kind.name), lines(transaction, kind.sql));
    return metadata;
}

// Returns an empty text when neither side has a line the other lacks. The kinds are taken from
// `expected`; two results of read() have the same ones.
QString SchemaMetadata::difference(const QMap<QString, QStringList>& expected,
                                   const QMap<QString, QStringList>& actual) {
    QString text;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QStringList other = actual.value(it.key());
        // The sets only answer lookups; the loops run over the lists, so the report keeps their
        // order. A generator G on the expected side alone gives a line such as "missing
        // generators: G | 0 | 1".
        const QSet<QString> want(it.value().begin(), it.value().end());
        const QSet<QString> have(other.begin(), other.end());
        for (const QString& line : it.value())
            if (!have.contains(line))
                text += QStringLiteral("\n  missing %1: %2").arg(it.key(), line);
        for (const QString& line : other)
            if (!want.contains(line))
                text += QStringLiteral("\n  unexpected %1: %2").arg(it.key(), line);
    }
    return text;
}

} // namespace torvek::test
