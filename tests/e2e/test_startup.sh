#!/usr/bin/env bash
# The start-up chain reaches the frame loop after its storage self-test, and stops with one
# access-error message when the data folder cannot take the test image.
. "$(dirname "$0")/lib.sh"

start_app
wait_log "file_delete_lib OK"
wait_log "Render init"
# The programs are checked on the frames after the first one.
wait_count " compiled: yes" 17
[ "$(grep -c ' compiled: ' "$SAVE/log.txt")" = 17 ] || fail "the log does not list the 17 shader programs once each"
# Frames run after the start-up.
wait_frames 3
kill -0 "$APP_PID" || fail "program ended after its start-up"
stop_app
[ -f "$KELVORA_HOME/Data/tmp.png" ] && fail "the self-test left Data/tmp.png"
[ -f "$SAVE/tmp.png" ] && fail "the self-test left tmp.png in the save folder"

mkdir "$KELVORA_HOME/Data/tmp.png"
printf 'ok\n' > "$E2E_ROOT/answers"
start_app "$E2E_ROOT/answers"
wait_exit
[ "$(grep -c '^\[message\]' "$E2E_ROOT/stderr")" = 1 ] || fail "expected exactly one message box"
grep -q "There was an error with the Kelvora startup." "$E2E_ROOT/stderr" || fail "no access error"
grep -q "Couldn't save to data_directory" "$SAVE/log.txt" || fail "log lacks the failed stage"
[ -f "$SAVE/log.txt" ] || fail "log.txt should stay after a failed start-up"
echo "e2e startup: passed"
