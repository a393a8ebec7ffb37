#!/usr/bin/env bash
# The program starts in English with its window named Kelvora; a translation that lacks texts is
# reported once, in a box and in the log, listing the missing keys in order.
. "$(dirname "$0")/lib.sh"

LANGUAGES=$KELVORA_HOME/Data/Languages
start_app
wait_log "Loading language file: $LANGUAGES/english.kvlanguage"
named_window() { [ -n "$(xdotool search --onlyvisible --name '^Kelvora$' | head -n 1)" ]; }
wait_until "no window named Kelvora" named_window
stop_app

# Three texts left out of a copy of the English file (none is the last of its group).
grep -v -e '"openmodelbackup":' -e '"confirmnew":' -e '"toolpivot":' "$LANGUAGES/english.kvlanguage" \
  > "$LANGUAGES/short.kvlanguage"
printf '{ "format": 0, "interface": { "language_filename": "short.kvlanguage" } }\n' \
  > "$KELVORA_HOME/Data/settings.kvdata"
printf 'ok\n' > "$E2E_ROOT/answers"
start_app "$E2E_ROOT/answers"
wait_log "Loading language file: $LANGUAGES/short.kvlanguage"
wait_log "will display as English"
# The start-up is over once a frame has run.
wait_frame
stop_app
[ "$(grep -c '^\[message\]' "$E2E_ROOT/stderr")" = 1 ] || fail "expected exactly one message box"
grep -q "Some texts are missing in the translation" "$E2E_ROOT/stderr" || fail "no box about the missing texts"
[ "$(grep -c 'will display as English' "$SAVE/log_previous.txt")" = 1 ] || fail "expected one log entry"
first=$(grep -n '^filedialogopenmodelbackup: Model backups$' "$SAVE/log_previous.txt" | cut -d: -f1)
second=$(grep -n '^questionconfirmnew: ' "$SAVE/log_previous.txt" | cut -d: -f1)
third=$(grep -n '^toolsettoolpivot: Pivot$' "$SAVE/log_previous.txt" | cut -d: -f1)
[ -n "$first" ] && [ -n "$second" ] && [ -n "$third" ] || fail "the log does not list the three keys"
[ $((first + 1)) = "$second" ] && [ $((second + 1)) = "$third" ] || fail "the three keys are not listed in order"
echo "e2e language: passed"
