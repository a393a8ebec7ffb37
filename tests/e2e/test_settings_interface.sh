#!/usr/bin/env bash
# The interface and graphics settings as a new user changes them: the dark theme darkens the
# settings panel at once; a translation lacking three texts is reported and written into the
# settings file at once; wind off and a snap size of 0 are written when the window closes, the
# size as the least step; the next start is dark from its first frame and loads the translation.
. "$(dirname "$0")/lib.sh"

LANGUAGES=$KELVORA_HOME/Data/Languages
SETTINGS=$KELVORA_HOME/Data/settings.kvdata
grep -v -e '"openmodelbackup":' -e '"confirmnew":' -e '"toolpivot":' "$LANGUAGES/english.kvlanguage" \
  > "$LANGUAGES/test.kvlanguage"
printf 'ok\nno\n' > "$E2E_ROOT/answers"

# brightness FILE X Y: red + green + blue of a pixel of a screenshot
brightness() { pixel "$1" "$2" "$3" | awk '{ print $1 + $2 + $3 }'; }

start_app "$E2E_ROOT/answers"
focus_app
click_control startupnewmodel
wait_log "Creating model"
click_control menu
click_control menusettings
click_control interfaceclose
# The panel's scroll bar eases in as the category opens, moving the rows: click them at rest.
read -r darkx darky < <(settled_centre settingsthemedark)

# A point of the panel's own background: left of the theme buttons, in the row's margin.
read -r tx ty < <(control_box settingsthemelight | awk '{ printf "%d %d\n", $1 - 6, $2 + $4 / 2 }')
settled_shot "$E2E_ROOT/light.xwd"
light=$(brightness "$E2E_ROOT/light.xwd" "$tx" "$ty")
click_at "$darkx" "$darky"
settled_shot "$E2E_ROOT/dark.xwd"
dark=$(brightness "$E2E_ROOT/dark.xwd" "$tx" "$ty")
[ "$dark" -lt "$light" ] || fail "the dark theme did not darken the panel: $light, then $dark"

click_control settingslanguage
click_control test.kvlanguage
wait_log "Loading language file: $LANGUAGES/test.kvlanguage"
wait_log "will display as English"
grep -q "Some texts are missing in the translation" "$E2E_ROOT/stderr" || fail "no box about the missing texts"
grep -q '"language_filename": "test.kvlanguage"' "$SETTINGS" || fail "the language was not saved at once"

click_control graphicsclose
click_control settingsgraphicswind
# The menu panel slides back in, so the view's snap bar is free.
click_control menu
wait_frames 20
click_control toolsetsnap
# The snap size field's second line is its input box: a click selects the text, typing replaces it.
read -r bx by < <(awk -F'\t' '$1 == "toolsetsnapsize" { k++; if (k == 2) { printf "%d %d\n", $2 + $4 / 2, $3 + $5 / 2; exit } }' \
  "$KELVORA_CONTROL_TRACE")
[ -n "${bx:-}" ] || fail "the snap size box is not in the trace"
click_at "$bx" "$by"
xdotool type --delay 80 "0"
xdotool key Return
wait_frames 4

stop_app
for expected in '"theme": "dark"' '"wind": false' '"snap": true' '"snap_size": 0.0001' \
  '"language_filename": "test.kvlanguage"'; do
  grep -qF "$expected" "$SETTINGS" || fail "the settings file lacks $expected: $(cat "$SETTINGS")"
done

# The next start: dark from the first frame of the start screen, the translation loaded.
printf 'ok\n' > "$E2E_ROOT/answers"
start_app "$E2E_ROOT/answers"
focus_app
screenshot "$E2E_ROOT/start.xwd"
[ "$(brightness "$E2E_ROOT/start.xwd" 5 "$((SHOT_HEIGHT - 5))")" -lt 200 ] || fail "the start screen is not dark"
wait_log "Loading language file: $LANGUAGES/test.kvlanguage"
stop_app
no_sanitizer_errors
echo "e2e settings interface: passed"
