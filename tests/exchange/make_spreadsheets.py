#!/usr/bin/python3
"""Writes the spreadsheets the import is tested on into OUTDIR: LibreOffice's
birds saved again by Gnumeric (ssconvert), a workbook written by openpyxl,
and small hand-made .ods and .xlsx files, each showing one case.

Usage: make_spreadsheets.py SOURCE_DATA_DIR OUTDIR
"""

import datetime
import io
import os
import subprocess
import sys
import zipfile

import openpyxl

data, out = sys.argv[1], sys.argv[2]
os.makedirs(out, exist_ok=True)


def path(name):
    return os.path.join(out, name)


# Gnumeric: LibreOffice's .ods saved as .ods and .xlsx. Its settings go into
# the output folder, not the user's home.
env = dict(os.environ, HOME=out, XDG_CONFIG_HOME=out, XDG_CACHE_HOME=out, GSETTINGS_BACKEND="memory")
for target in ("gnumeric.ods", "gnumeric.xlsx"):
    subprocess.run(["ssconvert", os.path.join(data, "birds.ods"), path(target)], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

# openpyxl: inline strings (its own way), a number, a date, a formula, an
# empty row in the middle; then some cells moved into shared strings and the
# formula given the value a spreadsheet would have saved with it.
book = openpyxl.Workbook()
sheet = book.active
sheet.append(["имя", "Сколько лап?", "Когда видели?", "Сколько глаз?", "Цвет?", "Где живёт?"])
sheet.append(["Кот", 4, datetime.date(2024, 3, 1), "=1+1", "рыжий", "дом"])
sheet.append([])
sheet.append(["Паук", 8, datetime.date(2023, 12, 31), "=4+4", "чёрный", "угол"])
sheet.append(["Улитка", 0.5, datetime.date(2024, 1, 2), "=1+1", "бурый", "сад"])
sheet["C2"].number_format = "DD.MM.YYYY"
sheet["C4"].number_format = "DD.MM.YYYY"
book.save(path("openpyxl.xlsx"))
# As openpyxl leaves it: formulas without the values they give.
book.save(path("openpyxl_uncached.xlsx"))


def rewrite(name, change):
    """Rewrites the archive `name` member by member through change(member, bytes)."""
    with zipfile.ZipFile(path(name)) as z:
        members = [(i, z.read(i.filename)) for i in z.infolist()]
    with zipfile.ZipFile(path(name), "w", zipfile.ZIP_DEFLATED) as z:
        for info, content in members:
            z.writestr(info.filename, change(info.filename, content))


def shared_and_cached(member, content):
    text = content.decode()
    if member == "xl/worksheets/sheet1.xml":
        # "рыжий" and "дом" of row 2 become shared strings 0 and 1.
        text = text.replace('<c r="E2" t="inlineStr"><is><t>рыжий</t></is></c>', '<c r="E2" t="s"><v>0</v></c>')
        text = text.replace('<c r="F2" t="inlineStr"><is><t>дом</t></is></c>', '<c r="F2" t="s"><v>1</v></c>')
        # The formulas with the values a spreadsheet saves with them.
        text = text.replace("<f>1+1</f><v></v>", "<f>1+1</f><v>2</v>")
        text = text.replace("<f>4+4</f><v></v>", "<f>4+4</f><v>8</v>")
    elif member == "[Content_Types].xml":
        text = text.replace("</Types>", '<Override PartName="/xl/sharedStrings.xml" ContentType="application/'
                            'vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>')
    elif member == "xl/_rels/workbook.xml.rels":
        text = text.replace("</Relationships>", '<Relationship Id="rIdS" Type="http://schemas.openxmlformats.org/'
                            'officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>'
                            "</Relationships>")
    return text.encode()


rewrite("openpyxl.xlsx", shared_and_cached)
with zipfile.ZipFile(path("openpyxl.xlsx"), "a", zipfile.ZIP_DEFLATED) as z:
    z.writestr("xl/sharedStrings.xml", '<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.'
               'openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2"><si><t>рыжий</t></si>'
               '<si><r><t>д</t></r><r><t>ом</t></r></si></sst>')

# Hand-made Open Document spreadsheets: content.xml around the rows given.
ODS_HEAD = ('<?xml version="1.0" encoding="UTF-8"?><office:document-content '
            'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
            'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
            'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>'
            '<table:table table:name="Лист1">')
ODS_TAIL = "</table:table></office:spreadsheet></office:body></office:document-content>"


def cell(text):
    return '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' % text


def row(*cells):
    return "<table:table-row>%s</table:table-row>" % "".join(cell(c) for c in cells)


def ods(name, rows, manifest=None):
    with zipfile.ZipFile(path(name), "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.spreadsheet")
        z.writestr("content.xml", ODS_HEAD + rows + ODS_TAIL)
        if manifest:
            z.writestr("META-INF/manifest.xml", manifest)


HEADER = row("имя", "q1", "q2", "q3", "q4", "q5")
# From column B: merged cells, a number and a date as shown (and a number
# without its shown text), blanks as ODF keeps them, a comment left out,
# repeated cells and rows, an empty cell.
ods("cases.ods", "<table:table-row><table:table-cell/>" + cell("имя") + cell("q1") + cell("q2") + cell("q3")
    + cell("q4") + cell("q5") + "</table:table-row>"
    + "<table:table-row><table:table-cell/>" + cell("Кот")
    + '<table:table-cell table:number-rows-spanned="2" office:value-type="string"><text:p>мал</text:p>'
      "</table:table-cell>"
    + '<table:table-cell office:value-type="float" office:value="1.5"><text:p>1,50</text:p></table:table-cell>'
    + '<table:table-cell office:value-type="date" office:date-value="2024-03-01"><text:p>01.03.24</text:p>'
      "</table:table-cell>"
    + '<table:table-cell office:value-type="string"><text:p><text:s text:c="2"/>a  b\t<text:span>c</text:span>'
      "</text:p><office:annotation><text:p>заметка</text:p></office:annotation></table:table-cell>"
    + cell("да") + "</table:table-row>"
    + "<table:table-row><table:table-cell/>" + cell("Ёж") + "<table:covered-table-cell/>"
    + '<table:table-cell office:value-type="float" office:value="7"/>'
    + '<table:table-cell table:number-columns-repeated="2" office:value-type="string"><text:p>x</text:p>'
      "</table:table-cell>" + cell("нет") + "</table:table-row>"
    + '<table:table-row table:number-rows-repeated="3"><table:table-cell table:number-columns-repeated="9"/>'
      "</table:table-row>"
    + "<table:table-row><table:table-cell/>" + cell("Уж") + cell("a") + cell("b") + cell("c") + cell("d")
    + "</table:table-row>")
# Over 30 rows, a cell of 101 characters, a character Windows-1251 lacks.
ods("refused.ods", HEADER + row("A", "я" * 101, "b", "c", "d", "e") + row("B", "a", "☃", "c", "d", "e")
    + "".join(row("R%d" % i, "a", "b", "c", "d", "e") for i in range(3, 34)))
# Too many cells, though the file is small.
ods("many_cells.ods", HEADER + '<table:table-row table:number-rows-repeated="30000">'
    + "".join(cell("x") for _ in range(6)) + "</table:table-row>")
# Encrypted: the manifest says how content.xml was encrypted.
ods("encrypted.ods", HEADER, manifest='<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:'
    'xmlns:manifest:1.0"><manifest:file-entry manifest:full-path="content.xml"><manifest:encryption-data/>'
    "</manifest:file-entry></manifest:manifest>")
# A zip bomb: content.xml unpacks to 80 MB of blanks.
with zipfile.ZipFile(path("bomb.ods"), "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.spreadsheet")
    with z.open("content.xml", "w", force_zip64=True) as f:
        f.write(ODS_HEAD.encode())
        blanks = b" " * (1 << 20)
        for _ in range(80):
            f.write(blanks)
        f.write(ODS_TAIL.encode())
# XML that brings a DOCTYPE (how entities are made to grow).
with zipfile.ZipFile(path("doctype.ods"), "w") as z:
    z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.spreadsheet")
    z.writestr("content.xml", '<?xml version="1.0"?><!DOCTYPE a [<!ENTITY e "x">]>' + ODS_HEAD[21:] + ODS_TAIL)
# A damaged archive: the birds cut short.
with open(os.path.join(data, "birds.xlsx"), "rb") as f:
    whole = f.read()
with open(path("cut.xlsx"), "wb") as f:
    f.write(whole[:len(whole) // 2])
# Damaged inside: a member whose compressed bytes are changed.
damaged = bytearray(whole)
with zipfile.ZipFile(io.BytesIO(whole)) as z:
    info = z.getinfo("xl/worksheets/sheet1.xml")
start = info.header_offset + 30 + len(info.filename.encode()) + len(info.extra)
for i in range(start + 10, start + 60):
    damaged[i] ^= 0x55
with open(path("damaged.xlsx"), "wb") as f:
    f.write(damaged)
# A member encrypted the old ZIP way: the flag in both headers.
with zipfile.ZipFile(path("zipcrypto.xlsx"), "w") as z:
    for name in ("[Content_Types].xml", "_rels/.rels", "xl/workbook.xml"):
        z.writestr(name, "<x/>")
locked = bytearray(open(path("zipcrypto.xlsx"), "rb").read())
at = 0
while True:
    at = locked.find(b"PK\x03\x04", at)
    if at < 0:
        break
    locked[at + 6] |= 1
    at += 4
at = 0
while True:
    at = locked.find(b"PK\x01\x02", at)
    if at < 0:
        break
    locked[at + 8] |= 1
    at += 4
with open(path("zipcrypto.xlsx"), "wb") as f:
    f.write(locked)
# A word-processing document: an archive, but no spreadsheet.
with zipfile.ZipFile(path("letter.docx"), "w") as z:
    z.writestr("[Content_Types].xml", "<Types/>")
    z.writestr("word/document.xml", "<w:document/>")
# Compound files: an Excel 97-2003 workbook and a password-protected .xlsx.
with open(path("old.xls"), "wb") as f:
    f.write(b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1" + bytes(504) + "Workbook".encode("utf-16-le"))
with open(path("locked.xlsx"), "wb") as f:
    f.write(b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1" + bytes(504) + "EncryptedPackage".encode("utf-16-le"))
