#!/usr/bin/env bash
# Typing into the text box harness: "a1b2" into the number box keeps "12"; Ctrl+A and Ctrl+C copy
# it, Tab moves to the text box with its text selected, Ctrl+V puts the copy in its place and
# Enter ends the edit. The texts the harness writes at its end show the copy.
. "$(dirname "$0")/lib.sh"

HARNESS=$BUILD/tests/textbox_harness
[ -x "$HARNESS" ] || fail "no harness at $HARNESS"
"$HARNESS" >"$E2E_ROOT/stdout" 2>"$E2E_ROOT/stderr" &
APP_PID=$!
for _ in $(seq 300); do
  grep -qx ready "$E2E_ROOT/stdout" && break
  sleep 0.1
done
grep -qx ready "$E2E_ROOT/stdout" || fail "the harness drew no frame"
WINDOW=$(xdotool search --onlyvisible --name '^Kelvora text boxes$' | head -n 1)
[ -n "$WINDOW" ] || fail "no harness window"
xdotool windowfocus --sync "$WINDOW"
sleep 0.3

# Control is held over several frames, as a person holds it.
control() {
  xdotool keydown ctrl
  sleep 0.4
  xdotool key "$1"
  sleep 0.4
  xdotool keyup ctrl
  sleep 0.4
}

xdotool type --delay 100 "a1b2"
sleep 0.4
control a
control c
xdotool key Tab
sleep 0.4
control v
xdotool key Return
sleep 0.5
stop_app
grep -qx "number: 12" "$E2E_ROOT/stdout" || fail "number box: $(tr "\n" " " < "$E2E_ROOT/stdout")"
grep -qx "text: 12" "$E2E_ROOT/stdout" || fail "text box: $(tr "\n" " " < "$E2E_ROOT/stdout")"
echo "ok"
