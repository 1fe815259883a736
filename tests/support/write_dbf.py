#!/usr/bin/python3
"""Writes a dBASE III table (version 03h) from a JSON description on stdin,
independently of the program's own dBASE layer, so that tests can hand it
files made the way other programs make them.

{"path": "...", "encoding": "cp866", "language_driver": 38,
 "fields": [["KOD", "C", 8, 0], ["CENA", "N", 12, 2], ["DATA", "D", 8, 0]],
 "records": [["00000001", 12.5, "20010315"], ...],
 "deleted": [1]}

A number is written right-aligned with the field's decimals; a string given
for a numeric or date field is written as it is (right-aligned for numbers),
so that malformed values can be made too; null is blanks.
"""
import json
import struct
import sys
import datetime


def field_bytes(kind, length, decimals, value, encoding):
    if value is None:
        return b" " * length
    if kind == "N" or kind == "F":
        text = value if isinstance(value, str) else "%.*f" % (decimals, value)
        data = text.encode("ascii")
        return data.rjust(length)[:length]
    if kind == "L":
        return (b"T" if value else b"F") if isinstance(value, bool) else value.encode("ascii")
    data = value.encode(encoding)
    return data.ljust(length)[:length]


def main():
    spec = json.load(sys.stdin)
    encoding = spec.get("encoding", "cp866")
    fields = spec["fields"]
    records = spec["records"]
    deleted = set(spec.get("deleted", []))
    today = datetime.date.today()
    record_length = 1 + sum(f[2] for f in fields)
    header_length = 32 + 32 * len(fields) + 1
    out = bytearray()
    out += struct.pack("<BBBBIHH", 3, today.year - 1900, today.month, today.day,
                       len(records), header_length, record_length)
    reserved = bytearray(20)
    reserved[17] = spec.get("language_driver", 38)
    out += reserved
    for name, kind, length, decimals in fields:
        out += name.encode("ascii").ljust(11, b"\0")[:11]
        out += kind.encode("ascii")
        out += b"\0\0\0\0"
        out += struct.pack("<BB", length, decimals)
        out += bytes(14)
    out += b"\r"
    for number, record in enumerate(records):
        out += b"*" if number in deleted else b" "
        for (name, kind, length, decimals), value in zip(fields, record):
            out += field_bytes(kind, length, decimals, value, encoding)
    out += b"\x1a"
    with open(spec["path"], "wb") as table:
        table.write(out)


main()
