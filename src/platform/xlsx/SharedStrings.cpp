#include "SharedStrings.h"

#include "XlsxXml.h"
#include "XmlText.h"

namespace torvek::xlsx {

SharedStrings::SharedStrings(const QByteArray& xml) : original_(xml) {
    if (xml.isEmpty())
        return;
    const pugi::xml_document document = XlsxXml::parse(xml, QStringLiteral("sharedStrings.xml"));
    for (const pugi::xml_node item : document.document_element().children("si")) {
        const pugi::xml_node only = item.child("t");
        // Only an entry of one plain text can stand for a filled value.
        const bool plain = only && !item.child("r") && !only.next_sibling("t");
        const QString text = XlsxXml::text(item);
        if (plain && !plain_.contains(text))
            plain_.insert(text, static_cast<int>(texts_.size()));
        texts_.push_back(text);
    }
}

QString SharedStrings::text(int index) const {
    return index >= 0 && index < size() ? texts_[static_cast<size_t>(index)] : QString();
}

int SharedStrings::add(const QString& text) {
    const auto found = plain_.constFind(text);
    if (found != plain_.constEnd())
        return *found;
    const int index = size();
    texts_.push_back(text);
    plain_.insert(text, index);
    added_ += "<si><t xml:space=\"preserve\">";
    XmlText::append(added_, text);
    added_ += "</t></si>";
    return index;
}

QByteArray SharedStrings::xml() const {
    if (!changed())
        return original_;
    pugi::xml_document document;
    if (original_.isEmpty()) {
        pugi::xml_node declaration = document.append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "UTF-8";
        declaration.append_attribute("standalone") = "yes";
        document.append_child("sst").append_attribute("xmlns") =
            "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    } else {
        document.reset(XlsxXml::parse(original_, QStringLiteral("sharedStrings.xml")));
    }
    pugi::xml_node table = document.document_element();
    table.remove_attribute("count");
    pugi::xml_attribute unique = table.attribute("uniqueCount");
    if (!unique)
        unique = table.append_attribute("uniqueCount");
    unique = size();
    return XlsxXml::saveWith(document, table, added_);
}

} // namespace torvek::xlsx
