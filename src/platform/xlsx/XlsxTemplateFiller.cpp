/*
 * Fills an .xlsx template in memory and writes the result as a new workbook. Workbook reads the
 * main part and its relationships, which lead to the sheets, the shared strings and the named
 * ranges. Each sheet goes through SheetFiller, and the rows it inserts are passed back to
 * Workbook, so that defined names follow, and kept for a second pass over the formulas. Shared
 * strings and the workbook's own parts are stored only after that, because the earlier steps still
 * change them. The output file is written last, so a failure while filling never reaches it.
 */
#include "XlsxTemplateFiller.h"

#include "Formula.h"
#include "SharedStrings.h"
#include "SheetFiller.h"
#include "XlsxError.h"
#include "XlsxPackage.h"
#include "XlsxRows.h"
#include "XlsxXml.h"

#include <QFileInfo>

#include <functional>
#include <set>
#include <string_view>

namespace torvek::xlsx {

namespace {

const char* const relationsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
const QString sharedStringsType = QStringLiteral("sharedStrings");
const QString calcChainType = QStringLiteral("calcChain");

// A sheet by its name in the workbook and by the package name of the part holding its XML.
struct Sheet {
    QString name;
    QString part;
};

// Relationship types are compared by their tail because the transitional and strict forms of the
// format use different namespaces but the same last word.
bool endsWith(const char* text, std::string_view tail) {
    const std::string_view whole(text);
    return whole.size() >= tail.size() && whole.substr(whole.size() - tail.size()) == tail;
}

// The relationship attribute (r:id) whatever the prefix is called.
QString relationId(pugi::xml_node node) {
    // The colon keeps plain attributes such as sheetId from matching; only a prefixed id counts.
    for (const pugi::xml_attribute attribute : node.attributes())
        if (endsWith(attribute.name(), ":id"))
            return XlsxXml::value(attribute);
    return QString();
}

// A relationship target as a part name: relative to the folder of the part
// that holds the relationships, or absolute from the package root.
QString partName(const QString& folder, const QString& target) {
    // Package part names carry no leading slash, so "/xl/styles.xml" becomes "xl/styles.xml".
    if (target.startsWith(u'/'))
        return target.mid(1);
    // With folder "xl", "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml" and
    // "../docProps/app.xml" gives "docProps/app.xml". An empty folder must start as an empty list,
    // since splitting an empty string yields one empty step and the result would begin with a
    // slash.
    QStringList path = folder.isEmpty() ? QStringList() : folder.split(u'/');
    for (const QString& step : target.split(u'/')) {
        if (step == QStringLiteral(".."))
            path.removeLast();
        else if (step != QStringLiteral("."))
            path << step;
    }
    return path.join(u'/');
}

// Empty for a part at the package root.
QString folderOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash);
}

