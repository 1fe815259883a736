#pragma once

#include <pugixml.hpp>

#include <QByteArray>
#include <QString>

namespace torvek::xlsx {

// Reading and writing the XML parts of a workbook with pugixml.
class XlsxXml {
public:
    // Keeps the declaration and whitespace-only text; throws XlsxError
    // naming the part when it is not well-formed.
    static pugi::xml_document parse(const QByteArray& xml, const QString& part);
    static QByteArray save(const pugi::xml_document& document);
    // The document with `content` (ready XML) written as the last children
    // of `parent`; large generated content never goes through the tree.
    static QByteArray saveWith(pugi::xml_document& document, pugi::xml_node parent,
                               const QByteArray& content);
    // The text of a string item (<si>, <is>): its <t> elements joined, the
    // phonetic runs left out, the _xHHHH_ escapes undone.
    static QString text(pugi::xml_node item);
    static QString value(const pugi::xml_attribute& attribute) {
        return QString::fromUtf8(attribute.value());
    }
};

} // namespace torvek::xlsx
