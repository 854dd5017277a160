#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""scripts/stage, which gives `make test` its output: one line per stage,
the failing part of a stage that fails, the whole output in the log.

Environment: KS_SOURCE_DIR (the source tree).
"""
import os
import subprocess
import tempfile
import unittest

SOURCE = os.environ.get("KS_SOURCE_DIR", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
STAGE = os.path.join(SOURCE, "scripts", "stage")

# What ctest prints with --output-on-failure and -j: started and passed
# tests, one failing test with its output, the summary.
CTEST_OUTPUT = """Test project /tmp/build
        Start  1: Good.One
        Start  2: Bad.Two
1/3 Test  #1: Good.One .........................   Passed    0.01 sec
        Start  3: Good.Three
2/3 Test  #2: Bad.Two ..........................***Failed    0.02 sec
expected 4, got 5
3/3 Test  #3: Good.Three .......................   Passed    0.01 sec

67% tests passed, 1 tests failed out of 3

The following tests FAILED:
	  2 - Bad.Two (Failed)
"""


class StageTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="stage-test-")
        self.log = os.path.join(self.folder, "logs", "stage.log")

    def stage(self, *args, env=None):
        return subprocess.run([STAGE, *args], capture_output=True, text=True, timeout=60,
                              env=dict(os.environ, **(env or {})))

    def test_a_passing_stage_is_one_line_and_its_output_is_logged(self):
        noise = "\n".join(f"make[2]: Entering directory line {i}" for i in range(200))
        result = self.stage("g++: build", self.log, "--", "sh", "-c", f"printf '%s\\n' '{noise}'")
        self.assertEqual(result.returncode, 0)
        self.assertRegex(result.stdout, r"^g\+\+: build +ok \(\d+ s\)\n$")
        with open(self.log) as f:
            self.assertEqual(len(f.read().splitlines()), 200)

    def test_a_failing_build_shows_its_error_and_keeps_its_status(self):
        script = "echo compiling; echo 'x.cpp:3:1: error: expected ;'; echo '  3 | int x'; exit 7"
        result = self.stage("g++: build", self.log, "--", "sh", "-c", script)
        self.assertEqual(result.returncode, 7)
        lines = result.stdout.splitlines()
        self.assertRegex(lines[0], r"^g\+\+: build +FAILED \(exit 7, \d+ s; full log: .*stage\.log\)$")
        self.assertEqual(lines[1:], ["x.cpp:3:1: error: expected ;", "  3 | int x"])

    def test_ctest_shows_the_summary_or_the_failing_tests_only(self):
        passing = "100% tests passed, 0 tests failed out of 3\n"
        result = self.stage("--ctest", "g++: tests", self.log, "--", "printf", "%s", passing)
        self.assertRegex(result.stdout, r"^g\+\+: tests +ok \(\d+ s\): 100% tests passed, 0 tests failed out of 3\n$")

        result = self.stage("--ctest", "g++: tests", self.log, "--", "sh", "-c",
                            'printf "%s" "$0"; exit 8', CTEST_OUTPUT)
        self.assertEqual(result.returncode, 8)
        shown = result.stdout.splitlines()[1:]
        self.assertIn("expected 4, got 5", shown)
        self.assertIn("\t  2 - Bad.Two (Failed)", shown)
        self.assertFalse([line for line in shown if "Passed" in line or "Start" in line], shown)
        with open(self.log) as f:
            self.assertEqual(f.read(), CTEST_OUTPUT)

    def test_verbose_streams_everything(self):
        result = self.stage("g++: build", self.log, "--", "echo", "every line", env={"V": "1"})
        self.assertEqual(result.stdout.splitlines()[0], "every line")


if __name__ == "__main__":
    unittest.main()