// The relationships of a part lie in a _rels folder beside it: "xl/workbook.xml" has
// "xl/_rels/workbook.xml.rels", and a root part "workbook.xml" has "_rels/workbook.xml.rels".
QString relationsOf(const QString& part) {
    const QString folder = folderOf(part);
    return (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") +
           part.mid(folder.isEmpty() ? 0 : folder.size() + 1) + QStringLiteral(".rels");
}

// The main part and its relationships as editable trees. Changes to them stay in the trees until
// save(), while the shared strings, the calculation chain and the content types are changed in the
// package at once. The package is held by reference and must outlive this object.
class Workbook {
public:
    explicit Workbook(XlsxPackage& package) : package_(package) {
        const pugi::xml_document root =
            XlsxXml::parse(need(QStringLiteral("_rels/.rels")), QStringLiteral("_rels/.rels"));
        // The package's own relationships say where the main part is; part_ keeps its default when
        // none of them does.
        for (const pugi::xml_node relation : root.document_element().children("Relationship"))
            if (endsWith(relation.attribute("Type").value(), "/officeDocument"))
                part_ = partName(QString(), XlsxXml::value(relation.attribute("Target")));
        document_ = XlsxXml::parse(need(part_), part_);
        relations_ = XlsxXml::parse(need(relationsOf(part_)), relationsOf(part_));
        const pugi::xml_attribute date1904 =
            document_.document_element().child("workbookPr").attribute("date1904");
        date1904_ = date1904.as_bool();
        for (const pugi::xml_node sheet :
             document_.document_element().child("sheets").children("sheet")) {
            // Resolving the id needs relations_ and part_, so both are set before this loop. A
            // sheet whose id leads nowhere is left out of sheets_.
            const QString target = relationTarget(relationId(sheet));
            if (!target.isEmpty())
                sheets_.push_back({XlsxXml::value(sheet.attribute("name")), target});
        }
    }

    bool date1904() const { return date1904_; }
    const std::vector<Sheet>& sheets() const { return sheets_; }

    // The part a relationship of the given type points at, empty for none.
    QString partOfType(const QString& type) const {
        // The slash makes the type match as a whole last segment, not as the end of a longer word.
        const QByteArray wanted = (QStringLiteral("/") + type).toUtf8();
        for (const pugi::xml_node relation : relations_.document_element().children("Relationship"))
            if (endsWith(relation.attribute("Type").value(), wanted.constData()))
                return partName(folderOf(part_), XlsxXml::value(relation.attribute("Target")));
        return QString();
    }

    // Finds the rows a range covers now: the names are read from the tree that insertRows() keeps
    // up to date, so a band must be asked for again after each insertion.
    SheetBand band(const XlsxRange& range) const {
        for (const pugi::xml_node name :
             document_.document_element().child("definedNames").children("definedName")) {
            if (XlsxXml::value(name.attribute("name")).compare(range.name, Qt::CaseInsensitive) !=
                0)
                continue;
            const auto reference = Formula(QString::fromUtf8(name.text().get())).firstReference();
            // The first name that matches decides; without a reference, or with a first row of 0,
            // the search ends in the error below.
            if (!reference || reference->area.first.row == 0)
                break;
            return {range.name, reference->area.first.row, reference->area.last.row, range.alias,
                    range.rows};
        }
        throw XlsxError(QStringLiteral("нет области «%1»").arg(range.name));
    }

    // Throws when the name is not defined or has no reference, so fill() meets an unknown range at
    // the first sheet it looks at.
    QString sheetOfRange(const QString& range) const {
        for (const pugi::xml_node name :
             document_.document_element().child("definedNames").children("definedName"))
            if (XlsxXml::value(name.attribute("name")).compare(range, Qt::CaseInsensitive) == 0)
                if (const auto reference =
                        Formula(QString::fromUtf8(name.text().get())).firstReference())
                    return reference->sheet;
        throw XlsxError(QStringLiteral("нет области «%1»").arg(range));
    }

    // Defined names (ranges, print areas, print titles) follow the rows
    // inserted into a sheet.
    void insertRows(const RowInsertion& insertion, const QString& sheet) {
        if (insertion.added == 0)
            return;
        for (pugi::xml_node name :
             document_.document_element().child("definedNames").children("definedName")) {
            Formula formula(QString::fromUtf8(name.text().get()));
            formula.insertRows(insertion, sheet, QString());
            name.text().set(formula.text().toUtf8().constData());
        }
    }

    // The workbook is recalculated on opening, and the calculation chain,
    // which lists the template's formula cells, goes.
    void recalculateOnOpening() {
        pugi::xml_node workbook = document_.document_element();
        pugi::xml_node calcPr = workbook.child("calcPr");
        // The schema fixes the order of the workbook's children: calcPr comes after definedNames,
        // or after sheets when there are no names.
        if (!calcPr)
            calcPr = workbook.insert_child_after("calcPr", workbook.child("definedNames")
                                                               ? workbook.child("definedNames")
                                                               : workbook.child("sheets"));
        // An attribute already there is reused, since a repeated one would make the XML malformed.
        if (!calcPr.attribute("fullCalcOnLoad"))
            calcPr.append_attribute("fullCalcOnLoad");
        calcPr.attribute("fullCalcOnLoad") = "1";
        // The part's name is looked up first because it comes from the relationship removed below.
        // Part, relationship and content type go together, or the package would still refer to a
        // part it no longer has.
        const QString chain = partOfType(calcChainType);
        if (!chain.isEmpty()) {
            package_.removePart(chain);
            removeRelation(calcChainType);
            removeContentType(chain);
        }
    }

    void saveSharedStrings(const SharedStrings& strings) {
        // With no string added, the template's own part stays byte for byte.
        if (!strings.changed())
            return;
        QString part = partOfType(sharedStringsType);
        // A template without shared strings gets the part along with the relationship and content
        // type by which a reader finds it. The relationship's target is relative to the main
        // part's folder.
        if (part.isEmpty()) {
            part = folderOf(part_) + QStringLiteral("/sharedStrings.xml");
            addRelation(sharedStringsType, QStringLiteral("sharedStrings.xml"));
            addContentType(part, QStringLiteral("application/vnd.openxmlformats-officedocument."
                                                "spreadsheetml.sharedStrings+xml"));
        }
        package_.setPart(part, strings.xml());
    }

    // Call after the last change to names, calculation settings or relationships; later ones would
    // not reach the package.
    void save() {
        package_.setPart(part_, XlsxXml::save(document_));
        package_.setPart(relationsOf(part_), XlsxXml::save(relations_));
    }

    // The bytes of a part the workbook cannot do without; a missing one means the file is no
    // workbook.
    QByteArray need(const QString& part) const {
        if (!package_.contains(part))
            throw XlsxError(QStringLiteral("это не книга Excel: нет части %1").arg(part));
        return package_.part(part);
    }

private:
    QString relationTarget(const QString& id) const {
        for (const pugi::xml_node relation : relations_.document_element().children("Relationship"))
            if (XlsxXml::value(relation.attribute("Id")) == id)
                return partName(folderOf(part_), XlsxXml::value(relation.attribute("Target")));
        return QString();
    }

    void removeRelation(const QString& type) {
        const QByteArray wanted = (QStringLiteral("/") + type).toUtf8();
        pugi::xml_node all = relations_.document_element();
        for (pugi::xml_node relation = all.child("Relationship"); relation;) {
            // The next node is taken before the removal, which destroys the current one.
            const pugi::xml_node next = relation.next_sibling("Relationship");
            if (endsWith(relation.attribute("Type").value(), wanted.constData()))
                all.remove_child(relation);
            relation = next;
        }
    }

    void addRelation(const QString& type, const QString& target) {
        pugi::xml_node all = relations_.document_element();
        // Takes the lowest unused number: with rId1, rId2 and rId4 present the new id is rId3.
        int free = 1;
        while (!relationTarget(QStringLiteral("rId%1").arg(free)).isEmpty())
            ++free;
        pugi::xml_node relation = all.append_child("Relationship");
        relation.append_attribute("Id") = QStringLiteral("rId%1").arg(free).toUtf8().constData();
        relation.append_attribute("Type") = (relationsNamespace + type.toUtf8()).constData();
        relation.append_attribute("Target") = target.toUtf8().constData();
    }

    // Parses, edits and stores the content types in one go, so consecutive edits each see the one
    // before.
    void editContentTypes(const std::function<void(pugi::xml_node types)>& edit) {
        const QString name = QStringLiteral("[Content_Types].xml");
        pugi::xml_document types = XlsxXml::parse(need(name), name);
        edit(types.document_element());
        package_.setPart(name, XlsxXml::save(types));
    }

    void removeContentType(const QString& part) {
        // Content types name parts with a leading slash: "xl/calcChain.xml" is listed as
        // "/xl/calcChain.xml".
        const QByteArray name = (u'/' + part).toUtf8();
        editContentTypes([&name](pugi::xml_node types) {
            for (pugi::xml_node entry : types.children("Override"))
                if (name == entry.attribute("PartName").value()) {
                    types.remove_child(entry);
                    // Leaves at once, because the loop cannot go on from a removed node.
                    return;
                }
        });
    }

    void addContentType(const QString& part, const QString& type) {
        editContentTypes([&](pugi::xml_node types) {
            pugi::xml_node entry = types.append_child("Override");
            entry.append_attribute("PartName") = (u'/' + part).toUtf8().constData();
            entry.append_attribute("ContentType") = type.toUtf8().constData();
        });
    }

    XlsxPackage& package_;
    // Also the base for the relative targets in relations_.
    QString part_ = QStringLiteral("xl/workbook.xml");
    pugi::xml_document document_;
    pugi::xml_document relations_;
    bool date1904_ = false;
    // In workbook order, which is the order fill() works in.
    std::vector<Sheet> sheets_;
};

} // namespace

