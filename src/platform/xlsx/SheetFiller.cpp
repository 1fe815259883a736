#include "SheetFiller.h"

#include "SharedStrings.h"
#include "XlsxError.h"
#include "XlsxRows.h"
#include "XlsxXml.h"
#include "XmlText.h"

#include <QHash>
#include <QRegularExpression>

#include <string_view>

namespace torvek::xlsx {

namespace {

struct ByteWriter : pugi::xml_writer {
    QByteArray bytes;
    void write(const void* data, size_t size) override {
        bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    }
};

// The node's attributes but the ones left out, as they would be written.
QByteArray attributesExcept(pugi::xml_node node, std::initializer_list<std::string_view> left) {
    QByteArray out;
    for (const pugi::xml_attribute attribute : node.attributes())
        if (std::find(left.begin(), left.end(), attribute.name()) == left.end())
            XmlText::appendAttribute(out, attribute.name(), attribute.value());
    return out;
}

std::optional<CellRef> cellAt(pugi::xml_node cell) {
    return CellRef::parse(QString::fromUtf8(cell.attribute("r").value()));
}

const QRegularExpression& tokenPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("#([A-Za-z_][A-Za-z0-9_]*)\\.([A-Za-z_][A-Za-z0-9_]*)"));
    return pattern;
}

const XlsxValues* source(const std::vector<XlsxValues>& values, QStringView alias) {
    for (const XlsxValues& candidate : values)
        if (candidate.alias.compare(alias, Qt::CaseInsensitive) == 0)
            return &candidate;
    return nullptr;
}

