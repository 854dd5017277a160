#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes the seed corpora of the fuzz targets into corpus/<target>/ beside
this script (or into the folder given as the only argument), and the
hostile inputs that other checks replay into regressions/.

The seeds are small on purpose: libFuzzer mutates them, so each one should
reach a different path (glyph formats, collections, style slots, name
markers, broken metrics files) with as few bytes as it can.
Run with Debian's /usr/bin/python3 (fontTools), then commit the output.
"""
import os
import struct
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib.ttCollection import TTCollection

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "fixtures"))
from make_fonts import CAP_HEIGHT, draw, kern_table, pfm, rect  # noqa: E402

# Latin with a descender and curves, a CJK ideograph (the glyph with a hole),
# a supplementary-plane character (a polygon): what the target draws.
SEED_CHARS = {" ": " ", "A": "A", "g": "g", "o": "o", "\u6C38": "O", "\U0001F600": "X"}


def small_font(family, style="Regular", cubic=False, bold=False, italic=False, composite=False,
               upem=1000, scale=1):
    names = {ch: ("space" if ch == " " else "u%04X" % ord(ch)) for ch in SEED_CHARS}
    order = [".notdef"] + list(names.values())
    cmap = {ord(ch): name for ch, name in names.items()}
    if composite:
        order.append("Aacute")
        cmap[0xC1] = "Aacute"
    fb = FontBuilder(upem, isTTF=not cubic)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    metrics = {name: (300 if name == "space" else 600, 50) for name in order}

    def outline(pen, ch):
        if ch is None:
            rect(pen, 50, 0, 550, CAP_HEIGHT)
        else:
            draw(pen, SEED_CHARS[ch], cubic=cubic)

    if cubic:
        charstrings = {}
        for name, ch in [(".notdef", None)] + [(n, c) for c, n in names.items()]:
            pen = T2CharStringPen(metrics[name][0], None)
            outline(pen, ch)
            charstrings[name] = pen.getCharString()
        fb.setupCFF((family + "-" + style).replace(" ", ""), {}, charstrings, {})
    else:
        glyphs = {}
        for name, ch in [(".notdef", None)] + [(n, c) for c, n in names.items()]:
            pen = TTGlyphPen(None)
            outline(pen, ch)
            glyph = pen.glyph()
            if scale != 1 and glyph.numberOfContours > 0:
                glyph.coordinates.scale((scale, scale))
            glyphs[name] = glyph
        if composite:
            pen = TTGlyphPen(glyphs)
            pen.addComponent(names["A"], (1, 0, 0, 1, 0, 0))
            pen.addComponent(names["o"], (0.5, 0, 0, 0.5, 150, 750))
            glyphs["Aacute"] = pen.glyph()
        fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fs_selection = (0x20 if bold else 0) | (0x01 if italic else 0) or 0x40
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200,
                sCapHeight=CAP_HEIGHT, sxHeight=500, fsSelection=fs_selection)
    fb.setupPost(underlinePosition=-150, underlineThickness=50)
    fb.setupNameTable({"familyName": family, "styleName": style})
    fb.font["head"].macStyle = (1 if bold else 0) | (2 if italic else 0)
    fb.font["kern"] = kern_table()
    fb.font["kern"].kernTables[0].kernTable = {(names["A"], names["g"]): -100}
    return fb.font


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def font_seeds(out):
    small_font("Fuzz Glyf", composite=True).save(os.path.join(out, "glyf.ttf"))
    small_font("Fuzz Cubic", cubic=True).save(os.path.join(out, "cff.otf"))
    small_font("Fuzz Slant", "Bold Italic", bold=True, italic=True).save(
        os.path.join(out, "bold_italic.ttf"))
    ttc = TTCollection()
    ttc.fonts = [small_font("Fuzz Pair"), small_font("Fuzz Pair", "Bold", bold=True)]
    ttc.save(os.path.join(out, "pair.ttc"))


def far_corners_font(path):
    """16 units per em with outline corners near +-16000: at 12 points in
    bitmap units each glyph covers some 32,000 x 32,000 pixels."""
    small_font("Fuzz Far", upem=16, scale=25).save(path)


def pfm_seeds(out):
    pfm(os.path.join(out, "named.pfm"), b"Foo Bar")
    pfm(os.path.join(out, "short.pfm"), b"Foo Bar", size=299)
    pfm(os.path.join(out, "long_device.pfm"), b"Foo Bar", device=b"PostScriptX")
    # The face name runs to the end of the bytes read, with no terminator.
    data = bytearray(300)
    data[199:210] = b"PostScript\0"
    data[210:300] = b"N" * 90
    write(os.path.join(out, "unterminated.pfm"), bytes(data))
    # The header a real metrics file starts with: version, size, copyright.
    data = bytearray(320)
    struct.pack_into("<HI", data, 0, 0x100, len(data))
    data[6:66] = b"Copyright (c) fuzz seed".ljust(60, b"\0")
    data[199:210] = b"PostScript\0"
    data[210:222] = b"Seed Roman\0\0"
    write(os.path.join(out, "header.pfm"), bytes(data))


DATA_FONT_SEEDS = {
    "sections.txt": (
        "# two sections, split entries, CR LF endings\r\n"
        "FontName=KANJ\r\nType=2\r\nCharSet=1\r\nAscent=60\r\nDescent=1\r\nReferenceHeight=56\r\n"
        "Char=32:30;33-12\r\n6:44;\r\n12288:60;\r\n"
        "FontName=ISO3098\r\nType=4\r\nAscent=100\r\nLineSpacing=0.6\r\nCharSpacing=0.1\r\n"
        "Char=0-10:5;65:0;65;-3:7;48-57:70;\r\n"),
    "odd.txt": (
        "FontName=GOTH\nAscent=0\nReferenceHeight=0\nLineSpace=1e30\nDescent=-nan\n"
        "Char=1-65535:65535;\nChar=2:3;\nType=9\nCharSet=-1\n"
        "FontName=\nFontName=GOTH\nCharSpacing=123456789012345678901234567890\n"
        "FontName=blockfont\n" + "Char=" + "1:2;" * 60 + "\n"),
}


def names_record(flags, attributes, charset, size, family, first, second, pieces, narrow=False):
    head = struct.pack("<BBiHiii", flags | (0x20 if narrow else 0), attributes, charset, size, family,
                       first, second)
    body = []
    for piece in pieces:
        body.append(piece if isinstance(piece, bytes)
                    else piece.encode("utf-8") if narrow
                    else piece.encode("utf-16-le", "surrogatepass"))
    return head + b"\xff".join(body)


NAMES_SEEDS = {
    "dejavu": names_record(0, 0, 0, 12, 0, 2, 3, ["DejaVu Sans", "Arial", "Ag \u6C38", " "]),
    "chinese": names_record(0x03, 0x07, 25, 10, 2, 1, 1, ["\u6587\u6CC9\u9A7F\u5FAE\u7C73\u9ED1",
                                                          "WenQuanYi Micro Hei", "\u6C38\u3000A", "A"]),
    "marker_narrow": names_record(0x14, 0x01, 0x40000000, 14, 1, -1, 50,
                                  [b"GOTH (font)", b"DejaVu Sans", b"ok \xc3\x28 \xf0\x9f\x98 \xff",
                                   b"\xed\xa0\x80"], narrow=True),
    "surrogates": names_record(0x0C, 0x19, 1, 24, -1, 7, -4,
                               ["\ud800Dej\udc00", "DejaVu Sans Bold", "x\udc00y\ud83d", "\ud800"]),
    "symbol": names_record(0x40, 0x02, 0, 10, 99, 3, 3, ["Dozuri RAV", "TTF SYMBOLS", "ABC", "C"]),
    "add_remove": names_record(0xC3, 0x7F, 3, 65535, 3, 0x7FFFFFFF, -0x80000000,
                               ["My Font (ps)", "My Font", "Hello", "o"]),
    "creo": names_record(0x10, 0x00, 0, 0, 0x7FFFFFFF, 0, 0,
                         ["TTF_DEFAULT_CREO", "", "\u3000\uFF21", ""]),
    "long_name": names_record(0x01, 0x03, 0, 9, 1, 300, 150, ["DejaVu " * 43, "Arial", "W" * 300, "W"]),
}

# Kept system folder lists: the first byte even puts the list's header line
# before the rest. A whole list, one that depends on nothing, a path with
# white space, and broken lines.
SYSTEM_FOLDERS_SEEDS = {
    "whole": b"\x00v FONTCONFIG_FILE=/tmp/fonts.conf\n"
             b"i 1 2049 131 120 1766000000000000000 1766000000000000000 /etc/fonts/fonts.conf\n"
             b"f 2 2049 77 4096 1766000000000000000 1766000000000000000 /usr/share/fonts\nend\n",
    "nothing": b"\x00end\n",
    "spaced_path": b"\x00f 2 1 2 3 4 5  /a folder \nend\n",
    "broken": b"\x01ksfontmgr system font folders 1\nf 9 1 2\nv\ni 1 -1 2 3 4 5 x\nend\nend\n",
}


def main(root):
    corpus = os.path.join(root, "corpus")
    os.makedirs(os.path.join(corpus, "font_file"), exist_ok=True)
    font_seeds(os.path.join(corpus, "font_file"))
    os.makedirs(os.path.join(corpus, "pfm"), exist_ok=True)
    pfm_seeds(os.path.join(corpus, "pfm"))
    for name, text in DATA_FONT_SEEDS.items():
        write(os.path.join(corpus, "data_font", name), text.encode("utf-8"))
    with open(os.path.join(HERE, "..", "..", "tools", "ksfont", "data", "cad-fonts.txt"), "rb") as f:
        write(os.path.join(corpus, "data_font", "cad-fonts.txt"), f.read())
    for name, data in NAMES_SEEDS.items():
        write(os.path.join(corpus, "names", name), data)
    for name, data in SYSTEM_FOLDERS_SEEDS.items():
        write(os.path.join(corpus, "system_folders", name), data)
    os.makedirs(os.path.join(root, "regressions", "font_file"), exist_ok=True)
    far_corners_font(os.path.join(root, "regressions", "font_file", "far_corners_tiny_upem.ttf"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else HERE)
