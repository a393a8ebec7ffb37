#!/usr/bin/env bash
# What the user left open stays open while the program draws nothing: a second after the last
# input the frame loop stops drawing, and a text field, a context menu and a held panel edge must
# still be there when the user comes back. Each pause is a few seconds' worth of the frame clock.
. "$(dirname "$0")/lib.sh"

# More than three seconds of frames at 60 a second, with no input.
IDLE_FRAMES=200

# no_tool_switched: the select tool shows no manipulator in the view, so a tool key that reached
# the shortcuts shows one
no_tool_switched() {
  wait_frames 2
  if grep -q '^viewcontrol' "$KELVORA_CONTROL_TRACE"; then fail "a typed letter switched the tool: $1"; fi
}

MODELS=$E2E_ROOT/models
mkdir -p "$MODELS"
FILE=$MODELS/idle.ormodel
printf '%s\n' "$FILE" > "$E2E_ROOT/answers"
start_app "$E2E_ROOT/answers"
focus_app
new_model_with_block

# A number field: clicked, left alone, then typed into.
click_control positionclose
read -r x y < <(field_centre elementeditorpositionx)
click_at "$x" "$y"
wait_frames $IDLE_FRAMES
xdotool type --delay 80 7
wait_frames 2
xdotool key Return
wait_count "Action: action_el_pos" 1

# The part's name field, with letters that are tool keys (G moves, R rotates).
NEW_PART=$(english_text assets newpart)
click_control "$NEW_PART"
wait_count "Action: action_el_select" 1
read -r x y < <(field_centre elementeditorpartname)
click_at "$x" "$y"
wait_frames $IDLE_FRAMES
xdotool type --delay 80 Body
wait_frames 2
no_tool_switched "the name field lost the keyboard after a pause"

# Its context menu left open, then Select all, another pause, and the new name typed over it.
click_at "$x" "$y" 3
control_box contextmenutextboxselectall > /dev/null
wait_frames $IDLE_FRAMES
click_control contextmenutextboxselectall
wait_gone contextmenutextboxselectall
wait_frames $IDLE_FRAMES
xdotool type --delay 80 Gear
wait_frames 2
xdotool key Return
control_box Gear > /dev/null
no_tool_switched "the name field lost the keyboard after its context menu"

# The right panel's edge held still halfway through a drag: the drag goes on when the mouse moves.
read -r ex ey ew eh < <(settled_box "panelresize right")
px=$((ex + ew / 2)) py=$((ey + eh / 2))
xdotool mousemove --window "$WINDOW" "$px" "$py"
wait_frames 2
xdotool mousedown 1
wait_frames 2
xdotool mousemove --window "$WINDOW" $((px - 20)) "$py"
wait_frames 2
wait_frames $IDLE_FRAMES
xdotool mousemove --window "$WINDOW" $((px - 40)) "$py"
wait_frames 2
xdotool mouseup 1
wait_frames 2
read -r nx _ < <(settled_box "panelresize right")
[ "$nx" -le $((ex - 35)) ] || fail "the panel edge held still was dropped: from $ex to $nx"

control_key s
wait_count "Model saved" 2
SAVED=$(tr -d '\r\t' < "$FILE")
grep -q '"name": "Gear"' <<< "$SAVED" || fail "the part is not named Gear: $SAVED"
pos=$(grep '"position"' <<< "$SAVED" | tail -n 1)
[ "$(echo "$pos" | awk -F'[][,]' '{ print $2 + 0 }')" = 7 ] || fail "the typed x position is not saved: $pos"

stop_app
no_sanitizer_errors
echo "e2e idle frames: passed"
