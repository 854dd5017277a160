#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes the Debian changelog of the packages from CHANGELOG.md.

    changelog.py CHANGELOG.md VERSION REVISION "MAINTAINER <ADDRESS>" OUTPUT.gz

Each section `## [X.Y.Z] - YYYY-MM-DD` becomes one entry, version X.Y.Z-REVISION,
dated that day. A non-empty `## [Unreleased]` section becomes the top entry
for the distribution UNRELEASED, versioned so that dpkg orders it right: after
VERSION when VERSION has its own section already (VERSION+dev), before it when
it has not (VERSION~dev); it is dated by SOURCE_DATE_EPOCH, else by the last
commit, so that a rebuild writes the same bytes. Prints the version of the top
entry, which is the version of the packages.
"""
import datetime
import email.utils
import gzip
import os
import re
import subprocess
import sys
import textwrap

WIDTH = 79  # lintian warns from 81 columns on
HEADING = re.compile(r"^## \[([^\]]+)\](?:\s+-\s+(\d{4}-\d{2}-\d{2}))?\s*$")


def sections(text):
    """(name, date, [(subheading or None, [item, ...])]) per `##` section."""
    found = []
    for line in text.splitlines():
        heading = HEADING.match(line)
        if heading:
            found.append((heading.group(1), heading.group(2), [(None, [])]))
            continue
        if not found or not line.strip():
            if found and not line.strip():
                found[-1][2][-1][1].append("")  # a blank line ends an item
            continue
        groups = found[-1][2]
        if line.startswith("### "):
            groups.append((line[4:].strip(), []))
        elif line.startswith("- "):
            groups[-1][1].append(line[2:].strip())
        elif groups[-1][1] and groups[-1][1][-1]:
            groups[-1][1][-1] += " " + line.strip()
        else:
            groups[-1][1].append(line.strip())
    return [(name, date, [(sub, [i for i in items if i]) for sub, items in groups]) for name, date, groups in found]


def plain(item):
    return item.replace("**", "")


def entry_lines(groups):
    lines = []
    for sub, items in groups:
        if not items:
            continue
        if sub is None:
            for item in items:
                lines += textwrap.wrap(plain(item), WIDTH, initial_indent="  * ", subsequent_indent="    ",
                                       break_on_hyphens=False)
        else:
            lines.append("  * %s:" % sub)
            for item in items:
                lines += textwrap.wrap(plain(item), WIDTH, initial_indent="    - ", subsequent_indent="      ",
                                       break_on_hyphens=False)
    return lines


def build_time(changelog):
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    try:
        out = subprocess.run(["git", "-C", os.path.dirname(os.path.abspath(changelog)), "log", "-1", "--format=%ct"],
                             capture_output=True, text=True, check=True).stdout.strip()
        if out:
            return int(out)
    except (OSError, subprocess.CalledProcessError, ValueError):
        pass
    return int(os.path.getmtime(changelog))


def main(changelog, version, revision, maintainer, output):
    with open(changelog, encoding="utf-8") as f:
        found = sections(f.read())
    released = {name for name, _, _ in found if name != "Unreleased"}
    entries = []
    for name, date, groups in found:
        lines = entry_lines(groups)
        if name == "Unreleased":
            if not lines:
                continue
            upstream = version + ("+dev" if version in released else "~dev")
            distribution, when = "UNRELEASED", build_time(changelog)
        else:
            if not date:
                sys.exit("changelog.py: the section [%s] of %s has no date (## [%s] - YYYY-MM-DD)"
                         % (name, changelog, name))
            if not lines:
                lines = ["  * Release %s." % name]
            upstream, distribution = name, "unstable"
            y, m, d = (int(x) for x in date.split("-"))
            when = int(datetime.datetime(y, m, d, tzinfo=datetime.timezone.utc).timestamp())
        entries.append("ksfontmgr (%s-%s) %s; urgency=medium\n\n%s\n\n -- %s  %s\n"
                       % (upstream, revision, distribution, "\n".join(lines), maintainer,
                          email.utils.formatdate(when, usegmt=False).replace("-0000", "+0000")))
    if not entries:
        sys.exit("changelog.py: %s has no section" % changelog)
    top = entries[0].split("(", 1)[1].split(")", 1)[0]
    if not top.startswith(version):
        sys.exit("changelog.py: the newest section of %s is not [%s] and there are no unreleased changes"
                 % (changelog, version))
    data = "\n".join(entries).encode("utf-8")
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    with open(output + ".tmp", "wb") as raw:
        # No name and no time in the gzip header: the same input gives the same file.
        with gzip.GzipFile(filename="", mode="wb", fileobj=raw, compresslevel=9, mtime=0) as z:
            z.write(data)
    os.replace(output + ".tmp", output)
    print(top)


if __name__ == "__main__":
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    main(*sys.argv[1:])
