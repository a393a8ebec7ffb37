#!/usr/bin/env bash
# The move manipulator: with the block's part selected and the move tool (G), dragging the x
# arrow moves the part along x, which Ctrl+S saves; one Ctrl+Z gives back the opened file byte
# for byte.
. "$(dirname "$0")/lib.sh"

MODELS=$E2E_ROOT/models
mkdir -p "$MODELS"
ORIGINAL="$(dirname "$0")/fixtures/block.ormodel"
cp "$ORIGINAL" "$MODELS/"
printf '%s\n' "$MODELS/block.ormodel" > "$E2E_ROOT/answers"

start_app "$E2E_ROOT/answers"
focus_app
control_key o
wait_log "load_folder: $MODELS"
read -r cx cy < <(box_centre view)
click_at "$cx" "$cy"
wait_log "Action: action_el_select"

xdotool key g
read -r ax ay < <(settled_centre viewcontrol0)
# 60 px on along the arrow, which starts at the part in the view's middle
read -r tx ty < <(awk -v cx="$cx" -v cy="$cy" -v ax="$ax" -v ay="$ay" 'BEGIN {
  d = sqrt((ax - cx) ^ 2 + (ay - cy) ^ 2); printf "%d %d\n", ax + 60 * (ax - cx) / d, ay + 60 * (ay - cy) / d }')
drag "$ax" "$ay" "$tx" "$ty"
wait_log "Action: action_el_pos"

control_key s
wait_count "Model saved" 1
pos=$(grep -m1 '"position"' "$MODELS/block.ormodel" | tr -d '\r\t')
case $pos in
  '"position": [ 0, 0, 16 ],') fail "the drag did not move the part" ;;
  '"position": [ '*', 0, 16 ],') ;;
  *) fail "the drag moved the part off the x axis: $pos" ;;
esac

control_key z
wait_count "Undo: " 1
control_key s
wait_count "Model saved" 2
cmp "$MODELS/block.ormodel" "$ORIGINAL" || fail "undo did not give the opened model back byte for byte"

stop_app
echo "e2e view move: passed"
