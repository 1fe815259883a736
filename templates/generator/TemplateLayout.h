#pragma once

#include <string>
#include <vector>

namespace torvek::templates {

// One column of a report table: its heading, the template cell under it in
// the range row (a #alias.COLUMN, or a formula), its width and number format,
// and what the total row under the range shows for it.
struct TemplateColumn {
    TemplateColumn(std::string heading, std::string cell, double width,
                   std::string numberFormat = {}, std::string total = {})
        : heading(std::move(heading)), cell(std::move(cell)), width(width),
          numberFormat(std::move(numberFormat)), total(std::move(total)) {}

    std::string heading;
    std::string cell;
    double width;
    std::string numberFormat; // empty: text
    std::string total;        // "SUM" or "COUNTA" over the column, a caption, or empty
};

// A report template: organisation line, title lines, the table with its
// range of one row, the total row, and the signature lines below.
struct TemplateLayout {
    std::string file;
    std::string rangeName;
    bool landscape = false;
    std::vector<std::string> titles;     // centred, bold first
    std::vector<std::string> notes;      // left under the titles (a date line)
    std::vector<TemplateColumn> columns; // the first one numbers the records
    std::vector<std::string> signatures; // one merged line each
};

// The report templates the workstation ships.
std::vector<TemplateLayout> shippedTemplates();

// Writes one template into `folder`; false when libxlsxwriter failed.
bool writeTemplate(const TemplateLayout& layout, const std::string& folder);

} // namespace torvek::templates
