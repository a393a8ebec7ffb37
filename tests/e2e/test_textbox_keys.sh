#!/usr/bin/env bash
# Typing into the text box harness: "a1b2" into the number box keeps "12"; Ctrl+A and Ctrl+C copy
# it, Tab moves to the text box with its text selected, Ctrl+V puts the copy in its place and
# Enter ends the edit. The texts the harness writes at its end show the copy.
. "$(dirname "$0")/lib.sh"

. "$(dirname "$0")/textbox_harness.sh"

start_harness

control() { control_key "$1"; wait_frames 2; }

xdotool type --delay 100 "a1b2"
wait_line "number: 12"
control a
control c
xdotool key Tab
wait_line "focus: text"
control v
wait_line "text: 12"
xdotool key Return
wait_line "focus: none"
stop_app
tail -n 3 "$E2E_ROOT/stdout" | tr '\n' '|' | grep -qxF "end|number: 12|text: 12|" ||
  fail "texts at the end: $(tr '\n' '|' < "$E2E_ROOT/stdout")"
echo "ok"
