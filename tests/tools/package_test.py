#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The Debian packages as a distribution checks them.

Environment: KS_PACKAGE_DIR (the .deb files of `make package`), KS_PACKAGE_ROOT
(the same packages unpacked with dpkg -x). Expected values come from Debian's
tools (lintian, pkg-config, dpkg-architecture) and Debian's own .pc files.
"""
import glob
import os
import shutil
import subprocess
import unittest

PACKAGES = os.environ.get("KS_PACKAGE_DIR", "")
ROOT = os.environ.get("KS_PACKAGE_ROOT", "")
NAMES = ("libksfontmgr0", "libksfontmgr-dev", "ksfont")


def debs():
    found = {name: glob.glob(os.path.join(PACKAGES, name + "_*.deb")) for name in NAMES}
    return [paths[0] for paths in found.values() if len(paths) == 1]


class LintianTest(unittest.TestCase):
    @unittest.skipIf(shutil.which("lintian") is None, "lintian is not installed (scripts/install-deps installs it)")
    def test_no_error_and_no_warning(self):
        files = debs()
        self.assertEqual(len(files), len(NAMES), "one package each of %s in %s" % (NAMES, PACKAGES))
        result = subprocess.run(["lintian", "--fail-on", "error,warning", *files], capture_output=True, text=True,
                                timeout=300)
        tags = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:")]
        self.assertEqual(tags, [])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_every_package_brings_its_copyright_and_changelog(self):
        for name in NAMES:
            for doc in ("copyright", "changelog.Debian.gz"):
                self.assertTrue(os.path.isfile(os.path.join(ROOT, "usr/share/doc", name, doc)), (name, doc))


class PkgConfigTest(unittest.TestCase):
    def setUp(self):
        found = glob.glob(os.path.join(ROOT, "usr/lib/*/pkgconfig/ksfontmgr.pc"))
        self.assertEqual(len(found), 1, "the package's ksfontmgr.pc under " + ROOT)
        self.env = dict(os.environ, PKG_CONFIG_PATH=os.path.dirname(found[0]))
        self.multiarch = subprocess.run(["dpkg-architecture", "-qDEB_HOST_MULTIARCH"], capture_output=True,
                                        text=True, check=True).stdout.strip()

    def pkg_config(self, *args, package="ksfontmgr"):
        return subprocess.run(["pkg-config", *args, package], capture_output=True, text=True, check=True,
                              env=self.env).stdout.split()

    def test_paths_are_those_of_debians_own_files(self):
        # fontconfig's .pc is Debian's, with the same prefix and layout.
        for variable in ("prefix", "libdir", "includedir"):
            self.assertEqual(self.pkg_config("--variable=" + variable),
                             self.pkg_config("--variable=" + variable, package="fontconfig"), variable)

    def test_flags_follow_a_moved_prefix_without_dot_dot(self):
        moved = os.path.join(ROOT, "usr")
        flags = self.pkg_config("--define-variable=prefix=" + moved, "--cflags", "--libs")
        self.assertEqual(flags, ["-I" + moved + "/include", "-L%s/lib/%s" % (moved, self.multiarch), "-lksfontmgr"])

    def test_the_packaged_file_is_relative_to_its_prefix(self):
        with open(glob.glob(os.path.join(ROOT, "usr/lib/*/pkgconfig/ksfontmgr.pc"))[0]) as f:
            variables = dict(line.strip().split("=", 1) for line in f if "=" in line and ":" not in line)
        self.assertEqual(variables["prefix"], "/usr")
        for name in ("exec_prefix", "libdir", "includedir"):
            self.assertTrue(variables[name].startswith("${prefix}"), variables)


if __name__ == "__main__":
    unittest.main()
