#!/bin/sh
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

cp "$include" "$work/ksfont.h2m"
{
    echo "[COMMANDS]"
    for command in $commands; do
        echo ".SS $command"
        echo ".nf"
        # roff: backslashes doubled, a leading dot or quote escaped.
        "$ksfont" "$command" --help | sed -e '/^Exit status:/,$d' -e 's/\\/\\\\/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"
        echo ".fi"
    done
} >>"$work/ksfont.h2m"

help2man --no-info --section=1 --name="index fonts, resolve CAD font names, measure, draw and estimate text" \
    --include="$work/ksfont.h2m" --output="$work/ksfont.1" "$ksfont"
# The exit statuses of --help become the page's own EXIT STATUS section.
sed 's/^\.SS "Exit status:"/.SH "EXIT STATUS"/' "$work/ksfont.1" | gzip -9n >"$output.tmp"
mv "$output.tmp" "$output"
