#!/bin/sh
# Runs a whole-program test, and once more when its first run fails: a run
# drives a real window with held keys, and on a loaded machine one such run can
# miss a frame. A second try is never silent: it is printed, and noted in
# $VT_ONE_MORE_TRY_NOTES when set (./test.sh lists those notes at its end).
#   one_more_try.sh NAME COMMAND [ARGS...]
name=$1
shift
"$@"
rc=$?
[ $rc -eq 0 ] && exit 0
echo "one more try: $name failed its first run (exit $rc); running it again"
"$@"
rc2=$?
if [ $rc2 -eq 0 ]; then
  note="$name failed its first run (exit $rc) and passed its one more try"
else
  note="$name failed its first run (exit $rc) and its one more try (exit $rc2)"
fi
echo "one more try: $note"
[ -n "${VT_ONE_MORE_TRY_NOTES:-}" ] && echo "$note" >>"$VT_ONE_MORE_TRY_NOTES"
exit $rc2