void XlsxTemplateFiller::fill(const QString& templatePath, const QString& outputPath,
                              const std::vector<XlsxRange>& ranges,
                              const std::vector<XlsxValues>& values) {
    if (!QFileInfo(templatePath).isFile())
        throw XlsxError(QStringLiteral("Не найден шаблон отчета %1").arg(templatePath));
    XlsxPackage package = XlsxPackage::read(templatePath);
    // Errors raised in here gain the template's path; writing stays outside, so its errors are
    // passed on as they are.
    try {
        Workbook workbook(package);
        const QString stringsPart = workbook.partOfType(sharedStringsType);
        // One table serves the whole workbook, so the same object goes to each sheet's filler and
        // is stored once at the end.
        SharedStrings strings(stringsPart.isEmpty() ? QByteArray() : workbook.need(stringsPart));
        std::set<QString> filledRanges;
        std::vector<SheetFiller::SheetInsertion> insertions;
        for (const Sheet& sheet : workbook.sheets()) {
            SheetFiller filler(sheet.name, strings, values, workbook.date1904());
            QByteArray xml = workbook.need(sheet.part);
            bool filled = false;
            for (const XlsxRange& range : ranges) {
                if (workbook.sheetOfRange(range.name).compare(sheet.name, Qt::CaseInsensitive) != 0)
                    continue;
                // Looked up only now, after the earlier ranges of the sheet: if one of them added
                // 2 rows above, a range defined at row 10 is found at row 12.
                const SheetBand band = workbook.band(range);
                xml = filler.fill(xml, &band);
                // The insertion belongs to the fill just done, so it is taken before the filler
                // runs again. It moves the names now and the references of other sheets in the
                // second pass.
                workbook.insertRows(filler.insertion(), sheet.name);
                insertions.push_back({sheet.name, filler.insertion()});
                filledRanges.insert(range.name);
                filled = true;
            }
            // A sheet without ranges still has #alias.NAME cells to fill.
            if (!filled)
                xml = filler.fill(xml, nullptr);
            package.setPart(sheet.part, xml);
        }
        // Formulas of one sheet that refer to rows another sheet moved.
        for (const Sheet& sheet : workbook.sheets()) {
            // A separate loop, since a formula may refer to a sheet that comes later, and its
            // insertions are known only once the first loop has ended.
            const SheetFiller filler(sheet.name, strings, values, workbook.date1904());
            package.setPart(sheet.part,
                            filler.moveReferences(package.part(sheet.part), insertions));
        }
        // Catches a range that is defined but whose sheet is not among those of the workbook.
        for (const XlsxRange& range : ranges)
            if (!filledRanges.count(range.name))
                throw XlsxError(QStringLiteral("область «%1» не на листе книги").arg(range.name));
        // Both this and the next step may change relationships, so save() comes after them.
        workbook.saveSharedStrings(strings);
        workbook.recalculateOnOpening();
        workbook.save();
    } catch (const XlsxError& error) {
        throw XlsxError(QStringLiteral("Шаблон %1: %2").arg(templatePath, error.message()));
    }
    package.write(outputPath);
}

} // namespace torvek::xlsx
