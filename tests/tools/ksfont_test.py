#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""ksfont run as a user runs it, on generated fixture fonts and Debian fonts.

Environment: KSFONT (the program), KS_FIXTURES (the generated fonts),
KS_SOURCE_DIR (the source tree: the project's version, the language table).
Expected values come from the fonts themselves (read with fontTools) or from
the documented metrics of the fixtures, never from ksfont's own code.
"""
import errno
import glob
import gzip
import json
import os
import re
import shutil
import struct
import subprocess
import tempfile
import time
import unittest
import xml.etree.ElementTree as ET
import zlib

from fontTools.ttLib import TTFont

KSFONT = os.environ.get("KSFONT", "ksfont")
# KSFONT_WINE (scripts/wine-run): KSFONT is ksfont.exe, run under Wine.
# Windows has no fontconfig: a run without --dir gets the system's fonts it
# is meant to see as --dir folders, and the font index a folder of the
# test's own (Wine sets LOCALAPPDATA itself).
WINE = os.environ.get("KSFONT_WINE")
FONT_SET_COMMANDS = ("families", "find", "metrics", "contours", "estimate")
FIXTURES = os.environ.get("KS_FIXTURES", "")
SOURCE = os.environ.get("KS_SOURCE_DIR", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DEJAVU = "/usr/share/fonts/truetype/dejavu"
WQY = "/usr/share/fonts/truetype/wqy"
URW = "/usr/share/fonts/type1/urw-base35"
LIBERATION = "/usr/share/fonts/truetype/liberation2"
MICRO_HEI = "\u6587\u6cc9\u9a7f\u5fae\u7c73\u9ed1"  # 文泉驿微米黑

# The fixture fonts (tests/support/fixtures.h): a 1000-unit em, every glyph
# 600 wide, capitals 700 high as rectangles from x 50 to 550, ascender 800,
# descender -200, underline at -150, 50 thick (FreeType reports the bar's
# centre: -175).
FIXTURE_EM = 1000.0


def command_line(*args):
    return ([WINE] if WINE else []) + [KSFONT, *args]


def not_on_windows(reason):
    return unittest.skipIf(WINE, "not on Windows: " + reason)


def cases_here(cases, args_of=lambda case: case[0]):
    """The cases that, on Windows, name no Unix device."""
    return [case for case in cases if not (WINE and any(str(a).startswith("/dev/") for a in args_of(case)))]


def requires(*folders):
    missing = [f for f in folders if not os.path.isdir(f)]
    return unittest.skipIf(missing, "not installed: " + ", ".join(missing))


def fontconfig_file(folder, roots):
    """A private fontconfig configuration naming `roots`: the system's fonts
    as the library sees them."""
    path = os.path.join(folder, "fonts-%d.conf" % len(os.listdir(folder)))
    with open(path, "w") as f:
        f.write('<?xml version="1.0"?>\n<fontconfig>\n')
        for root in roots:
            f.write("  <dir>%s</dir>\n" % root)
        f.write("  <cachedir>%s</cachedir>\n</fontconfig>\n" % os.path.join(folder, "cache"))
    return path


# The system's fonts of a run without --dir: DejaVu and the fixtures.
DEFAULT_SYSTEM = [DEJAVU] + ([FIXTURES] if FIXTURES else [])


class KsfontCase(unittest.TestCase):
    """Runs ksfont with no per-user fonts folder and a private fontconfig
    configuration, so that results depend on the given folders only: without
    --dir the system's fonts are DEFAULT_SYSTEM, with --dir there are none,
    unless `system` names them ("real": this machine's own)."""

    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="ksfont-test-")
        self.addCleanup(shutil.rmtree, self.home, True)

    def run_ksfont(self, *args, check=True, system=None):
        env = dict(os.environ, HOME=self.home, XDG_DATA_HOME=os.path.join(self.home, "share"))
        if system == "real":
            env.pop("FONTCONFIG_FILE", None)
        else:
            if system is None:
                system = [] if "--dir" in args else DEFAULT_SYSTEM
            env["FONTCONFIG_FILE"] = fontconfig_file(self.home, system)
            if WINE:
                env["KS_FONTMGR_CACHE_DIR"] = os.path.join(self.home, "cache")
                if args and args[0] in FONT_SET_COMMANDS:
                    # Last, as --dir takes every word up to the next option; before a last
                    # option, which may be waiting for a value.
                    at = len(args) - 1 if len(args) > 1 and args[-1].startswith("-") else len(args)
                    args = (*args[:at], *[a for folder in system for a in ("--dir", folder)], *args[at:])
        result = subprocess.run(command_line(*args), capture_output=True, text=True, env=env, timeout=120)
        self.assertGreaterEqual(result.returncode, 0, f"ksfont {args} died: {result.stderr}")
        if check:
            self.assertEqual(result.returncode, 0, f"ksfont {args} failed: {result.stderr}")
        return result

    def json_of(self, *args, system=None):
        return json.loads(self.run_ksfont(*args, "--json", system=system).stdout)

    def folder_with(self, *files):
        """A font folder holding copies of the given files."""
        folder = tempfile.mkdtemp(dir=self.home)
        for path in files:
            shutil.copy(path, folder)
        return folder

    def out(self, name):
        return os.path.join(self.home, name)


def family_name(path):
    """Name ID 1 in US English, as the font's own name table holds it."""
    return TTFont(path)["name"].getName(1, 3, 1, 0x409).toUnicode()


class FamiliesTest(KsfontCase):
    def test_json_lists_families_sorted_with_their_style_files(self):
        sans, sans_bold, serif = (os.path.join(DEJAVU, f) for f in
                                  ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif.ttf"))
        folder = self.folder_with(sans, sans_bold, serif)
        with open(os.path.join(folder, "readme.txt"), "w") as f:
            f.write("not a font\n")
        families = self.json_of("families", "--dir", folder)["families"]

        self.assertEqual([f["name"] for f in families],
                         sorted({family_name(sans), family_name(serif)}, key=str.upper))
        by_name = {f["name"]: f for f in families}
        styles = by_name[family_name(sans)]["styles"]
        self.assertEqual(os.path.basename(styles["regular"]["file"]), "DejaVuSans.ttf")
        self.assertEqual(os.path.basename(styles["bold"]["file"]), "DejaVuSans-Bold.ttf")
        self.assertFalse(styles["bold"]["synthetic"])
        # No italic file: drawn slanted from the regular one.
        self.assertTrue(styles["italic"]["synthetic"])
        self.assertEqual(os.path.basename(styles["italic"]["file"]), "DejaVuSans.ttf")
        self.assertTrue(all(f["typeName"] == "truetype" and f["type"] == 0 for f in families))
        self.assertEqual([f["index"] for f in families], list(range(len(families))))

    @not_on_windows("no fontconfig: the system's fonts are the fonts folder itself")
    def test_default_set_is_the_systems_with_every_subfolder(self):
        # The configured root holds the font folders below links and folders.
        root = os.path.join(self.home, "system")
        os.makedirs(os.path.join(root, "deeper"))
        os.symlink(DEJAVU, os.path.join(root, "deeper", "dejavu"))
        os.symlink(root, os.path.join(root, "deeper", "loop"))
        if FIXTURES:
            os.symlink(FIXTURES, os.path.join(root, "fixtures"))
        names = {f["name"] for f in self.json_of("families", system=[root])["families"]}
        self.assertIn("DejaVu Sans", names)
        if FIXTURES:
            self.assertIn("KsTest Sans", names)

    @not_on_windows("no fontconfig: the system's fonts are the fonts folder itself")
    def test_dir_folders_come_before_the_system_unless_left_out(self):
        folder = self.folder_with(os.path.join(DEJAVU, "DejaVuSerif.ttf"))
        with_system = self.json_of("families", "--dir", folder, system=[DEJAVU])
        serif = [f for f in with_system["families"] if f["name"] == "DejaVu Serif"][0]
        self.assertEqual(os.path.dirname(serif["styles"]["regular"]["file"]), folder)
        self.assertIn("DejaVu Sans", [f["name"] for f in with_system["families"]])
        alone = self.json_of("families", "--dir", folder, "--no-system", system=[DEJAVU])
        self.assertEqual([f["name"] for f in alone["families"]], ["DejaVu Serif"])
        result = self.run_ksfont("families", "--no-system", check=False)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("the system's fonts are left out (--no-system or KS_FONTMGR_NO_SYSTEM_FONTS)", result.stderr)

    @not_on_windows("no fontconfig: the fonts folder is CSIDL_FONTS")
    def test_real_system_set_matches_fontconfig(self):
        listed = subprocess.run(["fc-list", "--format", "%{family[0]}\n", ":scalable=true:fontformat=TrueType"],
                                capture_output=True, text=True).stdout.split("\n")
        names = {f["englishName"] for f in self.json_of("families", system="real")["families"]}
        for family in {"DejaVu Sans", "Liberation Sans", "Arimo"} & set(listed):
            self.assertIn(family, names)

    def test_table_has_a_row_per_family(self):
        folder = self.folder_with(os.path.join(DEJAVU, "DejaVuSans.ttf"), os.path.join(DEJAVU, "DejaVuSerif.ttf"))
        lines = self.run_ksfont("families", "--dir", folder).stdout.splitlines()
        self.assertRegex(lines[0], r"^#\s+family\s+english name\s+type\s+regular\s+italic\s+bold\s+bold italic$")
        self.assertRegex(lines[2], r"^0\s+DejaVu Sans\s+DejaVu Sans\s+truetype\s+DejaVuSans\.ttf\s+\(synthetic\)")
        self.assertRegex(lines[3], r"^1\s+DejaVu Serif\s")
        self.assertEqual(len(lines), 4)

    @requires(WQY)
    @not_on_windows("the library takes the system's language: --lang only confirms it")
    def test_language_picks_the_localized_family_name(self):
        families = self.json_of("families", "--dir", WQY, "--lang", "2052")["families"]
        self.assertIn({"name": MICRO_HEI, "english": "WenQuanYi Micro Hei"},
                      [{"name": f["name"], "english": f["englishName"]} for f in families])
        english = self.json_of("families", "--dir", WQY, "--lang", "1033")["families"]
        self.assertIn("WenQuanYi Micro Hei", [f["name"] for f in english])

    @requires(URW)
    def test_type1_families_carry_the_ps_marker(self):
        families = self.json_of("families", "--dir", URW)["families"]
        nimbus = [f for f in families if f["name"] == "Nimbus Sans (ps)"]
        self.assertEqual(len(nimbus), 1)
        self.assertEqual(nimbus[0]["typeName"], "postscript")
        self.assertEqual(nimbus[0]["englishName"], "Nimbus Sans")


class FindTest(KsfontCase):
    def find(self, *args):
        return self.json_of("find", *args)

    def test_lookup_rules_and_fallbacks(self):
        folder = self.folder_with(os.path.join(DEJAVU, "DejaVuSans.ttf"), os.path.join(DEJAVU, "DejaVuSerif.ttf"))
        cases = [
            # request, extra options, family found, rule, exists
            ("DejaVu Serif", [], "DejaVu Serif", "family name", True),
            ("dejavu serif", [], "DejaVu Serif", "family name", True),
            ("DejaVu Serif (ps)", [], "DejaVu Serif", "family name of another type", True),
            ("DejaVu Serif(creofnx)", [], "DejaVu Serif", "family name of another type", True),
            ("Nowhere Sans", ["--default-font", "DejaVu Serif"], "DejaVu Serif", "default font", False),
            ("Nowhere Sans", ["--default-font", "Nowhere Else"], "DejaVu Sans", "system default sans", False),
            ("Nowhere Sans", [], "DejaVu Sans", "system default sans", False),
            # No Liberation Sans here: not even a substitute.
            ("Arial", [], "DejaVu Sans", "system default sans", False),
        ]
        for request, extra, family, rule, exists in cases:
            with self.subTest(request=request, extra=extra):
                found = self.find(request, "--dir", folder, *extra)
                self.assertEqual((found["family"], found["match"], found["exists"]), (family, rule, exists))
                self.assertTrue(found["valid"])

    @requires(URW, WQY)
    def test_markers_and_localized_names_of_real_fonts(self):
        cases = [
            ("Nimbus Sans (ps)", "Nimbus Sans (ps)", "family name", "postscript"),
            ("Nimbus Sans", "Nimbus Sans (ps)", "family name of another type", "postscript"),
            (MICRO_HEI, "WenQuanYi Micro Hei", "localized name", "truetype"),
        ]
        for request, family, rule, type_name in cases:
            with self.subTest(request=request):
                found = self.find(request, "--dir", URW, "--dir", WQY, "--lang", "1033")
                self.assertEqual((found["family"], found["match"], found["familyType"]), (family, rule, type_name))

    def test_metric_compatible_substitute_and_strict_lookup(self):
        folder = self.folder_with(os.path.join(DEJAVU, "DejaVuSans.ttf"),
                                  os.path.join(LIBERATION, "LiberationSans-Regular.ttf"))
        found = self.find("Arial (ps)", "--dir", folder, "--default-font", "DejaVu Sans")
        self.assertEqual((found["family"], found["match"], found["standIn"], found["searchedName"],
                          found["requestedType"], found["exists"]),
                         ("Liberation Sans", "metric-compatible substitute", "Liberation Sans", "Arial",
                          "postscript", False))
        self.assertEqual(os.path.basename(found["file"]), "LiberationSans-Regular.ttf")
        for request in ("Arial", "Nowhere Sans"):
            with self.subTest(request=request):
                result = self.run_ksfont("find", request, "--dir", folder, "--strict", "--json", check=False)
                self.assertEqual(result.returncode, 1)
                record = json.loads(result.stdout)
                self.assertEqual((record["found"], record["match"], record["familyIndex"]),
                                 (False, "not found", -1))
                self.assertIn("strict", result.stderr)
        self.assertEqual(self.find("DejaVu Sans", "--dir", folder, "--strict")["match"], "family name")

    def test_style_size_and_decorations_make_the_key(self):
        folder = self.folder_with(*(os.path.join(DEJAVU, f) for f in ("DejaVuSans.ttf", "DejaVuSans-BoldOblique.ttf")))
        found = self.find("DejaVu Sans", "--dir", folder, "--size", "14", "--bold", "--italic", "--underline",
                          "--strike", "--overline")
        self.assertEqual((found["bold"], found["italic"], found["synthetic"]), (True, True, False))
        self.assertEqual((found["underline"], found["strikeOut"], found["overline"]), (True, True, True))
        self.assertEqual(found["attributes"], 0x3F)
        self.assertEqual(found["pointSize"], 14)
        self.assertEqual(os.path.basename(found["file"]), "DejaVuSans-BoldOblique.ttf")

        bold_only = self.find("DejaVu Sans", "--dir", folder, "--bold")
        self.assertEqual((bold_only["bold"], bold_only["italic"], bold_only["synthetic"]), (True, False, True))
        self.assertEqual(os.path.basename(bold_only["file"]), "DejaVuSans.ttf")
        self.assertEqual(self.find("DejaVu Sans", "--dir", folder, "--size", "0")["pointSize"], 10)

    def test_naming_of_cad_names(self):
        cases = [
            # request, type from name, name without marker, name with suffix, rich text name
            ("DejaVu Sans", "truetype", "DejaVu Sans", "DejaVu Sans (ps)", "DejaVu Sans (TrueType)"),
            ("GOTH", "truetype", "GOTH", "GOTH (font)", "GOTH (TrueType)"),
            ("GOTH (font)", "catia", "GOTH", "GOTH (font) (ps)", "GOTH"),
            ("Foo (fnx)", "ug", "Foo", "Foo (fnx)", "Foo (fnx)"),
            ("Bar(creofnx)", "creo", "Bar", "Bar(creofnx)", "Bar"),
        ]
        for request, type_name, base, suffixed, rich in cases:
            with self.subTest(request=request):
                found = self.find(request, "--dir", DEJAVU)
                self.assertEqual((found["typeFromName"], found["nameWithoutMarker"], found["nameWithSuffix"],
                                  found["richTextName"]), (type_name, base, suffixed, rich))

    def test_text_output_is_labelled(self):
        out = self.run_ksfont("find", "DejaVu Sans", "--dir", DEJAVU).stdout
        self.assertRegex(out, r"(?m)^found by:\s+family name$")
        self.assertRegex(out, r"(?m)^family index:\s+\d+$")


class StandInTest(KsfontCase):
    """metrics, render and contours draw what the library resolves a name to,
    naming a stand-in on standard error."""

    SANS, MONO = os.path.join(DEJAVU, "DejaVuSans.ttf"), os.path.join(DEJAVU, "DejaVuSansMono.ttf")
    SANS_BOLD = os.path.join(DEJAVU, "DejaVuSans-Bold.ttf")
    LIBERATION_SANS = os.path.join(LIBERATION, "LiberationSans-Regular.ttf")
    TEXT = "x0"

    def advance(self, path):
        """The advance of TEXT in the 10-unit em of the vector font, from the
        font's own metrics."""
        font = TTFont(path)
        cmap, hmtx = font.getBestCmap(), font["hmtx"]
        return sum(hmtx[cmap[ord(c)]][0] for c in self.TEXT) * 10.0 / font["head"].unitsPerEm

    @requires(LIBERATION)
    def test_metrics_measure_the_stand_in_and_name_it(self):
        folder = self.folder_with(self.SANS, self.SANS_BOLD, self.MONO, os.path.join(DEJAVU, "DejaVuSerif.ttf"),
                                  self.LIBERATION_SANS)
        sans, mono, liberation = (family_name(p) for p in (self.SANS, self.MONO, self.LIBERATION_SANS))
        stroke = "is a stroke font with no outline file here; drawn with"
        cases = [
            # request, file drawn, the line on stderr after "ksfont: " (empty: none)
            ("romans.shx", self.SANS, f'"romans.shx" {stroke} {sans} (stand-in for a stroke font)'),
            ("monotxt", self.MONO, f'"monotxt" {stroke} {mono} (stand-in for a stroke font)'),
            ("Arial", self.LIBERATION_SANS,
             f'"Arial" is not in the font set; drawn with {liberation} (metric-compatible substitute)'),
            ("Nowhere Sans", self.SANS, f'"Nowhere Sans" is not in the font set; drawn with {sans} '
             "(system default sans)"),
            (sans, self.SANS, ""),
            # A ':' or a backslash would be read as a pattern's.
            ("Fonts/DEJAVUSANSMONO.TTF", self.MONO, ""),
            # The font's own PostScript name, with its style.
            (TTFont(self.SANS_BOLD)["name"].getName(6, 3, 1, 0x409).toUnicode(), self.SANS_BOLD, ""),
        ]
        for request, path, line in cases:
            with self.subTest(request=request):
                result = self.run_ksfont("metrics", request, "--text", self.TEXT, "--dir", folder, "--json")
                self.assertEqual(result.stderr, "ksfont: " + line + "\n" if line else "")
                # Each advance is rounded to 1/64 of a unit.
                self.assertAlmostEqual(json.loads(result.stdout)["vectorAdvance"], self.advance(path),
                                       delta=len(self.TEXT) / 64.0)

    def test_render_and_contours_draw_the_stand_in_unless_strict(self):
        folder = self.folder_with(self.SANS)
        line = f'ksfont: "romans.shx" is a stroke font with no outline file here; drawn with {family_name(self.SANS)}'
        commands = [
            ["render", "romans.shx", "--text", self.TEXT, "-o", self.out("x.png")],
            ["contours", "romans.shx", "--text", self.TEXT, "-o", self.out("x.svg")],
        ]
        for command in cases_here(commands, lambda args: args):
            with self.subTest(command=command[0]):
                drawn = self.run_ksfont(*command, "--dir", folder)
                self.assertEqual(drawn.stderr.splitlines(), [line + " (stand-in for a stroke font)"])
                self.assertGreater(os.path.getsize(command[-1]), 0)
                os.remove(command[-1])
                refused = self.run_ksfont(*command, "--dir", folder, "--strict", check=False)
                self.assertEqual(refused.returncode, 1)
                self.assertIn('no family "romans.shx"', refused.stderr)
                self.assertFalse(os.path.exists(command[-1]))


class MetricsTest(KsfontCase):
    def test_fixture_metrics_in_vector_and_bitmap_units(self):
        m = self.json_of("metrics", "KsTest Sans", "--dir", FIXTURES, "--text", "HI", "--size", "20")
        # The 10-point vector font has a 10-unit em; "X" tops at 700 / 1000.
        self.assertAlmostEqual(m["scale"], 1 / 7.0, places=5)
        self.assertTrue(m["scaleFromCapHeight"])
        self.assertAlmostEqual(m["vectorAscent"], 8.0, places=4)
        self.assertAlmostEqual(m["vectorDescent"], -2.0, places=4)
        self.assertAlmostEqual(m["vectorAdvance"], 12.0, places=4)
        self.assertAlmostEqual(m["length"], 12.0 / 7.0, places=4)
        self.assertEqual((m["vectorBoxWidth"], m["vectorBoxHeight"]), (m["vectorAdvance"], m["vectorAscent"]))
        # 20 points at 72 dpi: a 20-pixel em.
        self.assertAlmostEqual(m["bitmapAscent"], 16.0, places=4)
        self.assertAlmostEqual(m["bitmapAdvance"], 24.0, places=4)
        self.assertFalse(m["missingGlyphs"])
        self.assertEqual(m["fullName"], "KsTest Sans Regular")

    def test_keep_length_measures_a_stroke_font_stand_in_as_long_as_the_estimate(self):
        # GOTH: a CATIA font from the built-in tables, 40 / 42 of its height per character.
        text = "SECTION A-A"
        plain = self.json_of("metrics", "GOTH", "--dir", FIXTURES, "--text", text)
        kept = self.json_of("metrics", "GOTH", "--dir", FIXTURES, "--text", text, "--keep-length")
        self.assertNotIn("lengthFactor", plain)
        self.assertEqual(kept["lengthFactorReason"], "applied")
        self.assertAlmostEqual(kept["estimatedLength"], len(text) * 40 / 42.0, places=4)
        self.assertAlmostEqual(kept["length"], kept["estimatedLength"], places=4)
        self.assertAlmostEqual(kept["length"], plain["length"] * kept["lengthFactor"], places=4)
        self.assertAlmostEqual(kept["vectorAdvance"], plain["vectorAdvance"] * kept["lengthFactor"], places=4)
        self.assertAlmostEqual(kept["vectorAscent"], plain["vectorAscent"], places=4)

    def test_resolution_scales_the_bitmap_font_only(self):
        m = self.json_of("metrics", "KsTest Sans", "--dir", FIXTURES, "--text", "HI", "--size", "12",
                         "--resolution", "96")
        self.assertAlmostEqual(m["bitmapAscent"], 16 * 0.8, places=4)  # 12 pt at 96 dpi: 16 pixels
        self.assertAlmostEqual(m["vectorAscent"], 8.0, places=4)

    def test_missing_glyphs_are_reported(self):
        m = self.json_of("metrics", "KsTest Sans", "--dir", FIXTURES, "--text", "H\u00e9")
        self.assertTrue(m["missingGlyphs"])
        self.assertEqual(m["length"], 0)


def read_png(path):
    """(width, height, rows of (r, g, b, a)), top row first; 8-bit RGB(A) only."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    assert depth == 8 and color in (2, 6), "unexpected PNG format"
    channels = 4 if color == 6 else 3
    raw, stride, rows, prev = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def ink_box(rows, threshold=128):
    """(left, top, right, bottom) of the dark pixels, exclusive right/bottom; None when blank."""
    inked = [(x, y) for y, row in enumerate(rows) for x, p in enumerate(row) if min(p) < threshold]
    if not inked:
        return None
    xs, ys = [x for x, _ in inked], [y for _, y in inked]
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


class RenderTest(KsfontCase):
    MARGIN = 8
    # 75 points at 96 dpi: a 100-pixel em, so one fixture unit is 0.1 pixel.
    SIZE, RESOLUTION, EM = "75", "96", 100

    def render(self, text, *options):
        path = self.out("text.png")
        self.run_ksfont("render", "KsTest Sans", "--dir", FIXTURES, "--text", text, "-o", path, "--size", self.SIZE,
                        "--resolution", self.RESOLUTION, *options)
        return read_png(path)

    def expected_layout(self, text):
        """Picture size, origin x and baseline row: the run's advance and the
        face's ascender and descender, one pixel of slack, the margin."""
        scale = self.EM / FIXTURE_EM
        advance, ascent, descent = 600 * len(text) * scale, 800 * scale, 200 * scale
        width = int(advance) + 2 + 2 * self.MARGIN
        height = int(ascent + descent) + 2 + 2 * self.MARGIN
        return width, height, self.MARGIN + 1, self.MARGIN + 1 + int(ascent)

    def test_ink_of_capitals_where_the_metrics_put_it(self):
        text = "HI"
        for mode in ("vector", "bitmap"):
            with self.subTest(mode=mode):
                width, height, rows = self.render(text, "--mode", mode)
                expected_width, expected_height, x0, baseline = self.expected_layout(text)
                self.assertEqual((width, height), (expected_width, expected_height))
                # Each capital is a box from x 50 to 550 and y 0 to 700 of its 600-unit cell.
                left, top, right, bottom = ink_box(rows)
                unit = self.EM / FIXTURE_EM
                for got, want in ((left, x0 + 50 * unit), (right, x0 + 1150 * unit),
                                  (top, baseline - 700 * unit), (bottom, baseline)):
                    self.assertAlmostEqual(got, want, delta=1.5)
                # The gap between the two capitals is blank.
                gap_x = int(x0 + 600 * unit)
                self.assertTrue(all(min(rows[y][gap_x]) > 128 for y in range(height)))

    def test_vector_edges_are_blended_half_a_pixel_beyond_the_outline(self):
        # "I" is a box 500 units wide and 700 high: 50 x 70 pixels here. The
        # library edges the filled outline with a smoothed one-pixel line
        # centred on it; blended, that adds half a pixel of 50 % grey on each
        # side. Bitmap text stays black and white and covers the box exactly.
        unit = self.EM / FIXTURE_EM
        for mode, extra in (("vector", 1.0), ("bitmap", 0.0)):
            with self.subTest(mode=mode):
                width, height, rows = self.render("I", "--mode", mode)
                coverage = lambda pixels: sum((255 - p[0]) / 255 for p in pixels)
                _, _, x0, baseline = self.expected_layout("I")
                for y in (baseline - 10, baseline - 35, baseline - 60):
                    self.assertAlmostEqual(coverage(rows[y]), 500 * unit + extra, delta=0.05)
                column = [rows[y][int(x0 + 300 * unit)] for y in range(height)]
                self.assertAlmostEqual(coverage(column), 700 * unit + extra, delta=0.05)
                greys = {p[0] for row in rows for p in row} - {0, 255}
                if mode == "vector":
                    self.assertTrue(greys and all(abs(g - 127.5) < 2 for g in greys), greys)
                else:
                    self.assertEqual(greys, set())

    def test_nothing_is_drawn_in_the_margin(self):
        width, height, rows = self.render("HI", "--mode", "both", "--underline", "--overline", "--strike")
        m = self.MARGIN
        for y, row in enumerate(rows):
            for x, pixel in enumerate(row):
                if x < m or y < m or x >= width - m or y >= height - m:
                    self.assertEqual(pixel, (255, 255, 255), f"ink at {x},{y} in the margin")

    def test_both_modes_stack_two_runs(self):
        width, height, rows = self.render("HI", "--mode", "both")
        single_width, single_height, _, _ = self.expected_layout("HI")
        self.assertEqual((width, height), (single_width, 2 * single_height - self.MARGIN))

    def test_vector_underline_spans_the_run_below_the_baseline(self):
        text = "HI"
        _, _, rows = self.render(text, "--mode", "vector", "--underline")
        _, _, x0, baseline = self.expected_layout(text)
        unit = self.EM / FIXTURE_EM
        # The bar runs from -225 up to -175 units, under the whole advance.
        bar_row = rows[int(baseline + 200 * unit)]
        for x in range(int(x0 + 2), int(x0 + 1200 * unit - 2)):
            self.assertLess(min(bar_row[x]), 128, f"underline missing at x {x}")
        self.assertGreater(min(rows[int(baseline + 100 * unit)][int(x0 + 600 * unit)]), 128)


class SheetTest(KsfontCase):
    def test_sheet_skips_samples_whose_fonts_are_absent(self):
        path = self.out("sheet.png")
        full = self.run_ksfont("sheet", "-o", path, "--dir", DEJAVU, "--dir", FIXTURES)
        width, height, rows = read_png(path)
        partial = self.run_ksfont("sheet", "-o", path, "--dir", DEJAVU)
        _, partial_height, _ = read_png(path)
        # Without the fixtures the generated family's row goes, and ksfont says so.
        self.assertNotIn("KsTest Sans", full.stderr)
        self.assertIn('skipping "KsTest Sans" (not in the font set)', partial.stderr)
        self.assertLess(partial_height, height)
        self.assertIsNotNone(ink_box(rows))


def svg_paths(path):
    root = ET.parse(path).getroot()
    return [p.get("d") for p in root.iter("{http://www.w3.org/2000/svg}path")], root


class ContoursTest(KsfontCase):
    def contours(self, font_dir, family, *options):
        path = self.out("contours.svg")
        self.run_ksfont("contours", family, "--dir", font_dir, "-o", path, *options)
        return svg_paths(path)

    def test_character_paths_match_the_glyph_contours(self):
        font = TTFont(os.path.join(DEJAVU, "DejaVuSans.ttf"))
        glyphs, cmap = font["glyf"], font.getBestCmap()
        for ch in "OB8x":
            with self.subTest(ch=ch):
                paths, root = self.contours(DEJAVU, "DejaVu Sans", "--char", ch)
                self.assertEqual(len(paths), 1)
                self.assertEqual(paths[0].count("M"), glyphs[cmap[ord(ch)]].numberOfContours)
                self.assertEqual(root.find("{http://www.w3.org/2000/svg}path").get("fill-rule"), "nonzero")

    def test_text_gives_a_path_per_glyph_and_decoration(self):
        cases = [("OB", [], 2), ("O B", [], 2), ("OB", ["--underline"], 3),
                 ("OB", ["--underline", "--strike", "--overline"], 5)]
        for text, options, count in cases:
            with self.subTest(text=text, options=options):
                paths, _ = self.contours(DEJAVU, "DejaVu Sans", "--text", text, *options)
                self.assertEqual(len(paths), count)

    def test_view_box_holds_every_point(self):
        paths, root = self.contours(FIXTURES, "KsTest Sans", "--text", "Og", "--underline")
        x, y, w, h = (float(v) for v in root.get("viewBox").split())
        numbers = [float(v) for d in paths for v in re.findall(r"-?\d+(?:\.\d+)?", d)]
        xs, ys = numbers[0::2], numbers[1::2]
        self.assertTrue(x < min(xs) and max(xs) < x + w and y < min(ys) and max(ys) < y + h)
        # The underline spans the 12-unit advance 2.25 down; "O" reaches 7 up (y runs down in SVG).
        self.assertAlmostEqual(min(xs), 0, places=3)
        self.assertAlmostEqual(max(xs), 12, places=3)
        self.assertAlmostEqual(min(ys), -7.0, places=3)
        self.assertAlmostEqual(max(ys), 2.25, places=3)


class EstimateTest(KsfontCase):
    def estimate(self, *args):
        return self.json_of("estimate", *args)

    def test_built_in_cad_fonts(self):
        cases = [
            # name, type, text, length, ascent, descent, line spacing, character spacing, character set
            ("GOTH", "catia", "HELLO", 5 * 40 / 42, 50 / 42, 14 / 42, 0, 0, 0),
            ("GOTH (font)", "2", "HELLO", 5 * 40 / 42, 50 / 42, 14 / 42, 0, 0, 0),
            ("blockfont", "ug", "HELLO", 5 * 95 / 96 + 0.1 * 4, 1, 31 / 96, 0.5, 0.1, 0),
            ("KANJ", "catia", "AB", 2 * 44 / 60, 1, 1 / 60, 0, 0, 1),
        ]
        empty = self.out("empty.txt")
        open(empty, "w").close()
        for name, font_type, text, length, ascent, descent, line, spacing, char_set in cases:
            with self.subTest(name=name):
                e = self.estimate(name, "--type", font_type, "--text", text, "--data-font-file", empty)
                self.assertAlmostEqual(e["length"], length, places=5)
                self.assertAlmostEqual(e["ascent"], ascent, places=5)
                self.assertAlmostEqual(e["descent"], descent, places=5)
                self.assertAlmostEqual(e["lineSpacing"], line, places=5)
                self.assertAlmostEqual(e["charSpacing"], spacing, places=5)
                self.assertEqual((e["charSet"], e["nominalWidth"], e["done"]), (char_set, True, True))

    def test_sample_data_font_file_is_the_default(self):
        # ISO3098 is described by the sample only: capitals 80, lower case 65, spacing 0.1 of the
        # 100-unit ascent.
        e = self.estimate("ISO3098", "--type", "ug", "--text", "Ab")
        self.assertAlmostEqual(e["length"], (80 + 65 + 0.1 * 100) / 100, places=5)
        self.assertAlmostEqual(e["lineSpacing"], 0.6, places=5)

    def test_given_data_font_file_replaces_the_sample(self):
        data = self.out("fonts.txt")
        with open(data, "w") as f:
            f.write("FontName=MYFONT\nType=4\nAscent=50\nReferenceHeight=50\nChar=65:25;\n")
        e = self.estimate("MYFONT", "--type", "ug", "--text", "AAAA", "--data-font-file", data)
        self.assertAlmostEqual(e["length"], 4 * 25 / 50, places=5)
        self.assertEqual(self.estimate("ISO3098", "--type", "ug", "--text", "AB", "--data-font-file",
                                       data)["length"], 0)

    def test_installed_family_is_measured_with_the_real_font(self):
        e = self.estimate("KsTest Sans", "--dir", FIXTURES, "--text", "HI")
        self.assertAlmostEqual(e["length"], 12 / 7, places=4)
        self.assertAlmostEqual(e["ascent"], 8 / 7, places=4)
        self.assertAlmostEqual(e["lineSpacing"], 2 / 8, places=4)
        self.assertFalse(e["nominalWidth"])

    def test_text_output_labels_every_value(self):
        out = self.run_ksfont("estimate", "GOTH", "--type", "catia", "--text", "HELLO").stdout
        labels = [line.split(":")[0] for line in out.splitlines()]
        self.assertEqual(labels, ["font", "type", "text", "length (font heights)", "ascent", "descent", "line spacing",
                                  "character spacing", "reference height / ascent",
                                  "from CAD metrics with a nominal width", "character set (PRC)", "done"])


class ErrorsTest(KsfontCase):
    def test_bad_invocations_fail_with_one_clear_line(self):
        empty = tempfile.mkdtemp(dir=self.home)
        junk = self.folder_with(os.devnull)
        cases = [
            ([], "subcommand", 2),
            (["frobnicate"], "frobnicate", 2),
            (["families", "--dir", "/no/such/folder"], "font folder not found: /no/such/folder", 1),
            (["families", "--dir", empty], "no usable font in " + empty, 1),
            (["families", "--dir", junk], "no usable font in " + junk, 1),
            (["families", "--dir", os.devnull], "not a folder: " + os.devnull, 1),
            (["families", "--lang", "99999"], "unknown language id 99999", 2),
            (["find"], "NAME", 2),
            (["find", "DejaVu Sans", "--size", "-3"], "--size", 2),
            (["metrics", "DejaVu Sans"], "--text", 2),
            (["metrics", "No Such Font", "--text", "x", "--dir", DEJAVU, "--strict"], 'no family "No Such Font"', 1),
            (["render", "No Such Font", "--text", "x", "-o", "x.png", "--dir", DEJAVU, "--strict"],
             'no family "No Such Font"', 1),
            (["contours", "No Such Font", "--text", "x", "-o", "x.svg", "--dir", DEJAVU, "--strict"],
             'no family "No Such Font"', 1),
            (["render", "DejaVu Sans", "--text", "x", "-o", "x.png", "--mode", "sideways"], "sideways", 2),
            (["render", "DejaVu Sans", "--text", "x", "-o", "/no/such/folder/x.png", "--dir", DEJAVU],
             "/no/such/folder/x.png", 1),
            (["render", "DejaVu Sans", "--text", "Wide", "-o", "x.png", "--size", "60000", "--dir", DEJAVU],
             "too large", 1),
            (["contours", "DejaVu Sans", "--char", "AB", "-o", "x.svg"], "exactly one character", 2),
            (["contours", "DejaVu Sans", "-o", "x.svg"], "--text or --char", 2),
            (["contours", "DejaVu Sans", "--char", "A", "-o", "/no/such/folder/x.svg"], "cannot write", 1),
            (["estimate", "GOTH", "--type", "bogus", "--text", "x"], 'unknown font type "bogus"', 2),
            (["estimate", "GOTH", "--text", "x", "--data-font-file", "/no/such/file"],
             "cannot read data font file: /no/such/file", 1),
            # A device never ends: reading it would never return.
            (["estimate", "GOTH", "--text", "x", "--data-font-file", "/dev/zero"],
             "not a regular file: /dev/zero", 1),
        ]
        for args, phrase, status in cases_here(cases):
            with self.subTest(args=args):
                result = self.run_ksfont(*args, check=False)
                # 2: the command line is wrong; 1: it could not be carried out.
                self.assertEqual(result.returncode, status, result.stderr)
                lines = result.stderr.strip().splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertIn(phrase, lines[0])
                self.assertTrue(lines[0].startswith("ksfont: "), lines[0])

    @not_on_windows("a Windows command line is UTF-16: it cannot carry bytes that are not UTF-8")
    def test_text_that_is_not_utf8_is_shown_with_replacement_characters(self):
        result = self.run_ksfont("estimate", "GOTH", "--type", "catia", "--text", b"\xff\xfeAB", "--json")
        e = json.loads(result.stdout)
        self.assertEqual(e["text"], "\ufffd\ufffdAB")
        self.assertAlmostEqual(e["length"], 4 * 40 / 42, places=5)

    def test_every_subcommand_has_help(self):
        for command in ("families", "find", "metrics", "render", "contours", "estimate", "sheet"):
            with self.subTest(command=command):
                result = self.run_ksfont(command, "--help")
                self.assertIn(command, result.stdout)
                self.assertIn("--dir", result.stdout)


class TraceTest(KsfontCase):
    """KS_FONTMGR_TRACE as a user sets it, read when the library loads."""

    def families_traced(self, folder, setting):
        old = os.environ.get("KS_FONTMGR_TRACE")
        os.environ["KS_FONTMGR_TRACE"] = setting
        try:
            return self.run_ksfont("families", "--no-system", "--dir", folder).stderr
        finally:
            if old is None:
                del os.environ["KS_FONTMGR_TRACE"]
            else:
                os.environ["KS_FONTMGR_TRACE"] = old

    def test_names_each_refused_file_only_when_asked(self):
        folder = self.folder_with(os.path.join(DEJAVU, "DejaVuSans.ttf"), "/usr/share/wine/fonts/sserife.fon")
        with open(os.path.join(folder, "notes.ttf"), "w") as f:
            f.write("not a font\n")
        refused = sorted([
            "ksfontmgr[registry]: %s/notes.ttf: face 0 does not open: FT_Err_Unknown_File_Format "
            "(not TrueType, CFF or Type 1)" % folder,
            "ksfontmgr[registry]: %s/sserife.fon: face 0 does not open: FT_Err_Unknown_File_Format "
            "(not TrueType, CFF or Type 1)" % folder,
        ])
        for setting, expected in [("1", refused), ("registry:1", refused), ("index:1,glyph:3", []),
                                  ("0", []), ("", []), ("registry:x", [])]:
            with self.subTest(setting=setting):
                lines = self.families_traced(folder, setting).splitlines()
                self.assertEqual(sorted(l for l in lines if l.startswith("ksfontmgr[registry]")), expected)
                if not expected:
                    self.assertEqual([l for l in lines if l.startswith("ksfontmgr[")], [])
        # The folder's index line says how it was listed, and the index was written.
        index = [l for l in self.families_traced(folder, "index:2").splitlines() if l.startswith("ksfontmgr[")]
        # Listed again, or from the index when the files were settled by then.
        self.assertTrue(any(re.fullmatch(r"ksfontmgr\[index\]: %s: (listed|listing from the index), 3 files.*"
                                         % re.escape(folder), l)
                            for l in index), index)
        self.assertTrue(all(l.startswith("ksfontmgr[index]: ") for l in index), index)

    @unittest.skipUnless(FIXTURES, "needs the generated fixture fonts")
    def test_second_process_reads_no_font_of_an_unchanged_folder(self):
        names = ["ks_cubic.otf", "ks_pair.ttc", "ks_sans.ttf"]
        folder = self.folder_with(*(os.path.join(FIXTURES, name) for name in names))
        # The index trusts only what changed more than 2 s before it was read (the change
        # time cannot be set back).
        time.sleep(2.1)
        os.environ["KS_FONTMGR_CACHE_DIR"] = os.path.join(self.home, "index")
        self.addCleanup(os.environ.pop, "KS_FONTMGR_CACHE_DIR")

        first = self.families_traced(folder, "index:3").splitlines()
        self.assertIn("ksfontmgr[index]: %s: index rewritten, 3 files" % folder, first)
        second = [l for l in self.families_traced(folder, "index:3").splitlines() if l.startswith("ksfontmgr[")]
        self.assertIn("ksfontmgr[index]: %s: listing from the index, 3 files" % folder, second)
        self.assertEqual(sorted(l for l in second if l.endswith(": from the index")),
                         ["ksfontmgr[index]: %s/%s: from the index" % (folder, name) for name in names])
        self.assertEqual([l for l in second if ": read" in l or "rewritten" in l], [], "no font read again")


class ScanTest(KsfontCase):
    def scan(self, *args):
        return self.json_of("scan", *args)

    def test_every_candidate_with_what_registration_made_of_it(self):
        folder = self.folder_with(os.path.join(DEJAVU, "DejaVuSans-Bold.ttf"),
                                  "/usr/share/wine/fonts/sserife.fon",
                                  "/usr/share/fonts/X11/misc/10x20-ISO8859-1.pcf.gz")
        # TrueType fonts whose glyphs are bitmap strikes only, as their tables say.
        bitmap_only = ["ks_bitmap_only.ttf", "ks_bitmap_emptyglyf.ttf"] if FIXTURES else []
        for name in bitmap_only:
            font = TTFont(os.path.join(FIXTURES, name))
            glyf = font["glyf"] if "glyf" in font else {}
            self.assertTrue("EBLC" in font and "CFF " not in font)
            self.assertFalse([g for g in glyf.keys() if glyf[g].numberOfContours])
            shutil.copy(os.path.join(FIXTURES, name), folder)
        if FIXTURES:
            shutil.copy(os.path.join(FIXTURES, "ks_pair.ttc"), folder)
        with open(os.path.join(folder, "readme.txt"), "w") as f:
            f.write("not a font\n")
        shutil.copy(os.path.join(DEJAVU, "DejaVuSans.ttf"), os.path.join(folder, "hidden.dll"))
        if not WINE:  # Windows has no FIFOs, and lists no dangling link
            os.symlink(os.path.join(folder, "gone.ttf"), os.path.join(folder, "dangling.ttf"))
            os.mkfifo(os.path.join(folder, "pipe.ttf"))
        os.mkdir(os.path.join(folder, "sub"))  # not a candidate, not descended into
        shutil.copy(os.path.join(DEJAVU, "DejaVuSerif.ttf"), os.path.join(folder, "sub"))

        report = self.scan(folder)
        faces = {(os.path.basename(f["file"]), f["face"]): f for f in report["faces"]}
        bold = faces[("DejaVuSans-Bold.ttf", 0)]
        self.assertEqual((bold["result"], bold["family"], bold["style"], bold["type"], bold["format"]),
                         ("taken", "DejaVu Sans", "bold", "truetype", "TrueType"))
        expected = {
            ("10x20-ISO8859-1.pcf.gz", 0): ("no outlines", "PCF"),
            ("readme.txt", 0): ("not a font", ""),
            ("hidden.dll", 0): ("not a candidate", ""),
        }
        if not WINE:
            expected[("dangling.ttf", 0)] = ("unreadable", "")
            expected[("pipe.ttf", 0)] = ("a device", "")
        for face in range(3):
            expected[("sserife.fon", face)] = ("no outlines", "Windows FNT")
        for name in bitmap_only:
            expected[(name, 0)] = ("no outlines", "TrueType")
        for key, (result, format_name) in expected.items():
            with self.subTest(file=key):
                self.assertEqual((faces[key]["result"], faces[key]["format"]), (result, format_name))
                self.assertNotIn("family", faces[key])
        if FIXTURES:
            self.assertEqual([faces[("ks_pair.ttc", i)]["family"] for i in (0, 1)], ["KsTest Alpha", "KsTest Beta"])
        self.assertNotIn("DejaVuSerif.ttf", [name for name, _ in faces])
        self.assertEqual(report["summary"]["no outlines"], 4 + len(bitmap_only))
        self.assertEqual(sum(report["summary"].values()), len(report["faces"]))

        deep = self.scan(folder, "--recursive")
        self.assertIn("DejaVuSerif.ttf", [os.path.basename(f["file"]) for f in deep["faces"]])

    @requires(URW)
    def test_files_and_text_output(self):
        t1 = os.path.join(URW, "NimbusSans-Bold.t1")
        afm = os.path.join(URW, "NimbusSans-Bold.afm")
        report = self.scan(t1, afm)
        self.assertEqual([(f["result"], f.get("family"), f.get("type")) for f in report["faces"]],
                         [("taken", "Nimbus Sans (ps)", "postscript"), ("not a font", None, None)])
        lines = self.run_ksfont("scan", t1, afm).stdout.splitlines()
        self.assertEqual(lines, [t1 + ': taken: "Nimbus Sans (ps)" bold, postscript (Type 1)',
                                 afm + ": refused: not a font"])

class MessagesTest(KsfontCase):
    """Each message says what really happened, in one line of ours."""

    def run_unprivileged(self, *args):
        """ksfont as a user without rights to what a test hid (root reads
        everything, so chmod alone hides nothing from it)."""
        if WINE:
            self.skipTest("not on Windows: POSIX permissions and another user")
        command = [KSFONT, *args]
        if os.geteuid() == 0:
            if shutil.which("setpriv") is None:
                self.skipTest("running as root without setpriv: nothing can be made unreadable")
            command = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", *command]
        env = dict(os.environ, HOME="/nonexistent", FONTCONFIG_FILE=os.devnull)
        return subprocess.run(command, capture_output=True, text=True, env=env, timeout=60)

    def shared_folder(self):
        """A scratch folder that the unprivileged user may enter."""
        folder = tempfile.mkdtemp(prefix="ksfont-shared-")
        self.addCleanup(shutil.rmtree, folder, True)
        os.chmod(folder, 0o755)
        return folder

    def assert_one_line(self, result, status, phrase):
        self.assertEqual(result.returncode, status, result.stderr)
        lines = result.stderr.strip().splitlines()
        self.assertEqual(len(lines), 1, result.stderr)
        self.assertTrue(lines[0].startswith("ksfont: "), lines[0])
        self.assertIn(phrase, lines[0])

    def test_paths_that_cannot_be_read_fail_with_the_reason(self):
        shared = self.shared_folder()
        hidden = os.path.join(shared, "hidden")
        os.mkdir(hidden)
        shutil.copy(os.path.join(DEJAVU, "DejaVuSans.ttf"), hidden)
        os.chmod(hidden, 0)
        locked = os.path.join(shared, "locked.ttf")
        shutil.copy(os.path.join(DEJAVU, "DejaVuSans.ttf"), locked)
        os.chmod(locked, 0)
        denied = os.strerror(errno.EACCES)
        cases = [
            (["scan", hidden], "cannot read folder %s: %s" % (hidden, denied)),
            (["scan", locked], "cannot read %s: %s" % (locked, denied)),
            (["families", "--dir", hidden, "--no-system"], "cannot read folder %s: %s" % (hidden, denied)),
        ]
        for args, phrase in cases:
            with self.subTest(args=args):
                self.assert_one_line(self.run_unprivileged(*args), 1, phrase)
        missing = os.path.join(self.home, "missing.ttf")
        self.assert_one_line(self.run_ksfont("scan", missing, check=False), 1, "no such file or folder: " + missing)

    def test_option_values_are_refused_in_our_words(self):
        cases = [
            (["find", "X", "--size", "abc"], '--size: "abc" is not a number (give a whole number from 0 to 65535)'),
            (["find", "X", "--size", "1.5"], '--size: "1.5" is not a whole number'),
            (["find", "X", "--size", "70000"], '--size: "70000" is out of range'),
            (["metrics", "X", "--text", "a", "--resolution", "0"], '--resolution: "0" is out of range'),
            (["render", "X", "--text", "a", "-o", "x.png", "--mode", "up"],
             '--mode: "up" is not one of bitmap, vector, both'),
            (["contours", "X", "--char", "a", "-o", "-", "--scale", "big"], '--scale: "big" is not a number'),
            (["families", "--lang"], "--lang needs a value"),
            (["families", "--bogus"], "unknown option: --bogus"),
            (["families", "extra"], "unexpected argument: extra"),
        ]
        for args, phrase in cases_here(cases):
            with self.subTest(args=args):
                result = self.run_ksfont(*args, check=False)
                self.assert_one_line(result, 2, phrase)
                self.assertNotRegex(result.stderr, r"Value|The following|not in range|required .* missing")

    def test_system_fonts_left_out_by_the_variable_are_not_blamed(self):
        env = dict(os.environ, KS_FONTMGR_NO_SYSTEM_FONTS="1", HOME=self.home,
                   FONTCONFIG_FILE=fontconfig_file(self.home, [DEJAVU]))
        result = subprocess.run(command_line("families"), capture_output=True, text=True, env=env, timeout=60)
        self.assert_one_line(result, 1, "the system's fonts are left out")
        self.assertNotIn("no usable font in the system's font folders", result.stderr)

    def families_and_files(self, *args, system=None):
        return [(f["name"], f["styles"]["regular"]["file"] if f["styles"].get("regular") else None)
                for f in self.json_of("families", *args, system=system)["families"]]

    @not_on_windows("a symbolic link, and the system's font folders walked with their subfolders")
    def test_a_folder_of_folders_gets_a_hint_and_recursive_adds_its_tree(self):
        root = tempfile.mkdtemp(dir=self.home)
        for sub, font in (("b", "DejaVuSans.ttf"), ("a/deep", "DejaVuSerif.ttf"), ("a", "DejaVuSansMono.ttf")):
            os.makedirs(os.path.join(root, sub), exist_ok=True)
            shutil.copy(os.path.join(DEJAVU, font), os.path.join(root, sub))
        os.symlink(os.path.join(root, "b"), os.path.join(root, "c-link"))  # the same folder again

        flat = self.run_ksfont("families", "--dir", root, "--no-system", check=False)
        self.assertEqual(flat.returncode, 1)
        self.assertEqual(flat.stderr.splitlines()[0],
                         "ksfont: hint: %s holds only folders, which --dir does not search: add --recursive" % root)
        # The library's own walk of a system font folder is the reference.
        as_system = self.families_and_files(system=[root])
        self.assertEqual(self.families_and_files("--dir", root, "--recursive", "--no-system"), as_system)
        self.assertEqual(sorted(name for name, _ in as_system), ["DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif"])

    def test_control_characters_in_names_are_escaped_in_text(self):
        font = TTFont(os.path.join(DEJAVU, "DejaVuSans.ttf"))
        for record in font["name"].names:
            if record.nameID in (1, 4, 16):
                record.string = "Evil\x1b[31mName\x07"
        folder = tempfile.mkdtemp(dir=self.home)
        path = os.path.join(folder, "evil.ttf")
        font.save(path)
        self.assertEqual(family_name(path), "Evil\x1b[31mName\x07")

        table = self.run_ksfont("families", "--dir", folder, "--no-system").stdout
        self.assertIn("Evil\\x1b[31mName\\x07", table)
        scanned = self.run_ksfont("scan", path).stdout
        self.assertIn('"Evil\\x1b[31mName\\x07"', scanned)
        missing = self.run_ksfont("find", "Evil\x1bName", "--dir", folder, "--no-system", "--strict", check=False)
        for text in (table, scanned, missing.stderr):
            self.assertNotRegex(text, "[\x00-\x08\x0b-\x1f\x7f]")
        # JSON carries the name as it is.
        self.assertEqual(self.json_of("families", "--dir", folder, "--no-system")["families"][0]["name"],
                         "Evil\x1b[31mName\x07")


def project_version():
    """The one version of the build, from the project() line of CMakeLists.txt."""
    with open(os.path.join(SOURCE, "CMakeLists.txt")) as f:
        return re.search(r"project\(ksfontmgr VERSION (\d+\.\d+\.\d+)", f.read()).group(1)


class ConventionsTest(KsfontCase):
    """What users of GNU and fontconfig tools expect of a command line."""

    COMMANDS = ("families", "find", "metrics", "render", "sheet", "contours", "estimate")

    def test_version_names_the_tool_and_the_loaded_library(self):
        version = project_version()
        for flag in ("--version", "-V"):
            with self.subTest(flag=flag):
                lines = self.run_ksfont(flag).stdout.splitlines()
                self.assertEqual(lines, [f"ksfont {version}", f"libksfontmgr {version} (loaded)"])

    def test_help_shows_defaults_and_exit_statuses(self):
        defaults = {
            "render": [r"--mode TEXT:\{bitmap,vector,both\}=vector", r"--margin INT:INT in \[0 - 1000\]=8",
                       r"--resolution INT:INT in \[1 - 2400\]=72", r"--size INT:INT in \[0 - 65535\]=10"],
            "sheet": [r"--resolution INT:INT in \[1 - 2400\]=96", r"--size INT:INT in \[4 - 200\]=18"],
            "metrics": [r"--resolution INT:INT in \[1 - 2400\]=72"],
            "contours": [r"--scale FLOAT:FLOAT in \[0.01 - 1000\]=10"],
            "estimate": [r"--type TEXT=truetype"],
        }
        for command in self.COMMANDS:
            with self.subTest(command=command):
                text = self.run_ksfont(command, "--help").stdout
                for pattern in defaults.get(command, []):
                    self.assertRegex(text, pattern)
                for status in ("0  success", "1  failure", "2  usage error", "3  with --strict"):
                    self.assertIn(status, text)
                self.assertNotIn("=[]", text)
        self.assertIn("2  usage error", self.run_ksfont("--help").stdout)

    def test_dash_is_standard_output_for_every_output(self):
        cases = [
            (["render", "DejaVu Sans", "--text", "Hi", "--dir", DEJAVU], "png"),
            (["sheet", "--dir", DEJAVU], "png"),
            (["contours", "DejaVu Sans", "--text", "Hi", "--dir", DEJAVU], "svg"),
        ]
        for args, kind in cases_here(cases):
            with self.subTest(command=args[0]):
                path = self.out("out." + kind)
                self.run_ksfont(*args, "-o", path)
                env = dict(os.environ, HOME=self.home, XDG_DATA_HOME=os.path.join(self.home, "share"))
                piped = subprocess.run(command_line(*args, "-o", "-"), capture_output=True, env=env, timeout=120)
                self.assertEqual(piped.returncode, 0, piped.stderr)
                self.assertFalse(os.path.exists("-"))
                with open(path, "rb") as f:
                    self.assertEqual(piped.stdout, f.read())

    def test_a_write_that_fails_is_a_failure(self):
        cases = [
            (["families", "--dir", DEJAVU], None),
            (["find", "DejaVu Sans", "--dir", DEJAVU, "--json"], None),
            (["contours", "DejaVu Sans", "--text", "Hi", "--dir", DEJAVU, "-o", "-"], None),
            (["render", "DejaVu Sans", "--text", "Hi", "--dir", DEJAVU, "-o", "-"], None),
            (["render", "DejaVu Sans", "--text", "Hi", "--dir", DEJAVU], "/dev/full"),
            (["contours", "DejaVu Sans", "--text", "Hi", "--dir", DEJAVU], "/dev/full"),
            (["--help"], None),
        ]
        for args, output in cases_here(cases):
            with self.subTest(args=args, output=output):
                with open("/dev/full", "w") as full:
                    extra = ["-o", output] if output else []
                    result = subprocess.run(command_line(*args, *extra), stdout=full, stderr=subprocess.PIPE,
                                            text=True, timeout=120, env=dict(os.environ, HOME=self.home))
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertRegex(result.stderr, r"^ksfont: .*(write error|cannot write)")

    def test_folders_are_reported_in_normal_form(self):
        folder = self.folder_with(os.path.join(DEJAVU, "DejaVuSans.ttf"))
        parent, name = os.path.split(folder)
        env = dict(os.environ, HOME=self.home, XDG_DATA_HOME=os.path.join(self.home, "share"))
        for spelling in (f"./{name}/", f"{name}//", f"./{name}/../{name}"):
            with self.subTest(dir=spelling):
                result = subprocess.run(command_line("families", "--json", "--dir", spelling), capture_output=True,
                                        text=True, cwd=parent, env=env, timeout=120)
                self.assertEqual(result.returncode, 0, result.stderr)
                document = json.loads(result.stdout)
                self.assertEqual(document["directories"], [name])
                regular = document["families"][0]["styles"]["regular"]["file"]
                self.assertEqual(regular, os.path.join(name, "DejaVuSans.ttf"))


def library_languages():
    """The library's locale table, as its platform layer writes it: (locale, id)."""
    for root, _, files in os.walk(os.path.join(SOURCE, "src")):
        for name in files:
            if name.endswith(".cpp"):
                with open(os.path.join(root, name)) as f:
                    rows = re.findall(r'\{"([a-z]{2}_[A-Z]{2})",\s*(\d+)\}', f.read())
                if len(rows) > 50:
                    return [(locale, int(id)) for locale, id in rows]
    raise AssertionError("no language table in the sources")


class LanguageTest(KsfontCase):
    """--lang reads each family name that the font holds in that language."""

    def setUp(self):
        super().setUp()
        self.table = library_languages()
        font = TTFont(os.path.join(FIXTURES, "ks_sans.ttf"))
        names = font["name"]
        names.names = [n for n in names.names if n.nameID != 1]
        names.setName("Lang English", 1, 3, 1, 0x409)
        for _, id in self.table:
            if id != 0x409:
                names.setName(f"Lang {id}", 1, 3, 1, id)
        self.folder = tempfile.mkdtemp(dir=self.home)
        font.save(os.path.join(self.folder, "lang.ttf"))

    def family(self, language):
        return self.json_of("families", "--dir", self.folder, "--lang", language)["families"][0]["name"]

    @not_on_windows("the library takes the system's language: --lang only confirms it")
    def test_every_id_of_the_table_picks_its_name(self):
        self.assertGreater(len(self.table), 60)
        for locale, id in self.table:
            with self.subTest(id=id):
                self.assertEqual(self.family(str(id)), "Lang English" if id == 0x409 else f"Lang {id}")

    @not_on_windows("the library takes the system's language: --lang only confirms it")
    def test_locale_names_pick_the_same_names(self):
        by_locale = dict(self.table)
        cases = [
            ("de_DE", by_locale["de_DE"]), ("de_AT.UTF-8", by_locale["de_AT"]), ("zh_HK", by_locale["zh_HK"]),
            ("fr_CA@euro", by_locale["fr_CA"]),
            # A known language with an unlisted territory takes the language's first row.
            ("de_BE", by_locale["de_DE"]), ("pt", by_locale["pt_BR"]),
        ]
        for locale, id in cases:
            with self.subTest(locale=locale):
                self.assertEqual(self.family(locale), f"Lang {id}")

    def test_unknown_languages_are_usage_errors(self):
        for language in ("99999", "0", "xx_YY", "C", "english"):
            with self.subTest(language=language):
                result = self.run_ksfont("families", "--dir", self.folder, "--lang", language, check=False)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertRegex(result.stderr, r"^ksfont: unknown language")


def fontconfig_env(home, *folders):
    """A private fontconfig configuration holding only `folders`."""
    conf = os.path.join(home, "fonts.conf")
    with open(conf, "w") as f:
        f.write("<fontconfig>" + "".join(f"<dir>{d}</dir>" for d in folders) +
                f"<cachedir>{home}/fc-cache</cachedir></fontconfig>")
    return dict(os.environ, FONTCONFIG_FILE=conf, HOME=home)


def fc(tool, env, *args):
    return subprocess.run([tool, *args], capture_output=True, text=True, env=env, timeout=120, check=True).stdout


class PatternTest(KsfontCase):
    """fontconfig-style patterns name the same style file and size as fc-match and fc-pattern."""

    def test_patterns_pick_the_file_fc_match_picks(self):
        env = fontconfig_env(self.home, DEJAVU)
        patterns = [
            "DejaVu Sans:bold:italic:size=12",
            # fontconfig matches style names as the font spells them; ksfont reads their words.
            "DejaVu Serif:style=Bold Italic:size=12",
            "DejaVu Sans:style=Bold Oblique",
            "DejaVu Sans-12:bold",
            "DejaVu Serif-14.4:italic",
            "DejaVu Serif:weight=200",
            "DejaVu Serif:style=Bold",
            "DejaVu Sans Mono:slant=oblique",
            "DejaVu Sans Mono:oblique:semibold",
            "DejaVu Sans:regular",
            "DejaVu Serif:roman:size=9",
            "DejaVu Sans",
        ]
        for pattern in patterns:
            with self.subTest(pattern=pattern):
                file = fc("fc-match", env, "-f", "%{file}", pattern)
                size = fc("fc-pattern", env, "-f", "%{size}", pattern)
                found = self.json_of("find", pattern, "--dir", DEJAVU)
                self.assertEqual(os.path.basename(found["file"]), os.path.basename(file))
                self.assertEqual(found["pointSize"], round(float(size)) if size else 10)

    def test_escapes_and_hyphens_keep_the_family_whole(self):
        env = fontconfig_env(self.home, DEJAVU)
        cases = [
            # pattern, family ksfont looks for, size
            (r"No\-Such\:Font-12", "No-Such:Font", 12),
            ("No Such-Font", "No Such-Font", 10),  # fontconfig drops "-Font"; a CAD name keeps it
        ]
        for pattern, family, size in cases:
            with self.subTest(pattern=pattern):
                if "\\" in pattern:
                    self.assertEqual(fc("fc-pattern", env, "-f", "%{family}", pattern), family)
                result = self.run_ksfont("metrics", pattern, "--text", "x", "--dir", DEJAVU, "--strict", check=False)
                self.assertIn(f'no family "{family}"', result.stderr)
                self.assertEqual(self.find(pattern)["pointSize"], size)

    def find(self, pattern):
        return self.json_of("find", pattern, "--dir", DEJAVU)

    def test_family_style_names_read_as_the_fonts_postscript_names_say(self):
        """A face's PostScript name is its family without spaces, a hyphen and
        its style: the same style after the family with spaces names it."""
        env = fontconfig_env(self.home, DEJAVU)
        faces = fc("fc-list", env, "--format", "%{family[0]}|%{postscriptname}|%{file}\n",
                   ":family=DejaVu Sans:fontformat=TrueType").splitlines()
        cases = 0
        for family, ps_name, file in (line.split("|") for line in faces):
            base, _, style = ps_name.partition("-")
            if not style or base != family.replace(" ", ""):
                continue  # Condensed, ExtraLight and the like are not a key's styles
            if style not in ("Bold", "Oblique", "BoldOblique"):
                continue
            cases += 1
            with self.subTest(name=f"{family}-{style}"):
                found = self.find(f"{family}-{style}")
                self.assertEqual(os.path.basename(found["file"]), os.path.basename(file))
                self.assertEqual((found["bold"], found["italic"]), ("Bold" in style, "Oblique" in style))
        self.assertEqual(cases, 3)

    def test_family_style_names_of_fixture_families(self):
        # The fixture's style files (tests/support/fixtures.h), the whole name
        # first: a family that has a style word in its name keeps it.
        renamed = os.path.join(self.home, "hyphen_bold.ttf")
        font = TTFont(os.path.join(FIXTURES, "ks_sans.ttf"))
        for record in font["name"].names:
            if record.nameID in (1, 4):
                record.string = "KsTest Sans-Bold"
        font.save(renamed)
        folder = self.folder_with(renamed, *(os.path.join(FIXTURES, f"ks_sans{s}.ttf")
                                             for s in ("", "_bold", "_italic", "_bolditalic")))
        cases = [
            # name, file, bold, italic, size
            ("KsTest Sans-BoldItalic", "ks_sans_bolditalic.ttf", True, True, 10),
            ("KsTest Sans-Italic-12", "ks_sans_italic.ttf", False, True, 12),
            ("KsTest Sans-Bold Italic", "ks_sans_bolditalic.ttf", True, True, 10),
            ("kstest sans-regular", "ks_sans.ttf", False, False, 10),
            ("KsTest Sans-Italic:bold", "ks_sans_bolditalic.ttf", True, True, 10),
            ("KsTest Sans-SemiBold", "ks_sans_bold.ttf", True, False, 10),
            ("KsTest Sans-Bold", "hyphen_bold.ttf", False, False, 10),
        ]
        for name, file, bold, italic, size in cases:
            with self.subTest(name=name):
                found = self.json_of("find", name, "--dir", folder)
                self.assertEqual(os.path.basename(found["file"]), file)
                self.assertEqual((found["bold"], found["italic"], found["pointSize"]), (bold, italic, size))
        # Words that are not a weight or slant, a weight given twice and an
        # escaped hyphen keep the name whole: no such family (--strict: no stand-in).
        for name in ("KsTest Sans-Wide", "KsTest Sans-BoldBold", r"KsTest Sans\-Italic"):
            with self.subTest(name=name):
                result = self.run_ksfont("metrics", name, "--text", "x", "--dir", folder, "--strict", check=False)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn('no family "KsTest Sans-', result.stderr)

    @requires(URW)
    def test_family_style_name_of_an_absent_family_takes_its_stand_in_in_that_style(self):
        env = fontconfig_env(self.home, URW)
        # fontconfig drops "-Bold" and matches a regular face; the name asks for bold.
        self.assertEqual(fc("fc-pattern", env, "-f", "%{family}", "Helvetica-Bold"), "Helvetica")
        # Nimbus Sans is URW's Helvetica; its face of that style by its PostScript name.
        file = fc("fc-list", env, "--format", "%{file}", ":postscriptname=NimbusSans-BoldItalic")
        found = self.json_of("find", "Helvetica-BoldOblique", "--dir", URW)
        self.assertEqual((found["request"], found["bold"], found["italic"]), ("Helvetica", True, True))
        self.assertEqual(found["file"], file)
        self.assertFalse(found["synthetic"])

    def test_options_and_patterns_combine(self):
        found = self.json_of("find", "DejaVu Sans:italic", "--bold", "--size", "12", "--dir", DEJAVU)
        self.assertEqual((found["bold"], found["italic"], found["pointSize"]), (True, True, 12))
        self.assertEqual(self.json_of("find", "DejaVu Sans-12", "--size", "12", "--dir", DEJAVU)["pointSize"], 12)

    def test_patterns_a_key_cannot_take_are_usage_errors(self):
        cases = [
            ("DejaVu Sans,DejaVu Serif", "2 families"),
            ("DejaVu Sans-12,14", "2 values"),
            ("DejaVu Sans:size=big", 'size "big"'),
            ("DejaVu Sans:weight=heavyish", 'weight "heavyish"'),
            ("DejaVu Sans:slant=bold", 'slant "bold"'),
            ("DejaVu Sans:style=Bold Wide", 'style word "Wide"'),
            ("DejaVu Sans:pixelsize=12", 'property "pixelsize"'),
            ("DejaVu Sans:wobbly", 'element "wobbly"'),
            (":bold", "names no family"),
            ("DejaVu Sans:family=DejaVu Serif", "two families"),
        ]
        for pattern, phrase in cases:
            with self.subTest(pattern=pattern):
                result = self.run_ksfont("find", pattern, "--dir", DEJAVU, check=False)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn(phrase, result.stderr)
                self.assertTrue(result.stderr.startswith("ksfont: "))
        result = self.run_ksfont("find", "DejaVu Sans-12", "--size", "14", "--dir", DEJAVU, check=False)
        self.assertEqual(result.returncode, 2)
        self.assertIn("--size says 14", result.stderr)

    def test_what_fontconfig_would_read_as_a_list_or_drop_is_refused(self):
        cases = [
            ("DejaVu Sans:weight=bold:weight=light", "weight", "two weights"),
            ("DejaVu Sans:slant=italic:slant=roman", "slant", "two slants"),
            ("DejaVu Sans:bold:light", "weight", "two weights"),
            ("DejaVu Sans:style=Bold:weight=light", None, "two weights"),
        ]
        for pattern, listed, phrase in cases:
            with self.subTest(pattern=pattern):
                if listed:  # fontconfig keeps both values, a key holds one
                    shown = subprocess.run(["fc-pattern", pattern], capture_output=True, text=True).stdout
                    self.assertRegex(shown, rf"(?m)^\s*{listed}: \S+\([fi]\)\(s\) \S+\([fi]\)\(s\)")
                result = self.run_ksfont("find", pattern, "--dir", DEJAVU, check=False)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn(phrase, result.stderr)
        # fontconfig reads a size and drops the rest without a word.
        shown = subprocess.run(["fc-pattern", "DejaVu Sans-12-14"], capture_output=True, text=True).stdout
        self.assertRegex(shown, r'family: "DejaVu Sans"')
        self.assertRegex(shown, r"(?m)^\s*size: 12\(f\)\(s\)$")
        result = self.run_ksfont("find", "DejaVu Sans-12-14", "--dir", DEJAVU, check=False)
        self.assertEqual(result.returncode, 2, result.stderr)
        self.assertIn("gives two sizes (-12-14)", result.stderr)
        # The same weight twice is one weight.
        self.assertTrue(self.json_of("find", "DejaVu Sans:bold:weight=bold", "--dir", DEJAVU)["bold"])


class MissingCharacterTest(KsfontCase):
    """Characters the font lacks (its own cmap says which): a warning, or exit 3 under --strict."""

    TEXT = "A\u00e9\u4e00\u20ac\U0001f600A"

    def expected_missing(self, text):
        """Characters the cmap lacks, and those beyond U+FFFF, which the
        library's 16-bit text does not draw even where the font has them."""
        cmap = TTFont(os.path.join(DEJAVU, "DejaVuSans.ttf")).getBestCmap()
        missing = []
        for ch in text:
            if (ord(ch) not in cmap or ord(ch) > 0xFFFF) and ch not in missing:
                missing.append(ch)
        return missing

    def reported(self, stderr):
        return re.findall(r'"(.)" \(U\+([0-9A-F]{4,6})\)', stderr)

    def test_each_missing_character_is_named_once(self):
        missing = self.expected_missing(self.TEXT)
        self.assertTrue(missing)
        commands = [
            ["metrics", "DejaVu Sans", "--text", self.TEXT, "--dir", DEJAVU],
            ["render", "DejaVu Sans", "--text", self.TEXT, "--dir", DEJAVU, "-o", self.out("m.png")],
            ["contours", "DejaVu Sans", "--text", self.TEXT, "--dir", DEJAVU, "-o", self.out("m.svg")],
        ]
        for args in cases_here(commands, lambda args: args):
            with self.subTest(command=args[0]):
                result = self.run_ksfont(*args)
                self.assertEqual(self.reported(result.stderr), [(ch, "%04X" % ord(ch)) for ch in missing])
                self.assertTrue(result.stderr.startswith("ksfont: warning: "), result.stderr)

    def test_strict_fails_with_status_3_and_writes_nothing(self):
        cmap = TTFont(os.path.join(DEJAVU, "DejaVuSans.ttf")).getBestCmap()
        for ch in ("\u4e00", "A", "\u00e9"):
            with self.subTest(ch=ch):
                path = self.out("c.svg")
                if os.path.exists(path):
                    os.remove(path)
                result = self.run_ksfont("contours", "DejaVu Sans", "--char", ch, "--strict", "--dir", DEJAVU, "-o",
                                         path, check=False)
                if ord(ch) in cmap:
                    self.assertEqual((result.returncode, result.stderr), (0, ""))
                    self.assertTrue(os.path.exists(path))
                else:
                    self.assertEqual(result.returncode, 3, result.stderr)
                    self.assertIn("U+%04X" % ord(ch), result.stderr)
                    self.assertFalse(os.path.exists(path))
        result = self.run_ksfont("render", "DejaVu Sans", "--text", self.TEXT, "--strict", "--dir", DEJAVU, "-o",
                                 self.out("s.png"), check=False)
        self.assertEqual(result.returncode, 3)
        self.assertFalse(os.path.exists(self.out("s.png")))


class InstalledTest(KsfontCase):
    """The installed ksfont (KS_INSTALLED_ROOT: the prefix it is in) finds its
    library and its sample data file, and brings its man page and its bash
    completion."""

    ROOT = os.environ.get("KS_INSTALLED_ROOT", "")

    def test_installed_program_uses_the_installed_sample(self):
        e = self.json_of("estimate", "ISO3098", "--type", "ug", "--text", "Ab", "--dir", DEJAVU)
        self.assertAlmostEqual(e["length"], 1.55, places=5)

    def test_installed_program_and_library_have_the_project_version(self):
        version = project_version()
        self.assertEqual(self.run_ksfont("--version").stdout.splitlines(),
                         [f"ksfont {version}", f"libksfontmgr {version} (loaded)"])

    def commands(self):
        help_text = self.run_ksfont("--help").stdout
        return re.findall(r"(?m)^  ([a-z]+) ", help_text.split("Subcommands:")[1])

    def options_of(self, command):
        return set(re.findall(r"(?m)^  (?:(-[A-Za-z]),)?(--[a-z][a-z-]*)", self.run_ksfont(command, "--help").stdout))

    def test_man_page_documents_every_command_option_and_exit_status(self):
        with gzip.open(os.path.join(self.ROOT, "share/man/man1/ksfont.1.gz"), "rt") as f:
            page = f.read()
        for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "COMMANDS", "PATTERNS", "EXAMPLES",
                        '"EXIT STATUS"'):
            self.assertRegex(page, rf"(?m)^\.SH {section}$")
        self.assertRegex(page, rf'(?m)^\.TH KSFONT "1" .* "ksfont {re.escape(project_version())}"')
        exit_status = page.split('.SH "EXIT STATUS"')[1]
        for status in ("0", "1", "2", "3"):
            self.assertRegex(exit_status, rf"(?m)^{status}\s+\S")
        for command in self.commands():
            with self.subTest(command=command):
                section = page.split(f".SS {command}\n")[1].split(".SS ")[0]
                for _, option in self.options_of(command):
                    self.assertIn(option, section.replace("\\-", "-"))

    def environment_names(self):
        """The environment variables the installed library and program can
        read: their names as strings in the binaries."""
        binaries = glob.glob(os.path.join(self.ROOT, "lib/*/libksfontmgr.so.0")) + [
            os.path.join(self.ROOT, "bin/ksfont")]
        self.assertEqual(len(binaries), 2, binaries)
        names = set()
        for path in binaries:
            with open(path, "rb") as f:
                names |= set(re.findall(rb"\0((?:KS_FONTMGR|XDG)_[A-Z_]+)\0", f.read()))
        return {name.decode() for name in names}

    def test_man_page_fits_80_columns_and_names_defaults_environment_and_files(self):
        page_file = os.path.join(self.ROOT, "share/man/man1/ksfont.1.gz")
        shown = subprocess.run(["man", "-l", page_file], capture_output=True, text=True, check=True,
                               env=dict(os.environ, MANWIDTH="80", MAN_KEEP_FORMATTING="", LC_ALL="C.UTF-8")).stdout
        self.assertEqual([line for line in shown.splitlines() if len(line) > 80], [])
        flat = " ".join(shown.split())
        self.assertIn("The font set is the system's fonts by default", flat)
        self.assertNotIn("(loaded)", flat)
        self.assertEqual(flat.count("index fonts, resolve CAD font names"), 1, "the summary only in NAME")
        environment = shown.split("\nENVIRONMENT\n")[1].split("\nFILES\n")[0]
        variables = self.environment_names()
        self.assertIn("KS_FONTMGR_TRACE", variables)
        for name in variables | {"XDG_DATA_HOME", "HOME"}:
            self.assertRegex(environment, rf"(?m)^       {name}\b|, {name}\b", name)
        self.assertIn("registry:2,index:1", environment)
        files = shown.split("\nFILES\n")[1]
        self.assertIn("~/.cache/ksfontmgr/", files)

    def complete(self, line):
        """What bash completes for `line` with the installed completion script."""
        script = f"""
            source /usr/share/bash-completion/bash_completion
            source {os.path.join(self.ROOT, "share/bash-completion/completions/ksfont")}
            COMP_LINE="$1"; COMP_POINT=${{#COMP_LINE}}
            read -ra COMP_WORDS <<<"$COMP_LINE"; [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
            COMP_CWORD=$(( ${{#COMP_WORDS[@]}} - 1 ))
            _ksfont ksfont "${{COMP_WORDS[COMP_CWORD]}}" "${{COMP_WORDS[COMP_CWORD-1]}}"
            printf '%s\\n' "${{COMPREPLY[@]}}"
        """
        path = os.path.dirname(KSFONT) + os.pathsep + os.environ.get("PATH", "")
        result = subprocess.run(["bash", "-c", script, "complete", line], capture_output=True, text=True,
                                env=dict(os.environ, PATH=path, HOME=self.home), timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        return [word for word in result.stdout.split("\n") if word]

    @unittest.skipIf(not os.path.exists("/usr/share/bash-completion/bash_completion"), "no bash-completion")
    def test_completion_offers_commands_options_and_values(self):
        self.assertEqual(sorted(self.complete("ksfont ")), sorted(self.commands() + ["--help", "--version"]))
        self.assertEqual(self.complete("ksfont ren"), ["render"])
        for command in self.commands():
            with self.subTest(command=command):
                expected = {o for pair in self.options_of(command) for o in pair if o}
                self.assertEqual(set(self.complete(f"ksfont {command} -")), expected)
        self.assertEqual(self.complete("ksfont render X --mode "), ["bitmap", "vector", "both"])
        languages = set(self.complete("ksfont families --lang "))
        for locale, id in library_languages():
            self.assertIn(str(id), languages)
            self.assertIn(locale, languages)
        self.assertEqual(self.complete("ksfont families --lang zh_H"), ["zh_HK"])


if __name__ == "__main__":
    unittest.main()
