#!/usr/bin/env bash
# The UV editor: Ctrl+E shows it under the view; with the textured block selected (a first click
# takes its part, a second the block), dragging the block's move handle shifts its texture area
# by whole texels, which Ctrl+S saves; Ctrl+Z gives back the opened file byte for byte.
. "$(dirname "$0")/lib.sh"

ORIGINAL="$(dirname "$0")/fixtures/textured_block.ormodel"
open_model "$ORIGINAL" "$(dirname "$0")/../model/fixtures/written/skin.png"
control_box view > /dev/null
control_key e
control_box uveditor > /dev/null
# The view shrinks to make room; the block stays in its middle.
click_view_middle 1
click_view_middle 2

read -r hx hy < <(settled_centre uveditorcontrolxy)
drag "$hx" "$hy" $((hx + 30)) $((hy + 20))
wait_log "Action: action_el_uv"

control_key s
wait_count "Model saved" 1
uv=$(grep -m1 '"uv"' "$MODEL" | tr -d '\r\t')
read -r u v < <(echo "$uv" | awk -F'[][,]' '{ print $2, $3 }')
[ "$u $v" != "4 4" ] || fail "the drag did not move the texture area"
[ "$u" -gt 4 ] 2>/dev/null && [ "$v" -gt 4 ] 2>/dev/null ||
  fail "the texture area did not move down and right by whole texels: $uv"

undo_to_original 1 2

stop_app
echo "e2e uv editor: passed"