std::optional<QVariant> namedValue(const XlsxValues& source, QStringView name) {
    for (auto it = source.values.constBegin(); it != source.values.constEnd(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return std::nullopt;
}

// A space-separated list of areas ("A1:B2 D4"), each moved.
template <class Move> void moveList(pugi::xml_attribute attribute, const Move& move) {
    if (!attribute)
        return;
    QStringList areas = QString::fromUtf8(attribute.value()).split(u' ', Qt::SkipEmptyParts);
    for (QString& text : areas)
        if (const auto area = AreaRef::parse(text))
            text = move(*area).toString();
    attribute.set_value(areas.join(u' ').toUtf8().constData());
}

} // namespace

SheetFiller::SheetFiller(QString sheet, SharedStrings& strings,
                         const std::vector<XlsxValues>& values, bool date1904)
    : sheet_(std::move(sheet)), strings_(strings), values_(values), date1904_(date1904) {}

QByteArray SheetFiller::fill(const QByteArray& xml, const SheetBand* band) {
    band_ = band;
    pugi::xml_document document = XlsxXml::parse(xml, sheet_);
    pugi::xml_node worksheet = document.document_element();
    pugi::xml_node sheetData = worksheet.child("sheetData");
    if (!sheetData)
        throw XlsxError(QStringLiteral("лист «%1» без ячеек").arg(sheet_));
    expandSharedFormulas(sheetData);

    copies_ = band ? std::max(band->rows->rowCount(), 1) : 1;
    insertion_ = band ? RowInsertion{band->firstRow, band->lastRow,
                                     (copies_ - 1) * (band->lastRow - band->firstRow + 1)}
                      : RowInsertion{};
    std::vector<RowTemplate> templates;
    int number = 0;
    for (const pugi::xml_node row : sheetData.children("row")) {
        const int given = row.attribute("r").as_int();
        number = given > 0 ? given : number + 1;
        templates.push_back(rowTemplate(row, number));
    }
    const QByteArray written = rows(templates);
    moveAreas(worksheet);
    sheetData.remove_children();
    return XlsxXml::saveWith(document, sheetData, written);
}

QByteArray SheetFiller::moveReferences(const QByteArray& xml,
                                       const std::vector<SheetInsertion>& insertions) const {
    std::vector<const SheetInsertion*> others;
    for (const SheetInsertion& other : insertions)
        if (other.sheet.compare(sheet_, Qt::CaseInsensitive) != 0 && other.insertion.added > 0 &&
            xml.contains(other.sheet.toUtf8()))
            others.push_back(&other);
    if (others.empty())
        return xml;
    pugi::xml_document document = XlsxXml::parse(xml, sheet_);
    const pugi::xpath_node_set formulas = document.select_nodes(
        "//*[local-name()='f' or local-name()='formula' or local-name()='formula1' or "
        "local-name()='formula2']");
    for (const pugi::xpath_node& found : formulas) {
        pugi::xml_node node = found.node();
        Formula formula(QString::fromUtf8(node.text().get()));
        for (const SheetInsertion* other : others)
            formula.insertRows(other->insertion, other->sheet, sheet_);
        node.text().set(formula.text().toUtf8().constData());
    }
    return XlsxXml::save(document);
}

void SheetFiller::expandSharedFormulas(pugi::xml_node sheetData) const {
    struct Master {
        CellRef at;
        QString text;
    };
    QHash<QByteArray, Master> masters;
    std::vector<pugi::xml_node> shared;
    for (const pugi::xml_node row : sheetData.children("row"))
        for (const pugi::xml_node cell : row.children("c")) {
            const pugi::xml_node formula = cell.child("f");
            if (!formula || std::string_view(formula.attribute("t").value()) != "shared")
                continue;
            shared.push_back(cell);
            const auto at = cellAt(cell);
            if (at && *formula.text().get())
                masters.insert(formula.attribute("si").value(),
                               {*at, QString::fromUtf8(formula.text().get())});
        }
    for (pugi::xml_node cell : shared) {
        pugi::xml_node formula = cell.child("f");
        const auto master = masters.constFind(formula.attribute("si").value());
        const auto at = cellAt(cell);
        if (master == masters.constEnd() || !at)
            continue;
        if (!*formula.text().get())
            formula.text().set(
                Formula(master->text)
                    .translated(at->row - master->at.row, at->column - master->at.column)
                    .toUtf8()
                    .constData());
        formula.remove_attribute("t");
        formula.remove_attribute("ref");
        formula.remove_attribute("si");
    }
}

SheetFiller::RowTemplate SheetFiller::rowTemplate(pugi::xml_node row, int number) {
    RowTemplate result;
    result.row = number;
    result.attributes = attributesExcept(row, {"r"});
    const bool inBand = band_ && number >= band_->firstRow && number <= band_->lastRow;
    int column = 0;
    for (const pugi::xml_node cell : row.children("c")) {
        const auto at = cellAt(cell);
        column = at ? at->column : column + 1;
        result.cells.push_back(cellTemplate(cell, number, column, inBand));
    }
    return result;
}

CellTemplate SheetFiller::cellTemplate(pugi::xml_node cell, int row, int column, bool inBand) {
    if (const pugi::xml_node formula = cell.child("f")) {
        Formula moved(QString::fromUtf8(formula.text().get()));
        moved.insertRows(insertion_, sheet_, sheet_, inBand);
        return CellTemplate::formula(column, attributesExcept(cell, {"r", "t"}),
                                     attributesExcept(formula, {}), std::move(moved));
    }
    const std::string_view type = cell.attribute("t").value();
    QString text;
    if (type == "s")
        text = strings_.text(cell.child("v").text().as_int(-1));
    else if (type == "inlineStr")
        text = XlsxXml::text(cell.child("is"));
    else if (type == "str")
        text = QString::fromUtf8(cell.child("v").text().get());
    if (text.contains(u'#')) {
        const QString reference = CellRef{column, row}.toString();
        std::vector<CellTemplate::Part> found = parts(text, reference, inBand);
        if (!found.empty())
            return CellTemplate::filled(column, attributesExcept(cell, {"r", "t"}),
                                        std::move(found));
    }
    cell.remove_attribute("r");
    ByteWriter printed;
    cell.print(printed, "", pugi::format_raw);
    return CellTemplate::unchanged(column, printed.bytes.mid(2)); // after "<c"
}

std::vector<CellTemplate::Part> SheetFiller::parts(const QString& text, const QString& cell,
                                                   bool inBand) const {
    std::vector<CellTemplate::Part> found;
    qsizetype from = 0;
    QRegularExpressionMatchIterator matches = tokenPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QStringView alias = match.capturedView(1);
        const QStringView name = match.capturedView(2);
        CellTemplate::Part part;
        if (band_ && band_->alias.compare(alias, Qt::CaseInsensitive) == 0) {
            if (!inBand)
                throw XlsxError(QStringLiteral("ячейка %1: %2 вне области «%3»")
                                    .arg(cell, match.captured(0), band_->range));
            part.column = band_->rows->columnIndex(name);
            if (part.column < 0)
                throw XlsxError(QStringLiteral("ячейка %1: поля %2 нет в источнике «%3»")
                                    .arg(cell, name.toString(), band_->alias));
        } else if (const XlsxValues* values = source(values_, alias)) {
            const std::optional<QVariant> value = namedValue(*values, name);
            if (!value)
                throw XlsxError(QStringLiteral("ячейка %1: значения %2 нет в источнике «%3»")
                                    .arg(cell, name.toString(), values->alias));
            part.value = *value;
        } else {
            continue; // not a source of this report: plain text
        }
        part.text = text.mid(from, match.capturedStart() - from);
        from = match.capturedEnd();
        found.push_back(std::move(part));
    }
    if (!found.empty() && from < text.size())
        found.push_back({text.mid(from), QVariant(), -1});
    return found;
}

