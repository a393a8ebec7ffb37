#!/usr/bin/env bash
# A person's first model with the real clock: before each value typed they stop to think for a
# few seconds, long enough for the window to stop drawing. Every value still lands in its field
# (the element editor's X position, the part's name, the model's name), no letter reaches the
# tool shortcuts, and Ctrl+S saves them all under the name the person types into zenity's save
# dialog, which starts in the program's Models folder.
. "$(dirname "$0")/lib.sh"

MODELS=$KELVORA_HOME/Models
mkdir -p "$MODELS"
FILE=$MODELS/first.ormodel
SAVE_TITLE=$(english_text filedialog savemodelcaption)
[ -n "$SAVE_TITLE" ] || fail "no caption for the save dialog"
NEW_PART=$(english_text assets newpart)
[ -n "$NEW_PART" ] || fail "no text for an unnamed part"

# no_tool_switched WHAT: the select tool shows no manipulator in the view; a typed G or R that
# reached the shortcuts would show one
no_tool_switched() {
  wait_frames 2
  if grep -q '^viewcontrol' "$KELVORA_CONTROL_TRACE"; then fail "a typed letter switched the tool: $1"; fi
}

# think_and_type X Y TEXT: clicks the field at (X, Y), thinks, types the text and Enter. The
# frame loop stops drawing a second's worth of passes after the last input; on a slow machine
# that takes longer than the pause, so the thinking lasts until as many passes have run.
think_and_type() {
  click_at "$1" "$2"
  person_pause 3
  wait_frames 70
  xdotool type --delay 120 "$3"
  wait_frames 2
  xdotool key Return
  wait_frames 2
}

start_as_person
focus_app
new_model_with_block

click_control positionclose
read -r x y < <(field_centre elementeditorpositionx)
think_and_type "$x" "$y" 5
wait_count "Action: action_el_pos" 1

click_control "$NEW_PART"
wait_count "Action: action_el_select" 1
read -r x y < <(field_centre elementeditorpartname)
think_and_type "$x" "$y" Gear
control_box Gear > /dev/null
no_tool_switched "the part's name"

click_control modelpropertiesclose
# The field traces itself with its caption, then its input box: the click goes to the box.
control_box assetsplayerskin > /dev/null
read -r x y < <(settled_nth assetsmodelname 2)
think_and_type "$x" "$y" Rover
no_tool_switched "the model's name"

control_key_dialog s "$SAVE_TITLE"
zenity_keys "$SAVE_TITLE" "type:first.ormodel" Return
# A new model is saved once into the temporary folder as it is made; this is the second save.
wait_count "Model saved" 2
[ -s "$FILE" ] || fail "Ctrl+S wrote no model where the save dialog said"
SAVED=$(tr -d '\r\t' < "$FILE")
grep -q '"name": "Rover"' <<< "$SAVED" || fail "the model is not named Rover: $SAVED"
grep -q '"name": "Gear"' <<< "$SAVED" || fail "the part is not named Gear: $SAVED"
pos=$(grep '"position"' <<< "$SAVED" | tail -n 1)
[ "$(echo "$pos" | awk -F'[][,]' '{ print $2 + 0 }')" = 5 ] || fail "the typed X position is not saved: $pos"

stop_app
no_sanitizer_errors
echo "e2e person first model: passed"
