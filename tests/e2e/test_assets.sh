#!/usr/bin/env bash
# The assets tab on a new model: a band over two part rows selects both, a block row dragged onto
# the other part moves the block there, the model's name typed and undone and redone, and the
# player-skin switch; Ctrl+S writes all of it. A change left unsaved asks at the close.
. "$(dirname "$0")/lib.sh"

MODELS=$E2E_ROOT/models
mkdir -p "$MODELS"
FILE=$MODELS/assets.ormodel
printf '%s\n' "$FILE" no > "$E2E_ROOT/answers"
NEW_PART=$(english_text assets newpart)
NEW_SHAPE=$(english_text assets newshape)
[ -n "$NEW_PART" ] && [ -n "$NEW_SHAPE" ] || fail "no texts for unnamed elements"

start_app "$E2E_ROOT/answers"
focus_app
click_control startupnewmodel
wait_log "Creating model"

# Two parts, each holding a block: Ctrl+A lets go of the first, so the second is a part of its own.
click_control toolsetaddblock
wait_count "Created: block" 1
control_key a
wait_log "Action: action_el_deselect_all"
click_control toolsetaddblock
wait_count "Created: block" 2

# Pressed on the first part's row, which is not selected, and moved over the second part's row.
read -r X1 Y1 < <(settled_row "$NEW_PART" 1)
read -r X2 Y2 < <(nth_centre "$NEW_PART" 2 elementsclose texturesclose)
drag "$X1" "$Y1" "$X2" "$Y2" 2
wait_log "Action: action_el_select_list"

# The first part's block, selected, dragged onto the second part's row. Once the drag starts the
# block leaves the tree and the rows below it move up, so the target row is found then.
read -r BX BY < <(settled_row "$NEW_SHAPE" 1)
click_at "$BX" "$BY"
selected() { grep -q " Action: action_el_select$" "$SAVE/log.txt"; }
wait_until "the click on the block's row did not select it" selected
read -r BX BY < <(settled_row "$NEW_SHAPE" 1)
xdotool mousemove --window "$WINDOW" "$BX" "$BY"
wait_frames 2
xdotool mousedown 1
wait_frames 2
xdotool mousemove --window "$WINDOW" "$BX" $((BY + 8))
# The rows move up in the frames after the drag starts: a trace from before it is stale.
wait_frames 3
read -r X2 Y2 < <(settled_row "$NEW_PART" 2)
xdotool mousemove --window "$WINDOW" "$X2" "$Y2"
wait_frames 3
xdotool mouseup 1
wait_log "Action: action_el_move"

click_control modelpropertiesclose
# The field traces itself with its caption, then its input box: the click goes to the box.
control_box assetsplayerskin > /dev/null
read -r NX NY < <(settled_nth assetsmodelname 2)
click_at "$NX" "$NY"
xdotool type --delay 50 "Robot"
wait_frames 2
xdotool key Return
wait_frames 3
# The name's steps merge into one entry, which logs no action line of its own.
control_key z
wait_log "Undo: action_model_name"
control_key y
wait_log "Redo: action_model_name"
# The switch records no step either; the click has acted by the frames click_at waits for.
click_control assetsplayerskin

control_key s
# A new model is saved once into the temporary folder as it is made; this is the second save.
wait_count "Model saved" 2
[ -s "$FILE" ] || fail "no model file was written"
SAVED=$(tr -d '\r' < "$FILE")
grep -qF '"name": "Robot",' <<< "$SAVED" || fail "the typed name was not saved: $SAVED"
grep -qF '"player_skin": true' <<< "$SAVED" || fail "player skin not saved on: $SAVED"
[ "$(grep -c $'^\t\t{$' <<< "$SAVED")" = 2 ] || fail "not two top-level parts: $SAVED"
[ "$(grep -c $'^\t\t\t"shapes": ' <<< "$SAVED")" = 1 ] || fail "the blocks are not under one part: $SAVED"
[ "$(grep -c $'^\t\t\t\t\t"type": "block",$' <<< "$SAVED")" = 2 ] || fail "not two blocks in that part: $SAVED"

# A change left unsaved: the close asks, and the queued "no" lets it end.
click_control assetsplayerskin
grep -q "^\[question\]" "$E2E_ROOT/stderr" && fail "a question came before closing"
stop_app
grep -q "^\[question\]" "$E2E_ROOT/stderr" || fail "the unsaved change was not asked about at the close"
no_sanitizer_errors
echo "e2e assets: passed"
