/*
 * Turns one TemplateLayout into an xlsx file through libxlsxwriter. The rows stand at fixed
 * places: organisation line, titles and notes, then heading, range row, total row and signatures.
 * Everything is first collected in the workbook, and the closing call at the end writes the file
 * and reports whether that worked. The sheet's name and the range row tie the cells to the defined
 * name, so they have to change together.
 */
#include "TemplateLayout.h"

#include <xlsxwriter.h>

#include <ctime>

namespace torvek::templates {

namespace {

// Rows count from zero here. Titles and notes start at row 2 and must end before this row, so four
// lines fit at most.
constexpr lxw_row_t headingRow = 6; // the seventh row; the range row follows it
constexpr lxw_row_t rangeRow = headingRow + 1;
constexpr lxw_row_t totalRow = rangeRow + 1;
// Leaves one empty row after the total: the total is row 8, the first signature row 10.
constexpr lxw_row_t firstSignatureRow = totalRow + 2;

std::string cellName(lxw_row_t row, lxw_col_t column) {
    // The last cell of a sheet, XFD1048576, needs ten characters and the terminator.
    char name[16];
    lxw_rowcol_to_cell(name, row, column);
    return name;
}

// The workbook owns these formats and frees them when it is closed, so the pointers must not
// outlive it.
struct Formats {
    explicit Formats(lxw_workbook* book) {
        organisation = workbook_add_format(book);
        format_set_font_name(organisation, "Arial");
        title = workbook_add_format(book);
        format_set_font_name(title, "Arial");
        format_set_bold(title);
        format_set_font_size(title, 12);
        format_set_align(title, LXW_ALIGN_CENTER);
        subtitle = workbook_add_format(book);
        format_set_font_name(subtitle, "Arial");
        format_set_align(subtitle, LXW_ALIGN_CENTER);
        heading = workbook_add_format(book);
        format_set_font_name(heading, "Arial");
        format_set_bold(heading);
        format_set_border(heading, LXW_BORDER_THIN);
        format_set_text_wrap(heading);
        format_set_align(heading, LXW_ALIGN_CENTER);
        format_set_align(heading, LXW_ALIGN_VERTICAL_CENTER);
        signature = workbook_add_format(book);
        format_set_font_name(signature, "Arial");
    }

    // An empty number format means text, which wraps; any other column gets its format and stays
    // on one line.
    lxw_format* cell(lxw_workbook* book, const std::string& numberFormat, bool total) {
        lxw_format* format = workbook_add_format(book);
        format_set_font_name(format, "Arial");
        format_set_border(format, LXW_BORDER_THIN);
        format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
        if (numberFormat.empty())
            format_set_text_wrap(format);
        else
            format_set_num_format(format, numberFormat.c_str());
        if (total)
            format_set_bold(format);
        return format;
    }

    lxw_format* organisation;
    lxw_format* title;
    lxw_format* subtitle;
    lxw_format* heading;
    lxw_format* signature;
};

void writeText(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const std::string& text,
               lxw_format* format) {
    // An empty cell is still written, since its border belongs to the format and would otherwise
    // be missing.
    if (text.empty())
        worksheet_write_blank(sheet, row, column, format);
    else if (text.front() == '=')
        worksheet_write_formula(sheet, row, column, text.c_str(), format);
    else
        worksheet_write_string(sheet, row, column, text.c_str(), format);
}

} // namespace

bool writeTemplate(const TemplateLayout& layout, const std::string& folder) {
    const std::string path = folder + "/" + layout.file;
    lxw_workbook* book = workbook_new(path.c_str());
    if (!book)
        return false;
    // A fixed creation time, so that a rebuilt template differs only where
    // its layout does.
    char title[] = "Шаблон отчета";
    char company[] = "Торвек";
    // Zeroed, so the properties not set below stay null.
    lxw_doc_properties properties = {};
    properties.title = title;
    properties.company = company;
    properties.created = 1704067200; // 2024-01-01
    workbook_set_properties(book, &properties);

    lxw_worksheet* sheet = workbook_add_worksheet(book, "Лист1");
    Formats formats(book);
    // Needs at least one column, as size() - 1 would wrap round for an empty list. Eleven columns
    // give 10.
    const auto last = static_cast<lxw_col_t>(layout.columns.size() - 1);

    worksheet_merge_range(sheet, 0, 0, 0, last, "#quServ_Info.STR_PODR_NAIM_ORG",
                          formats.organisation);
    lxw_row_t row = 2;
    for (size_t i = 0; i < layout.titles.size(); ++i, ++row)
        worksheet_merge_range(sheet, row, 0, row, last, layout.titles[i].c_str(),
                              i == 0 ? formats.title : formats.subtitle);
    for (const std::string& note : layout.notes)
        worksheet_write_string(sheet, row++, 0, note.c_str(), formats.organisation);

    worksheet_set_row(sheet, headingRow, 30, nullptr);
    for (lxw_col_t column = 0; column <= last; ++column) {
        const TemplateColumn& spec = layout.columns[column];
        worksheet_set_column(sheet, column, column, spec.width, nullptr);
        worksheet_write_string(sheet, headingRow, column, spec.heading.c_str(), formats.heading);
        writeText(sheet, rangeRow, column, spec.cell, formats.cell(book, spec.numberFormat, false));
        std::string total = spec.total;
        // The range is one row high here: for the eleventh column the text becomes =SUM(K8:K8).
        // Other captions pass through unchanged.
        if (total == "SUM" || total == "COUNTA")
            total = "=" + total + "(" + cellName(rangeRow, column) + ":" +
                    cellName(rangeRow, column) + ")";
        writeText(sheet, totalRow, column, total, formats.cell(book, spec.numberFormat, true));
    }
    char range[64];
    // Eleven columns give $A$8:$K$8. The sheet name put before it must match the one given to
    // workbook_add_worksheet().
    lxw_rowcol_to_range_abs(range, rangeRow, 0, rangeRow, last);
    workbook_define_name(book, layout.rangeName.c_str(), (std::string("=Лист1!") + range).c_str());

    row = firstSignatureRow;
    for (const std::string& signature : layout.signatures) {
        worksheet_merge_range(sheet, row, 0, row, last, signature.c_str(), formats.signature);
        row += 2;
    }

    worksheet_set_paper(sheet, 9); // A4
    if (layout.landscape)
        worksheet_set_landscape(sheet);
    worksheet_set_margins(sheet, 0.6, 0.4, 0.6, 0.6);
    worksheet_repeat_rows(sheet, headingRow, headingRow);
    // The loop leaves row two past the last signature, so row - 2 is that signature's row. Without
    // signatures it is 10 - 2 = 8, the total row.
    worksheet_print_area(sheet, 0, 0, row - 2, last);
    // One page wide and as many pages high as the rows need.
    worksheet_fit_to_pages(sheet, 1, 0);
    // Closing also frees the workbook, its sheet and its formats, whatever the result.
    return workbook_close(book) == LXW_NO_ERROR;
}

} // namespace torvek::templates
