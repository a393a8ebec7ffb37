#!/usr/bin/env bash
# On the start screen the function keys open the log and the save folder with the system's
# opener, Ctrl+S saves nothing: there is no model to save, and the open command, bound to the
# "=" key (187) in the settings file, asks for a file when "=" is pressed.
. "$(dirname "$0")/lib.sh"

sed -e 's/"key_open": 79,/"key_open": 187,/' -e 's/"key_open_control": true,/"key_open_control": false,/' \
  "$(dirname "$0")/../settings/settings_default.kvdata" > "$KELVORA_HOME/Data/settings.kvdata"
grep -q '"key_open": 187,' "$KELVORA_HOME/Data/settings.kvdata" || fail "could not bind the open command"

recording_opener

# wait_opened TEXT: waits until the opener was called with exactly this argument
wait_opened() {
  for _ in $(seq 100); do
    grep -qxF -- "$1" "$E2E_ROOT/opened" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "the opener never got '$1' (got: $(cat "$E2E_ROOT/opened" 2>/dev/null))"
}

start_app
focus_app

xdotool key F11
wait_opened "$SAVE/log.txt"
xdotool key F9
wait_opened "$SAVE/"

files_now() { (cd "$E2E_ROOT" && find home save -newer "$E2E_ROOT/mark" -type f ! -name log.txt | sort); }
touch "$E2E_ROOT/mark"
sleep 1.1  # past the mark's time stamp
# Control stays down over several frames, as a person holds it.
xdotool keydown ctrl
sleep 0.2
xdotool key s
sleep 0.2
xdotool keyup ctrl
sleep 1
kill -0 "$APP_PID" || fail "program ended after Ctrl+S"
[ -z "$(files_now)" ] || fail "Ctrl+S on the start screen wrote: $(files_now)"
[ "$(grep -c . "$E2E_ROOT/opened")" = 2 ] || fail "unexpected opener calls: $(cat "$E2E_ROOT/opened")"
grep -q "\[question\]\|\[message\]\|\[open dialog\]" "$E2E_ROOT/stderr" && fail "a dialog appeared"

xdotool key equal
for _ in $(seq 50); do
  grep -q "\[open dialog\]" "$E2E_ROOT/stderr" && break
  sleep 0.1
done
grep -q "\[open dialog\]" "$E2E_ROOT/stderr" || fail "the = key did not run the open command bound to it"
stop_app
echo "e2e keyboard shortcuts: passed"
