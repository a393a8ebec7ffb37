#!/usr/bin/env bash
# The position fields of the element editor take typed values, Tab moves on to the next field, the
# value menu's reset puts a field back to 0, and one click on a field left of the one typed in
# takes the keyboard: Ctrl+S then writes the block at (4, 7, 3) in the model's axes (the second
# field edits the up axis while z-is-up is off, the file keeps z up).
. "$(dirname "$0")/lib.sh"

MODELS=$E2E_ROOT/models
mkdir -p "$MODELS"
printf '%s\n' "$MODELS/moved.ormodel" > "$E2E_ROOT/answers"

start_app "$E2E_ROOT/answers"
focus_app
new_model_with_block

click_control positionclose
read -r X Y < <(field_centre elementeditorpositionx)
click_at "$X" "$Y"
wait_frames 2
xdotool type --delay 80 "5"
wait_frames 2
xdotool key Tab
wait_count "Action: action_el_pos" 1
wait_frames 2
xdotool type --delay 80 "3"
wait_frames 2
# Enter ends the typing: shortcuts wait while a box has the keyboard, and a right press or a menu
# choice does not take it away.
xdotool key Return
wait_count "Action: action_el_pos" 2

# The x field's value menu: reset puts x back to 0.
read -r X Y < <(field_centre elementeditorpositionx)
click_at "$X" "$Y" 3
click_control contextmenuvaluereset
wait_count "Action: action_el_pos" 3

# The third field, then one click on the first, beside its number: the first is drawn before the
# field being typed in gives the keyboard up, and still takes it.
read -r X Y < <(field_centre elementeditorpositionz)
click_at "$X" "$Y"
xdotool type --delay 80 "7"
wait_count "Action: action_el_pos" 4
read -r X Y < <(box_centre elementeditorpositionx)
click_at "$X" "$Y"
xdotool type --delay 80 "4"
wait_count "Action: action_el_pos" 5
xdotool key Return
wait_frames 2

control_key s
wait_count "Model saved" 2
FILE=$MODELS/moved.ormodel
[ -s "$FILE" ] || fail "no model file was written"
grep -q '"position": \[ 4, 7, 3 \]' "$FILE" || fail "the block is not at (4, 7, 3): $(cat "$FILE")"

stop_app
echo "e2e element editor transform: passed"
