#!/bin/sh
# Two programs in one session on this machine, as two users would run them:
# one hosts and registers alice (101); the other joins (its query player is
# 102), registers bob (103), greets everyone and asks the host for the count,
# the ids and a name; the host answers the greeting to everyone. The joiner
# is then killed: the host sees bob depart, and ends with "exit" and code 0.
# The session probe (a small program built beside the tests) prints each step.
set -u
probe="$(dirname "$1")/../tests/net_probe"
set -- "$probe"
. "$(dirname "$0")/../support/whole_program.sh"
[ -x "$probe" ] || fail "no session probe at $probe"

# Each program keeps its own log and output.
top="$dir"
dir="$top/host"
log="$dir/ErrorLog.txt"
joined="$top/join"
mkdir -p "$dir" "$joined"
hostOut="$dir/out.txt"
joinOut="$joined/out.txt"
seen() { echo "host: $(tr '\n' '|' <"$hostOut") join: $(tr '\n' '|' <"$joinOut" 2>/dev/null)"; }

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
TMPDIR="$dir" VT_PROBE_ROLE=host VT_PROBE_PORT="$port" "$probe" >"$hostOut" 2>"$dir/err.txt" &
pid=$!
wait_for 'grep -q "^player 101$" "$hostOut"' || fail "the host did not start its session: $(seen)"
grep -q "^host 1$" "$hostOut" || fail "hosting failed: $(seen)"

TMPDIR="$joined" VT_PROBE_ROLE=join VT_PROBE_PORT="$port" "$probe" >"$joinOut" 2>"$joined/err.txt" &
other=$!
wait_for 'grep -q "^join 1$" "$joinOut"' || fail "joining failed: $(seen)"
wait_for 'grep -q "^sent 1$" "$joinOut"' || fail "the joiner did not get through its steps: $(seen)"
for line in "player 103" "count 2" "ids 101 103" "name 101 alice"; do
  grep -q -x "$line" "$joinOut" || fail "the joiner did not print \"$line\": $(seen)"
done

wait_for 'grep -q "^message 101 from 103: hello all$" "$hostOut"' || fail "the greeting did not reach the host: $(seen)"
wait_for 'grep -q "^message 103 from 101: hi everyone$" "$joinOut"' || fail "the answer did not reach the joiner: $(seen)"
[ "$(grep -c "^message " "$joinOut")" -eq 1 ] || fail "the joiner got its own greeting back: $(seen)"

kill -9 "$other"
wait "$other" 2>/dev/null
other=""
wait_for 'grep -q "^departed 103$" "$hostOut"' || fail "the host did not see bob depart: $(seen)"
finish "the host after bob departed"
grep -q -x "count 1" "$hostOut" || fail "the host still counts bob: $(seen)"
echo "ok"
