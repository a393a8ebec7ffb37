#!/usr/bin/env bash
# The rotate and scale manipulators: with the block's part selected, dragging round the z ring
# of the rotate tool (R) turns the part, and dragging the scale tool's (S) uniform ring outwards
# scales it on all three axes; Ctrl+S saves each, and two Ctrl+Z give back the opened file byte
# for byte.
. "$(dirname "$0")/lib.sh"

ORIGINAL="$(dirname "$0")/fixtures/block.ormodel"

# saved NAME: the line of the part's NAME value in the saved model, without tabs and line ends
saved() {
  grep -m1 "\"$1\"" "$MODEL" | tr -d '\r\t' || true
}

open_model "$ORIGINAL"
# The part sits in the middle of the view, so the manipulators turn about (cx, cy).
click_view_middle 1

# Round the centre by 60 degrees from a point of the z ring.
xdotool key r
turn_z_ring "$cx" "$cy"
wait_log "Action: action_el_rot"
control_key s
wait_count "Model saved" 1
case $(saved rotation) in
  '"rotation": [ 0, 0, '*' ],') ;;
  *) fail "the z ring did not turn the part about z alone: $(saved rotation)" ;;
esac
[ "$(saved rotation)" != '"rotation": [ 0, 0, 0 ],' ] || fail "the z ring did not turn the part"

# Half as far again from the centre as the uniform ring.
xdotool key s
read -r px py < <(settled_centre viewcontrol-1)
drag "$px" "$py" $((cx + (px - cx) * 3 / 2)) $((cy + (py - cy) * 3 / 2))
wait_log "Action: action_el_sca"
control_key s
wait_count "Model saved" 2
scale=$(saved scale)
read -r sx sy sz < <(echo "$scale" | awk -F'[][,]' '{ print $2 + 0, $3 + 0, $4 + 0 }')
[ "$sx" != 1 ] && [ "$sy" != 1 ] && [ "$sz" != 1 ] && [ -n "$sz" ] ||
  fail "the uniform ring did not scale all three axes: $scale"

undo_to_original 2 3

stop_app
echo "e2e view rotate and scale: passed"
