#!/usr/bin/env bash
# On a new model the tool set's add-block button makes a part holding a block, shown in the open
# Elements category; Ctrl+Z takes both away and Ctrl+Y brings them back, and Ctrl+S then writes a
# file holding that one part with its one block.
. "$(dirname "$0")/lib.sh"

MODELS=$E2E_ROOT/models
mkdir -p "$MODELS"
printf '%s\n' "$MODELS/made.ormodel" > "$E2E_ROOT/answers"
NEW_PART=$(english_text assets newpart)
NEW_SHAPE=$(english_text assets newshape)
[ -n "$NEW_PART" ] && [ -n "$NEW_SHAPE" ] || fail "no texts for unnamed elements"

# rows NAME: how many rows of the element tree the last frame drew with that name; the tree
# follows the Elements category's button, the element editor's tab title comes before it
rows() {
  NAME=$1 awk -F'\t' '$1 == "elementsclose" { tree = 1 } $1 == "texturesclose" { tree = 0 } tree && $1 == ENVIRON["NAME"]' \
    "$KELVORA_CONTROL_TRACE" 2>/dev/null | wc -l
}

# shows_rows PARTS SHAPES: the last frame drew that many unnamed part and shape rows
shows_rows() { [ "$(rows "$NEW_PART")" = "$1" ] && [ "$(rows "$NEW_SHAPE")" = "$2" ]; }

# wait_rows PARTS SHAPES: waits until a frame draws that many unnamed part and shape rows
wait_rows() {
  wait_until "the tree never showed $1 parts and $2 shapes" shows_rows "$1" "$2"
}

start_app "$E2E_ROOT/answers"
focus_app
click_control startupnewmodel
wait_log "Creating model"

click_control toolsetaddblock
wait_log "Action: action_element_create"
wait_log "Created: block"
# The Elements category opened, and the new part's row with it.
wait_rows 1 1

control_key z
wait_log "Undo: action_element_create"
wait_rows 0 0
control_key y
wait_log "Redo: action_element_create"
wait_rows 1 1

control_key s
# A new model is saved once into the temporary folder as it is made; this is the second save.
wait_count "Model saved" 2
FILE=$MODELS/made.ormodel
[ -s "$FILE" ] || fail "no model file was written"
SAVED=$(tr -d '\r' < "$FILE")
# Top-level parts open at two tabs, their shapes at four; the part holds no parts of its own.
[ "$(grep -c $'^\t\t{$' <<< "$SAVED")" = 1 ] || fail "not one top-level part: $SAVED"
[ "$(grep -c '"type": ' <<< "$SAVED")" = 1 ] || fail "not one shape: $SAVED"
grep -q $'^\t\t\t\t\t"type": "block",$' <<< "$SAVED" || fail "the part holds no block: $SAVED"
if grep -q $'^\t\t\t"parts": ' <<< "$SAVED"; then fail "the part holds parts: $SAVED"; fi

stop_app
echo "e2e element create: passed"
