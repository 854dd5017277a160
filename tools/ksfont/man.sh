#!/bin/sh
# SPDX-License-Identifier: MIT
# Writes ksfont's man page from its own --help and --version (help2man), with
# the help of every subcommand and the hand-written sections of ksfont.h2m.
#   man.sh KSFONT INCLUDE OUTPUT.1.gz
set -eu
ksfont=$1 include=$2 output=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The subcommands as the top-level help lists them, so that a new one shows
# up here without a change.
commands=$("$ksfont" --help | sed -n '/^Subcommands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p')

# One subcommand's help as roff: its summary, its usage, and each option as
# a tagged paragraph, so that man fills the text to the reader's width
# (CLI11 prints each description on one line). Backslashes and hyphens are
# escaped, a leading dot or quote is protected.
to_roff() {
    sed -e '/^Exit status:/,$d' | awk '
        function roff(s) { gsub(/\\/, "\\e", s); gsub(/-/, "\\-", s); sub(/^[.\047]/, "\\\\\\&&", s); return s }
        NR == 1 { print roff($0); next }
        /^Usage: / { print ".PP"; print ".B " roff(substr($0, 8)); next }
        /^[A-Z][a-z]*:$/ { print ".PP"; print roff($0); next }
        /^$/ { next }
        /^  [^ ]/ {
            line = substr($0, 3)
            split_at = match(line, /   *[^ ]/)
            print ".TP"
            if (split_at) {
                print ".B " roff(substr(line, 1, split_at - 1))
                print roff(substr(line, RSTART + RLENGTH - 1))
            } else {
                print ".B " roff(line)
            }
            next
        }
        { sub(/^ +/, ""); print roff($0) }'
}

cp "$include" "$work/ksfont.h2m"
{
    echo "[COMMANDS]"
    for command in $commands; do
        echo ".SS $command"
        "$ksfont" "$command" --help | to_roff
    done
} >>"$work/ksfont.h2m"

# help2man reads a stand-in: the help without its first line (the program's
# summary, which is the page's NAME already), the version without the loaded
# library's line (the page documents the program, not a run).
cat >"$work/ksfont" <<EOF
#!/bin/sh
case "\$1" in
--help) "$ksfont" --help | sed 1d ;;
--version) "$ksfont" --version | sed -n 1p ;;
*) exec "$ksfont" "\$@" ;;
esac
EOF
chmod +x "$work/ksfont"

help2man --no-info --section=1 --name="index fonts, resolve CAD font names, measure, draw and estimate text" \
    --include="$work/ksfont.h2m" --output="$work/ksfont.1" "$work/ksfont"
# The exit statuses of --help become the page's own EXIT STATUS section.
sed 's/^\.SS "Exit status:"/.SH "EXIT STATUS"/' "$work/ksfont.1" | gzip -9n >"$output.tmp"
mv "$output.tmp" "$output"
