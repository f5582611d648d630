#!/bin/sh
# Runs one test command with a TMPDIR of its own, removed afterwards.
d=$(mktemp -d "${TMPDIR:-/tmp}/vt-test.XXXXXX") || exit 1
TMPDIR="$d" "$@"
rc=$?
rm -rf "$d"
exit $rc
