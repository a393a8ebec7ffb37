#!/usr/bin/env bash
# The running program replaces its control trace after every frame when asked to, and writes
# none otherwise; the helpers read a control's box from the trace.
. "$(dirname "$0")/lib.sh"

start_app
wait_log "External library"
for _ in $(seq 100); do [ -f "$KELVORA_CONTROL_TRACE" ] && break; sleep 0.1; done
[ -f "$KELVORA_CONTROL_TRACE" ] || fail "no control trace written"
# Each frame writes it afresh.
first=$(date -r "$KELVORA_CONTROL_TRACE" +%s%N)
for _ in $(seq 100); do
  [ "$(date -r "$KELVORA_CONTROL_TRACE" +%s%N)" != "$first" ] && break
  sleep 0.1
done
[ "$(date -r "$KELVORA_CONTROL_TRACE" +%s%N)" != "$first" ] || fail "the trace was not replaced"
xdotool search --sync --onlyvisible --pid "$APP_PID" >/dev/null || fail "window not found by the program's pid"
stop_app

# The helpers take names with spaces and boxes with fractions.
printf 'menusave\t10\t20\t100\t24\nModel name\t-3\t0.5\t12.25\t30\n' > "$KELVORA_CONTROL_TRACE"
[ "$(control_box "Model name")" = "-3 0.5 12.25 30" ] || fail "control_box misread the trace"
[ "$(control_box menusave)" = "10 20 100 24" ] || fail "control_box misread the trace"
if (control_box "Model" 2>/dev/null); then fail "control_box matched part of a name"; fi

# Without the variable nothing is written.
rm -f "$KELVORA_CONTROL_TRACE"
unset KELVORA_CONTROL_TRACE
start_app
wait_log "External library"
sleep 1
stop_app
[ -z "$(ls "$E2E_ROOT" | grep trace)" ] || fail "a trace was written without the variable"
echo "e2e control trace: passed"