void SheetFiller::writeRow(QByteArray& out, const RowTemplate& row, int number, int rowOffset,
                           const CellTemplate::Record& record) {
    out += "<row r=\"";
    out += QByteArray::number(number);
    out += '"';
    out += row.attributes;
    if (row.cells.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    for (const CellTemplate& cell : row.cells)
        cell.write(out, number, rowOffset, record, strings_, date1904_);
    out += "</row>";
}

QByteArray SheetFiller::rows(const std::vector<RowTemplate>& templates) {
    QByteArray out;
    const CellTemplate::Record none;
    if (!band_) {
        for (const RowTemplate& row : templates)
            writeRow(out, row, row.row, 0, none);
        return out;
    }
    const int height = band_->lastRow - band_->firstRow + 1;
    const bool records = band_->rows->rowCount() > 0;
    auto row = templates.begin();
    for (; row != templates.end() && row->row < band_->firstRow; ++row)
        writeRow(out, *row, row->row, 0, none);
    const auto bandBegin = row;
    while (row != templates.end() && row->row <= band_->lastRow)
        ++row;
    out.reserve(out.size() + (row - bandBegin) * copies_ * 64 * 8);
    for (int copy = 0; copy < copies_; ++copy) {
        const CellTemplate::Record record{records ? band_->rows : nullptr, copy};
        for (auto bandRow = bandBegin; bandRow != row; ++bandRow)
            writeRow(out, *bandRow, bandRow->row + copy * height, copy * height, record);
    }
    for (; row != templates.end(); ++row)
        writeRow(out, *row, insertion_.row(row->row), 0, none);
    return out;
}

void SheetFiller::moveCellList(pugi::xml_attribute attribute) const {
    if (!attribute)
        return;
    const int height = insertion_.bandLast - insertion_.bandFirst + 1;
    QStringList moved;
    for (const QString& text :
         QString::fromUtf8(attribute.value()).split(u' ', Qt::SkipEmptyParts)) {
        const auto area = AreaRef::parse(text);
        if (!area) {
            moved << text;
        } else if (!insertion_.inBand(*area) || (area->first.row == insertion_.bandFirst &&
                                                 area->last.row == insertion_.bandLast)) {
            moved << insertion_.covering(*area).toString();
        } else {
            // Part of a band of several rows: the same cells of every copy.
            for (int copy = 0; copy < copies_; ++copy) {
                AreaRef one = *area;
                one.first.row += copy * height;
                one.last.row += copy * height;
                moved << one.toString();
            }
        }
    }
    attribute.set_value(moved.join(u' ').toUtf8().constData());
}

void SheetFiller::moveAreas(pugi::xml_node worksheet) const {
    if (insertion_.added == 0)
        return;
    const auto area = [this](const AreaRef& ref) { return insertion_.area(ref); };
    const auto moveFormulas = [this](pugi::xml_node parent) {
        for (pugi::xml_node child : parent.children()) {
            const std::string_view name = child.name();
            if (name != "formula" && name != "formula1" && name != "formula2")
                continue;
            Formula formula(QString::fromUtf8(child.text().get()));
            formula.insertRows(insertion_, sheet_, sheet_);
            child.text().set(formula.text().toUtf8().constData());
        }
    };
    moveList(worksheet.child("dimension").attribute("ref"),
             [this](const AreaRef& ref) { return insertion_.covering(ref); });
    moveList(worksheet.child("autoFilter").attribute("ref"), area);
    if (pugi::xml_node merges = worksheet.child("mergeCells")) {
        const int height = insertion_.bandLast - insertion_.bandFirst + 1;
        std::vector<pugi::xml_node> all(merges.children("mergeCell").begin(),
                                        merges.children("mergeCell").end());
        for (pugi::xml_node merge : all) {
            const auto ref = AreaRef::parse(QString::fromUtf8(merge.attribute("ref").value()));
            if (!ref)
                continue;
            if (!insertion_.inBand(*ref)) {
                merge.attribute("ref").set_value(area(*ref).toString().toUtf8().constData());
                continue;
            }
            pugi::xml_node after = merge;
            for (int copy = 1; copy < copies_; ++copy) {
                AreaRef moved = *ref;
                moved.first.row += copy * height;
                moved.last.row += copy * height;
                after = merges.insert_copy_after(merge, after);
                after.attribute("ref").set_value(moved.toString().toUtf8().constData());
            }
        }
        const auto count =
            std::distance(merges.children("mergeCell").begin(), merges.children("mergeCell").end());
        if (pugi::xml_attribute counted = merges.attribute("count"))
            counted = static_cast<long long>(count);
    }
    for (pugi::xml_node rule : worksheet.children("conditionalFormatting")) {
        moveCellList(rule.attribute("sqref"));
        for (pugi::xml_node cfRule : rule.children("cfRule"))
            moveFormulas(cfRule);
    }
    for (pugi::xml_node validation :
         worksheet.child("dataValidations").children("dataValidation")) {
        moveCellList(validation.attribute("sqref"));
        moveFormulas(validation);
    }
    for (pugi::xml_node link : worksheet.child("hyperlinks").children("hyperlink"))
        moveList(link.attribute("ref"), area);
    for (pugi::xml_node ignored : worksheet.child("ignoredErrors").children("ignoredError"))
        moveCellList(ignored.attribute("sqref"));
    for (pugi::xml_node pageBreak : worksheet.child("rowBreaks").children("brk"))
        pageBreak.attribute("id") = insertion_.row(pageBreak.attribute("id").as_int());
}

} // namespace torvek::xlsx
