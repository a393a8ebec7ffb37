#!/usr/bin/env bash
# On the start screen the function keys open the log and the save folder with the system's
# opener, Ctrl+S saves nothing: there is no model to save, and the open command, bound to the
# "=" key (187) in the settings file, asks for a file when "=" is pressed.
. "$(dirname "$0")/lib.sh"

sed -e 's/"key_open": 79,/"key_open": 187,/' -e 's/"key_open_control": true,/"key_open_control": false,/' \
  "$(dirname "$0")/../settings/settings_default.kvdata" > "$KELVORA_HOME/Data/settings.kvdata"
grep -q '"key_open": 187,' "$KELVORA_HOME/Data/settings.kvdata" || fail "could not bind the open command"

recording_opener

# opened TEXT: the opener was called with exactly this argument
opened() { grep -qxF -- "$1" "$E2E_ROOT/opened" 2>/dev/null; }

# wait_opened TEXT: waits until the opener was called with exactly this argument
wait_opened() {
  wait_until "the opener never got '$1'" opened "$1"
}

start_app
focus_app

xdotool key F11
wait_opened "$SAVE/log.txt"
xdotool key F9
wait_opened "$SAVE/"

# Every file but the log, with its size and time of change to the nanosecond.
files_now() { (cd "$E2E_ROOT" && find home save -type f ! -name log.txt -printf '%p %s %T@\n' | sort); }
before=$(files_now)
control_key s
# Ctrl+S is taken in the Step of the frame that sees it; anything it put off runs in the next.
wait_frames 4
kill -0 "$APP_PID" || fail "program ended after Ctrl+S"
[ "$(files_now)" = "$before" ] || fail "Ctrl+S on the start screen wrote: $(diff <(echo "$before") <(files_now))"
[ "$(grep -c . "$E2E_ROOT/opened")" = 2 ] || fail "unexpected opener calls: $(cat "$E2E_ROOT/opened")"
grep -q "\[question\]\|\[message\]\|\[open dialog\]" "$E2E_ROOT/stderr" && fail "a dialog appeared"

xdotool key equal
open_dialog() { grep -q "\[open dialog\]" "$E2E_ROOT/stderr"; }
wait_until "the = key did not run the open command bound to it" open_dialog
stop_app
echo "e2e keyboard shortcuts: passed"
