#!/usr/bin/env bash
# The move manipulator: with the block's part selected and the move tool (G), dragging the x
# arrow moves the part along x, which Ctrl+S saves; one Ctrl+Z gives back the opened file byte
# for byte.
. "$(dirname "$0")/lib.sh"

ORIGINAL="$(dirname "$0")/fixtures/block.ormodel"
open_model "$ORIGINAL"
click_view_middle 1

xdotool key g
read -r ax ay < <(settled_centre viewcontrol0)
# 60 px on along the arrow, which starts at the part in the view's middle
read -r tx ty < <(awk -v cx="$cx" -v cy="$cy" -v ax="$ax" -v ay="$ay" 'BEGIN {
  d = sqrt((ax - cx) ^ 2 + (ay - cy) ^ 2); printf "%d %d\n", ax + 60 * (ax - cx) / d, ay + 60 * (ay - cy) / d }')
drag "$ax" "$ay" "$tx" "$ty"
wait_log "Action: action_el_pos"

control_key s
wait_count "Model saved" 1
pos=$(grep -m1 '"position"' "$MODEL" | tr -d '\r\t')
case $pos in
  '"position": [ 0, 0, 16 ],') fail "the drag did not move the part" ;;
  '"position": [ '*', 0, 16 ],') ;;
  *) fail "the drag moved the part off the x axis: $pos" ;;
esac

undo_to_original 1 2

stop_app
echo "e2e view move: passed"
