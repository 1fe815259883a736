/*
 * Wraps pugixml so that a part can be read, changed and written back with little difference.
 * Parsing and saving use matching options, and failures surface as XlsxError. Text of string items
 * is gathered recursively and then freed of its escapes.
 */
#include "XlsxXml.h"

#include "XlsxError.h"
#include "XmlText.h"

namespace torvek::xlsx {

namespace {

// Without parse_ws_pcdata a string consisting only of spaces would be read as empty.
constexpr unsigned parseOptions =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata;
// Raw output adds no indentation, which would become text. The declaration is written from the
// tree when the part had one; the flag only stops pugixml from adding its own.
constexpr unsigned saveOptions = pugi::format_raw | pugi::format_no_declaration;
const char* const placeholder = "torvek-content";

struct ByteWriter : pugi::xml_writer {
    QByteArray bytes;
    void write(const void* data, size_t size) override {
        bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    }
};

void collect(pugi::xml_node node, QString& text) {
    for (const pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element || std::string_view(child.name()) == "rPh")
            continue;
        // Rich text keeps its <t> inside <r> runs, hence the descent into other elements.
        if (std::string_view(child.name()) == "t")
            text += QString::fromUtf8(child.text().get());
        else
            collect(child, text);
    }
}

} // namespace

pugi::xml_document XlsxXml::parse(const QByteArray& xml, const QString& part) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(
        xml.constData(), static_cast<size_t>(xml.size()), parseOptions, pugi::encoding_utf8);
    if (!result || !document.document_element())
        throw XlsxError(QStringLiteral("часть %1 повреждена: %2")
                            .arg(part, QString::fromUtf8(result.description())));
    return document;
}

QByteArray XlsxXml::save(const pugi::xml_document& document) {
    ByteWriter writer;
    document.save(writer, "", saveOptions, pugi::encoding_utf8);
    return writer.bytes;
}

QByteArray XlsxXml::saveWith(pugi::xml_document& document, pugi::xml_node parent,
                             const QByteArray& content) {
    // An empty processing instruction marks the spot. It is saved as "<?torvek-content?>", the
    // output is cut there and the content put in its place, and the tree is left as it was.
    pugi::xml_node mark = parent.append_child(pugi::node_pi);
    mark.set_name(placeholder);
    QByteArray saved = save(document);
    parent.remove_child(mark);
    const QByteArray written = QByteArray("<?") + placeholder + "?>";
    const qsizetype at = saved.indexOf(written);
    return saved.left(at) + content + saved.mid(at + written.size());
}

QString XlsxXml::text(pugi::xml_node item) {
    QString text;
    collect(item, text);
    return XmlText::unescaped(text);
}

} // namespace torvek::xlsx
