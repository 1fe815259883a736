#!/usr/bin/python3
"""Prints a dBASE table as python3-dbfread reads it, as JSON: the header,
the fields, every record (deleted ones included, marked) and each record's
raw bytes decoded as latin-1, so that a test can check alignment."""
import json
import sys

import dbfread

path = sys.argv[1]
encoding = sys.argv[2] if len(sys.argv) > 2 else "cp866"
table = dbfread.DBF(path, encoding=encoding, load=True, ignore_missing_memofile=True)
header = table.header
raw = []
with open(path, "rb") as data:
    data.seek(header.headerlen)
    for _ in range(header.numrecords):
        raw.append(data.read(header.recordlen).decode("latin-1"))


def plain(value):
    if hasattr(value, "isoformat"):
        return value.isoformat()
    return value


print(json.dumps({
    "version": header.dbversion,
    "date": [1900 + header.year, header.month, header.day],
    "language_driver": header.language_driver,
    "fields": [{"name": f.name, "type": f.type, "length": f.length,
                "decimals": f.decimal_count} for f in table.fields],
    "records": [{k: plain(v) for k, v in r.items()} for r in table.records],
    "deleted": len(table.deleted),
    "raw": raw,
}, ensure_ascii=False))
