#!/usr/bin/env bash
# On a new model with one block: the part's bend category switches the bend around the axis
# labelled y and picks the lower side, the block's material category takes a typed opacity of 40
# percent; Ctrl+S writes them, and after Ctrl+Z the next save has the opacity back at its default.
. "$(dirname "$0")/lib.sh"

MODELS=$E2E_ROOT/models
mkdir -p "$MODELS"
FILE=$MODELS/values.ormodel
printf '%s\n' "$FILE" > "$E2E_ROOT/answers"
NEW_PART=$(english_text assets newpart)
NEW_SHAPE=$(english_text assets newshape)
[ -n "$NEW_PART" ] && [ -n "$NEW_SHAPE" ] || fail "no texts for unnamed elements"

# click_row NAME: clicks the element tree's first row of that name once it has come to rest
click_row() {
  local x y
  read -r x y < <(settled_row "$1" 1)
  click_at "$x" "$y"
}

start_app "$E2E_ROOT/answers"
focus_app
new_model_with_block

# The part: its bend category, the axis labelled y, the lower side.
click_row "$NEW_PART"
click_control bendclose
click_control elementeditorbendaxisy
wait_log "Action: action_el_bend_axis"
click_control elementeditorbendpart
click_control elementeditorbendpartlower
wait_log "Action: action_el_bend_part"
wait_gone elementeditorbendpartlower

# The block: 40 typed into the opacity box of its material category.
click_row "$NEW_SHAPE"
wait_gone bendclose
click_control materialclose
read -r mx my mw _ < <(settled_box elementeditoropacity)
# The value box at the right end of the meter's slider row.
click_at $((mx + mw - 20)) $((my + 33))
xdotool type 40
wait_frames 2
xdotool key Return
wait_log "Action: action_el_opacity"
wait_frames 4

control_key s
# A new model is saved once into the temporary folder as it is made; this is the second save.
wait_count "Model saved" 2
[ -s "$FILE" ] || fail "no model file was written"
SAVED=$(tr -d '\r\n\t' < "$FILE")
grep -q '"bend": {[^}]*"part": "lower"' <<< "$SAVED" || fail "the part does not bend its lower side: $SAVED"
grep -q '"bend": {[^}]*"axis": "y"' <<< "$SAVED" || fail "the part does not bend around y: $SAVED"
grep -q '"color_alpha": 0.4[,}]' <<< "$SAVED" || fail "the block's opacity is not 0.4: $SAVED"

control_key z
wait_count "Undo: " 1
control_key s
wait_count "Model saved" 3
SAVED=$(tr -d '\r\n\t' < "$FILE")
if grep -q '"color_alpha"' <<< "$SAVED"; then fail "undo left the opacity in the file: $SAVED"; fi
grep -q '"bend": {[^}]*"part": "lower"' <<< "$SAVED" || fail "undo of the opacity took the bend side too: $SAVED"

stop_app
no_sanitizer_errors
echo "e2e element editor values: passed"
