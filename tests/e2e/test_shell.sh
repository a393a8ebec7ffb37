#!/usr/bin/env bash
# The program starts, logs, ends cleanly on SIGTERM, notices a crashed run and stops with a
# message when a library is missing.
. "$(dirname "$0")/lib.sh"

# A clean run: the log moves to log_previous.txt, ending with "Closing...".
start_app
wait_log "External library"
wait_frame
stop_app
[ -f "$SAVE/log.txt" ] && fail "log.txt left after a clean exit"
tail -n 1 "$SAVE/log_previous.txt" | grep -q " Closing...$" || fail "log_previous.txt does not end with Closing..."

# A crash: the next start keeps the old log, says so, and offers a report.
start_app
wait_log "External library"
kill_app
printf 'ok\nno\n' > "$E2E_ROOT/answers"
start_app "$E2E_ROOT/answers"
wait_log "Old log found"
wait_frame
stop_app
grep -q "didn't close properly" "$E2E_ROOT/stderr" || fail "no crash message"
grep -q "report the crash" "$E2E_ROOT/stderr" || fail "no crash-report question"

# A missing library stops the start-up with one message.
rm "$KELVORA_HOME/Data/file.so"
start_app
wait_exit
[ "$(grep -c 'could not be found' "$E2E_ROOT/stderr")" = 1 ] || fail "expected one missing-file message"
grep -q "Missing file: Data/file.so" "$SAVE/log.txt" || fail "log lacks Missing file"
echo "e2e shell: passed"
