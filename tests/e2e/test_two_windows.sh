#!/usr/bin/env bash
# Two windows of the program at once: the second tells of no crash and leaves the first one's log
# alone, keeping a log and a temporary copy of its own; each edits and saves its own model, a
# save of the recent list keeps what the other window wrote into it, and each window ends cleanly,
# handing its own log over.
. "$(dirname "$0")/lib.sh"
FIXTURES="$(dirname "$0")/../model/fixtures/written"

for name in first second; do
  mkdir -p "$E2E_ROOT/$name"
  cp "$FIXTURES/rich.ormodel" "$FIXTURES"/*.png "$E2E_ROOT/$name/"
done
printf '%s\n' "$E2E_ROOT/first/rich.ormodel" > "$E2E_ROOT/answers"
printf '%s\n' "$E2E_ROOT/second/rich.ormodel" > "$E2E_ROOT/answers2"
RECENT=$KELVORA_HOME/Data/recent.kvdata

# drive N: the helpers drive window N (1 or 2) from here on: its process, trace, log and window
drive() {
  APP_PID=${PIDS[$1]}
  WINDOW=${WINDOWS[$1]:-}
  KELVORA_CONTROL_TRACE=${TRACES[$1]}
  LOG=$SAVE/${LOGS[$1]}
  [ -z "$WINDOW" ] || raise
}

# raise: the driven window on top of the other, which would take its clicks, and given the keys
raise() {
  xdotool windowraise "$WINDOW"
  xdotool windowfocus --sync "$WINDOW"
  wait_frames 2
}

# edit_and_save FOLDER: opens the model in the folder, gives it a block and saves it
edit_and_save() {
  control_key o
  wait_log "load_folder: $1"
  click_control toolsetaddblock
  wait_log "Created: block"
  control_key s
  wait_log "Model saved"
}

declare -a PIDS WINDOWS TRACES=("" "$KELVORA_CONTROL_TRACE" "$E2E_ROOT/controls2.trace") LOGS=("" log.txt log2.txt)
start_app "$E2E_ROOT/answers"
PIDS[1]=$APP_PID
focus_app
WINDOWS[1]=$WINDOW

KELVORA_CONTROL_TRACE=${TRACES[2]} KELVORA_DIALOG_ANSWERS=$E2E_ROOT/answers2 \
  "$BUILD/kelvora" >"$E2E_ROOT/stdout2" 2>"$E2E_ROOT/stderr2" &
PIDS[2]=$!
trap 'kill -9 "${PIDS[2]}" 2>/dev/null && wait "${PIDS[2]}" 2>/dev/null; cleanup' EXIT
drive 2
focus_app
WINDOWS[2]=$WINDOW
raise
grep -q '^\[message\]' "$E2E_ROOT/stderr2" && fail "the second window told: $(grep '^\[message\]' "$E2E_ROOT/stderr2")"
grep -q "Old log found" "$SAVE/log2.txt" && fail "the second window took the first one's log for a crash"
[ -e "$SAVE/log_previous.txt" ] && fail "the first window's log was moved aside"
grep -qF "Windows startup" "$SAVE/log.txt" || fail "the first window's log is gone"

edit_and_save "$E2E_ROOT/second"
[ -s "$SAVE/tmp2.file" ] || fail "the second window read no file through a temporary copy of its own"
drive 1
edit_and_save "$E2E_ROOT/first"
for name in first second; do
  grep -qF "$E2E_ROOT/$name/rich.ormodel" "$RECENT" || fail "the recent list lost the $name window's model"
done

drive 2
stop_app
grep -qF "Closing..." "$SAVE/log_previous2.txt" || fail "the second window did not hand its log over"
[ -e "$SAVE/log2.txt" ] && fail "the second window left its log behind"
grep -qF "Windows startup" "$SAVE/log.txt" || fail "the second window's end took the first one's log"
drive 1
stop_app
grep -qF "Closing..." "$SAVE/log_previous.txt" || fail "the first window did not hand its log over"
[ -e "$SAVE/log.txt" ] && fail "the first window left its log behind"
for name in first second; do
  grep -qF "$E2E_ROOT/$name/rich.ormodel" "$RECENT" || fail "the recent list lost the $name window's model at the end"
done
echo "e2e two windows: passed"
