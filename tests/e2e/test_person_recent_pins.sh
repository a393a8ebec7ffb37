#!/usr/bin/env bash
# A person opens a model, quits, pins it on the next start's list and quits without opening
# anything: the third start shows it pinned. With the real clock and no scripted answers; the open
# dialog, zenity's, starts in the program's Models folder, where the person types the model's name
# into its location field (Ctrl+L).
. "$(dirname "$0")/lib.sh"

MODELS=$KELVORA_HOME/Models
MODEL=$MODELS/robot.ormodel
RECENT=$KELVORA_HOME/Data/recent.kvdata
mkdir -p "$MODELS"
cp "$(dirname "$0")/fixtures/block.ormodel" "$MODEL"
OPEN_TITLE=$(english_text filedialog openmodelcaption)
[ -n "$OPEN_TITLE" ] || fail "no caption for the open dialog"

listed() { grep -qF "\"filename\": \"$MODEL\"" "$RECENT" 2>/dev/null; }
pinned() { grep -qF '"pinned": true' "$RECENT" 2>/dev/null; }

start_as_person
focus_app
control_key_dialog o "$OPEN_TITLE"
zenity_keys "$OPEN_TITLE" ctrl+l "type:robot.ormodel" Return
wait_log "load_folder: $MODELS"
wait_until "the opened model never entered the recent list" listed
pinned && fail "a model opened for the first time is pinned"
stop_app

# The next start lists it; the user reads the list a while, then pins the row under the mouse.
start_as_person
focus_app
person_pause 2
read -r rx ry < <(box_centre robot.ormodel)
xdotool mousemove --window "$WINDOW" "$rx" "$ry"
read -r px py < <(box_centre "recentpin$MODEL")
click_at "$px" "$py"
stop_app
pinned || fail "the pin was not written to the recent list: $(cat "$RECENT")"

# Started again with the mouse away from the list: the row is drawn pinned.
start_as_person
focus_app
xdotool mousemove --window "$WINDOW" 5 5
wait_frames 2
traced_box robot.ormodel > /dev/null || fail "the model is no longer listed"
traced_box "recentpin$MODEL" > /dev/null || fail "the row is not shown pinned"
pinned || fail "the start lost the pin: $(cat "$RECENT")"
stop_app
no_sanitizer_errors

echo "e2e person recent pins: passed"
