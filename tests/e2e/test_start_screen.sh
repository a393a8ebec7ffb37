#!/usr/bin/env bash
# The start screen: the program opens on it with its buttons and version link traced, the header
# band and the accent-filled new-model button on screen; a click on the new-model button creates
# a model and the editor replaces the start screen, its assets panel drawn.
. "$(dirname "$0")/lib.sh"

start_app
focus_app
for name in startupnewmodel startupbrowse startupnewmodeloptions startupversion; do
  control_box "$name" > /dev/null
done

# A pixel of the last screenshot, "r g b".
shot_pixel() { pixel "$E2E_ROOT/shot.xwd" "$1" "$2"; }
read -r nx ny nw nh < <(control_box startupnewmodel)
# The header band lies over the background; the new-model button is filled with the accent.
banded() {
  screenshot "$E2E_ROOT/shot.xwd"
  read -r r g b < <(shot_pixel 4 100)
  [ "$r $g $b" != "0 0 0" ]
}
wait_until "the start screen was never drawn" banded
band="$r $g $b"
read -r r g b < <(shot_pixel 4 $((SHOT_HEIGHT - 4)))
background="$r $g $b"
[ "$band" != "$background" ] || fail "no header band: $band"
read -r r g b < <(shot_pixel $((${nx%.*} + 3)) $((${ny%.*} + 3)))
fill="$r $g $b"
[ "$fill" != "$background" ] && [ "$fill" != "$band" ] || fail "the new-model button is not filled: $fill"

click_control startupnewmodel
wait_log "Creating model"
# The assets tab's categories, each traced by its collapse button.
editor_drawn() { grep -q "^modelproperties" "$KELVORA_CONTROL_TRACE" 2>/dev/null; }
wait_until "the editor was never drawn" editor_drawn
for name in modelproperties elements textures; do
  grep -q "^$name" "$KELVORA_CONTROL_TRACE" || fail "no $name control in the editor"
done
if grep -q "^startup" "$KELVORA_CONTROL_TRACE"; then fail "the start screen is still drawn"; fi
read -r px py pw ph < <(control_box modelpropertiesclose)
# On screen: a frame after the one traced.
wait_frames 2
screenshot "$E2E_ROOT/shot.xwd"
read -r r g b < <(shot_pixel $((${px%.*} - 40)) $((${py%.*} + 40)))
# The panel's own colour where the start screen's header band was.
[ $((${py%.*} + 40)) -lt 192 ] || fail "the assets panel starts too low: $py"
[ "$r $g $b" = "$background" ] && [ "$r $g $b" != "$band" ] || fail "the assets panel is not drawn: $r $g $b"
stop_app
echo "e2e start screen: passed"
