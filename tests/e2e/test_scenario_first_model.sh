#!/usr/bin/env bash
# A new user's first model: from the start screen a new model; the view's tool set adds a part
# holding a block; the element editor takes its typed position and size; the move and rotate
# manipulators drag it; two undos and a redo step the shown values back and forth; the part gets
# a name in the element list and the editor; Ctrl+S asks where to save and writes the part and its
# block with the values shown.
. "$(dirname "$0")/lib.sh"

MODELS=$E2E_ROOT/models
mkdir -p "$MODELS"
FILE=$MODELS/first.ormodel
printf '%s\n' "$FILE" > "$E2E_ROOT/answers"
NEW_PART=$(english_text assets newpart)
[ -n "$NEW_PART" ] || fail "no text for an unnamed part"

# same BOX SHOT1 SHOT2: whether the box of the element editor looks alike in two step pictures
same() {
  [ "$(changed_pixels "$E2E_ROOT/$2.xwd" "$E2E_ROOT/$3.xwd" $1)" = 0 ]
}

start_app "$E2E_ROOT/answers"
focus_app
control_box startupnewmodel > /dev/null
step_shot start_screen

click_control startupnewmodel
wait_log "Creating model"
step_shot new_model

click_control toolsetaddblock
wait_log "Created: block"
step_shot block_added

# The block is selected; its editor's position, rotation and size categories open.
for category in positionclose rotationclose sizeclose; do
  click_control "$category"
  wait_frames 2
done
POSITION=$(settled_box elementeditorposition)
SIZE=$(settled_box elementeditorsize)
read -r rx ry _ < <(settled_box elementeditorrotationx)
ROTATION="$rx $ry 276 80"

# The view looks at (0, 0, 16): with the block's pivot 16 up it stays near the view's middle,
# where the manipulators' handles start.
type_field elementeditorpositionx 2 16 2
wait_count "Action: action_el_pos" 3
type_field elementeditorsizew 8 6 4
wait_count "Action: action_el_size" 3
step_shot values_typed

read -r cx cy < <(box_centre view)
# Along the x arrow, taken from the view's middle to its tip.
xdotool key g
read -r ax ay < <(settled_centre viewcontrol0)
read -r tx ty < <(awk -v cx="$cx" -v cy="$cy" -v ax="$ax" -v ay="$ay" 'BEGIN {
  d = sqrt((ax - cx) ^ 2 + (ay - cy) ^ 2); printf "%d %d\n", ax + 60 * (ax - cx) / d, ay + 60 * (ay - cy) / d }')
drag "$ax" "$ay" "$tx" "$ty"
wait_count "Action: action_el_pos" 4
step_shot moved
same "$POSITION" values_typed moved && fail "the move manipulator left the shown position as typed"

# Round the view's middle by 60 degrees from a point of the z ring.
xdotool key r
turn_z_ring "$cx" "$cy"
wait_log "Action: action_el_rot"
# The pointer leaves the view, so no handle is lit in the pictures that follow.
xdotool mousemove --window "$WINDOW" "$cx" $((cy * 2 - 10))
step_shot rotated
same "$ROTATION" moved rotated && fail "the rotate manipulator left the shown rotation as it was"

control_key z
wait_count "Undo: " 1
step_shot undo_rotate
same "$ROTATION" moved undo_rotate || fail "the first undo did not show the rotation before the turn"
same "$POSITION" moved undo_rotate || fail "the first undo changed the shown position"

control_key z
wait_count "Undo: " 2
step_shot undo_move
same "$POSITION" values_typed undo_move || fail "the second undo did not show the typed position"

control_key y
wait_count "Redo: " 1
step_shot redo_move
same "$POSITION" moved redo_move || fail "the redo did not show the moved position"
same "$ROTATION" moved redo_move || fail "the redo turned the block"
same "$SIZE" moved redo_move || fail "the shown size changed on the way"

# The part's row in the element list selects it; the editor's name field names it.
click_control "$NEW_PART"
wait_count "Action: action_el_select" 1
type_field elementeditorpartname Body
control_box Body > /dev/null
step_shot part_named

control_key s
# A new model is saved once into the temporary folder as it is made; this is the second save.
wait_count "Model saved" 2
step_shot saved
[ -s "$FILE" ] || fail "Ctrl+S wrote no model where the save dialog said"
SAVED=$(tr -d '\r\t' < "$FILE")

[ "$(grep -c '"name": "Body"' <<< "$SAVED")" = 1 ] || fail "the part is not named Body: $SAVED"
[ "$(grep -c '"type": ' <<< "$SAVED")" = 1 ] || fail "not one shape: $SAVED"
grep -q '"type": "block"' <<< "$SAVED" || fail "the shape is no block: $SAVED"
# The block's pivot (the file keeps z up): moved along x from the typed 2, then 2 and 16; its
# size runs from "from" to "to".
pos=$(grep '"position"' <<< "$SAVED" | tail -n 1)
read -r x y z < <(echo "$pos" | awk -F'[][,]' '{ print $2 + 0, $3 + 0, $4 + 0 }')
[ "$x" != 2 ] && [ "$y $z" = "2 16" ] || fail "the saved block is not where the editor showed it: $pos"
size=$(awk -F'[][,]' '/"from"/ { split($0, f, /[][,]/) } /"to"/ { split($0, t, /[][,]/) }
  END { print t[2] - f[2], t[3] - f[3], t[4] - f[4] }' <<< "$SAVED")
[ "$size" = "8 6 4" ] || fail "the saved block is not 8 by 6 by 4: $SAVED"
if grep -q '"rotation"' <<< "$SAVED"; then fail "the undone turn was saved: $SAVED"; fi

stop_app
echo "e2e scenario first model: passed"
