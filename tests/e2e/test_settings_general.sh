#!/usr/bin/env bash
# A new user rebinds undo to U in the controls settings: Ctrl+Z stops undoing and U undoes.
# Closing the settings writes the binding at once; the frame rate chosen in the general settings
# is written when the window closes, and the next start undoes with U again.
. "$(dirname "$0")/lib.sh"

SETTINGS=$KELVORA_HOME/Data/settings.kvdata
printf '%s\n' no > "$E2E_ROOT/answers"

# x of the control named NAME in the last frame, or nothing when it was not drawn
control_x() {
  NAME=$1 awk -F'\t' '$1 == ENVIRON["NAME"] { print $2; exit }' "$KELVORA_CONTROL_TRACE" 2>/dev/null || true
}

# at_x NAME X: the last frame drew the control at x X
at_x() { [ "$(control_x "$1")" = "$2" ]; }

# wait_x NAME X: waits until a frame draws the control at x X (a slide has come to rest)
wait_x() {
  wait_until "'$1' never came to rest at x $2" at_x "$1" "$2"
}

# settings CATEGORY: opens the menu, the settings in its extension and the category
settings() {
  click_control menu
  wait_x menunewmodel 0
  click_control menusettings
  settled_centre "${1}close" > /dev/null
  click_control "${1}close"
}

# holds KEY VALUE: the settings file holds "KEY": VALUE
holds() {
  grep -qE "\"$1\": *$2[,[:space:]]*\$" "$SETTINGS" 2>/dev/null
}

# wait_holds KEY VALUE: waits until the settings file holds the value
wait_holds() {
  wait_until "settings.kvdata never held \"$1\": $2" holds "$1" "$2"
}

start_app "$E2E_ROOT/answers"
focus_app
click_control startupnewmodel
wait_log "Creating model"

cp "$SETTINGS" "$E2E_ROOT/settings.before"
settings controls
# The edit button fades in over its row; once clicked, the row waits for the key.
read -r x y < <(box_centre settingskeyundo)
xdotool mousemove --window "$WINDOW" "$x" "$y"
wait_frames 4
click_control settingskeyundoeditbutton
wait_frames 2
xdotool key u
wait_frames 2

cmp -s "$SETTINGS" "$E2E_ROOT/settings.before" || fail "the settings were written while the settings stayed open"
click_control menupanelclose
wait_holds key_undo 85
holds key_undo_control false || fail "the new undo binding still asks for Control"
click_control menu
wait_frames 20

click_control toolsetaddblock
wait_log "Created: block"
control_key z
wait_frames 4
grep -qF "Undo: " "$SAVE/log.txt" && fail "Ctrl+Z still undid"
xdotool key u
wait_log "Undo: action_element_create"

settings general
click_control settingsfps30
wait_frames 4
stop_app
holds fps 30 || fail "closing the window did not keep the frame rate"
holds key_undo 85 || fail "closing the window lost the undo binding"

start_app "$E2E_ROOT/answers"
focus_app
new_model_with_block
xdotool key u
wait_log "Undo: action_element_create"
stop_app
echo "e2e settings general: passed"
