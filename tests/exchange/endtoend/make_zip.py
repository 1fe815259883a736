#!/usr/bin/python3
"""Writes an unencrypted zip archive whose entry names are given as they are,
unsafe ones included: make_zip.py ARCHIVE NAME=TEXT..."""
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as archive:
    for entry in sys.argv[2:]:
        name, _, text = entry.partition("=")
        archive.writestr(name, text)
