#!/usr/bin/env bash
# The 3D view: a block without a texture shows the default tile, evenly lit over a face; a click
# on the block in its middle selects the block's part and rings it in white, a click on empty
# space deselects all, and an orbit drag and a wheel notch change the picture without selecting
# anything.
. "$(dirname "$0")/lib.sh"

# The view as a new user sees it, ambient occlusion included.
rm "$KELVORA_HOME/Data/settings.kvdata"
open_model "$(dirname "$0")/fixtures/block.ormodel"
read -r vx vy vw vh < <(control_box view | awk '{ printf "%d %d %d %d\n", $1, $2, $3, $4 }')
# The block and the ring around it lie in the middle of the view, away from its bars, which
# fade in and out near the pointer.
mx=$((vx + vw / 5)) my=$((vy + vh / 5)) mw=$((vw * 3 / 5)) mh=$((vh * 3 / 5))
# actions: the actions the log shows so far, one a line
actions() { grep -o "Action: .*" "$SAVE/log.txt" || true; }

settled_shot "$E2E_ROOT/before.xwd" $mx $my $mw $mh
# The lit face right of the middle, top to bottom: the tile is white, so most of the face is light
# (a thin grey tile edge may cross a point); an image of another kind would darken part of it.
shades=$(for dy in -90 -60 -30 30 60 90; do
  pixel "$E2E_ROOT/before.xwd" $((vx + vw / 2 + 60)) $((vy + vh / 2 + dy)) | awk '{ print int(($1 + $2 + $3) / 3) }'
done | sort -n | tr '\n' ' ')
[ "$(echo "$shades" | awk '{ print $3 }')" -ge 120 ] || fail "the untextured block is not drawn with the tile: shades $shades"
click_at $((vx + vw / 2)) $((vy + vh / 2))
wait_log "Action: action_el_select"
settled_shot "$E2E_ROOT/selected.xwd" $mx $my $mw $mh
before=$(white_pixels "$E2E_ROOT/before.xwd" $mx $my $mw $mh)
after=$(white_pixels "$E2E_ROOT/selected.xwd" $mx $my $mw $mh)
[ "$after" -ge $((before + 500)) ] || fail "no white border around the selection: $before white pixels, then $after"

# The element editor opened beside the view with the selection, so the view is narrower now.
read -r cx cy cw ch < <(control_box view | awk '{ printf "%d %d %d %d\n", $1, $2, $3, $4 }')
click_at $((cx + cw - 30)) $((cy + ch - 30))
wait_log "Action: action_el_deselect_all"
settled_shot "$E2E_ROOT/deselected.xwd" $mx $my $mw $mh
[ "$(white_pixels "$E2E_ROOT/deselected.xwd" $mx $my $mw $mh)" -le $((before + 50)) ] ||
  fail "the white border stayed after deselecting"
seen=$(actions)

# An orbit that starts on the block.
drag $((vx + vw / 2)) $((vy + vh / 2)) $((vx + vw / 2 + 100)) $((vy + vh / 2))
settled_shot "$E2E_ROOT/orbited.xwd" $mx $my $mw $mh
[ "$(changed_pixels "$E2E_ROOT/deselected.xwd" "$E2E_ROOT/orbited.xwd" $mx $my $mw $mh)" -gt 1000 ] ||
  fail "a 100-px drag did not turn the camera"

# A wheel notch, the pointer resting on the view first.
xdotool mousemove --window "$WINDOW" $((vx + vw / 2)) $((vy + vh / 2))
wait_frames 2
xdotool click 5
wait_frames 2
settled_shot "$E2E_ROOT/zoomed.xwd" $mx $my $mw $mh
[ "$(changed_pixels "$E2E_ROOT/orbited.xwd" "$E2E_ROOT/zoomed.xwd" $mx $my $mw $mh)" -gt 1000 ] ||
  fail "a wheel notch did not zoom"
[ "$(actions)" = "$seen" ] || fail "the camera ran actions: $(actions | tail -n +"$(($(echo "$seen" | wc -l) + 1))")"

stop_app
echo "e2e view: passed"
