#!/usr/bin/python3
"""Prints a workbook as python3-openpyxl reads it, as JSON: every sheet's
cells (formulas as their text, dates as ISO text), merged cells, print area,
conditional formatting and validation ranges, the raw <dimension>, and the
workbook's defined names."""
import json
import re
import sys
import zipfile

import openpyxl

path = sys.argv[1]
book = openpyxl.load_workbook(path)
raw = zipfile.ZipFile(path)


def plain(value):
    if hasattr(value, "isoformat"):
        return value.isoformat()
    return value


def areas(value):
    # openpyxl gives a print area as a list of areas, or as text.
    if isinstance(value, (list, tuple)):
        return ",".join(value)
    return value


sheets = {}
for index, sheet in enumerate(book.worksheets):
    cells = {}
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is not None:
                cells[cell.coordinate] = plain(cell.value)
    part = raw.read("xl/worksheets/sheet%d.xml" % (index + 1)).decode("utf-8")
    dimension = re.search(r'<dimension ref="([^"]*)"', part)
    sheets[sheet.title] = {
        "cells": cells,
        "formats": {c.coordinate: c.number_format for row in sheet.iter_rows() for c in row
                    if c.value is not None},
        "merged": sorted(str(r) for r in sheet.merged_cells.ranges),
        "print_area": areas(sheet.print_area),
        "print_titles": areas(sheet.print_title_rows),
        "conditional": sorted(str(r.sqref) for r in sheet.conditional_formatting),
        "validations": sorted(str(v.sqref) for v in sheet.data_validations.dataValidation),
        "dimension": dimension.group(1) if dimension else None,
        "max_row": sheet.max_row,
    }

names = {}
for name in book.defined_names.definedName:
    names[name.name] = name.attr_text

print(json.dumps({"sheets": sheets, "names": names}, ensure_ascii=False))
