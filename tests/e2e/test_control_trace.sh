#!/usr/bin/env bash
# The running program replaces its control trace after every frame when asked to, with the
# frame's number first, and writes none otherwise; the helpers read a control's box and the frame
# number from the trace.
. "$(dirname "$0")/lib.sh"

start_app
wait_log "External library"
wait_frame
# Each frame writes it afresh, under its own number.
first=$(frame_number)
wait_frames 3
[ "$(frame_number)" -ge $((first + 3)) ] || fail "the trace was not replaced"
head -n 1 "$KELVORA_CONTROL_TRACE" | grep -qx $'#frame\t[0-9]*' || fail "the trace does not start with its frame"
control_box startupnewmodel > /dev/null
xdotool search --sync --onlyvisible --pid "$APP_PID" >/dev/null || fail "window not found by the program's pid"
stop_app

# The helpers take names with spaces and boxes with fractions.
printf '#frame\t12\nmenusave\t10\t20\t100\t24\nModel name\t-3\t0.5\t12.25\t30\n' > "$KELVORA_CONTROL_TRACE"
[ "$(control_box "Model name")" = "-3 0.5 12.25 30" ] || fail "control_box misread the trace"
[ "$(control_box menusave)" = "10 20 100 24" ] || fail "control_box misread the trace"
if (control_box "Model" 2>/dev/null); then fail "control_box matched part of a name"; fi
[ "$(frame_number)" = 12 ] || fail "frame_number misread the trace"

# Without the variable nothing is written.
rm -f "$KELVORA_CONTROL_TRACE"
unset KELVORA_CONTROL_TRACE
start_app
wait_log "External library"
# A drawn window: the frames ran that would have written a trace.
drawn() {
  screenshot "$E2E_ROOT/shot.xwd"
  [ "$(pixel "$E2E_ROOT/shot.xwd" 10 $((SHOT_HEIGHT - 10)))" != "0 0 0" ]
}
wait_until "the window was never drawn" drawn
stop_app
[ -z "$(ls "$E2E_ROOT" | grep trace)" ] || fail "a trace was written without the variable"
echo "e2e control trace: passed"
