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

# A pixel of the window's screenshot, "r g b".
shot_pixel() {
  screenshot "$E2E_ROOT/shot.xwd"
  pixel "$E2E_ROOT/shot.xwd" "$1" "$2"
}
read -r nx ny nw nh < <(control_box startupnewmodel)
# The header band lies over the background; the new-model button is filled with the accent.
for _ in $(seq 50); do
  read -r r g b < <(shot_pixel 4 100)
  [ "$r $g $b" != "0 0 0" ] && break
  sleep 0.1
done
band="$r $g $b"
read -r r g b < <(shot_pixel 4 $((SHOT_HEIGHT - 4)))
background="$r $g $b"
[ "$band" != "$background" ] || fail "no header band: $band"
read -r r g b < <(shot_pixel $((${nx%.*} + 3)) $((${ny%.*} + 3)))
fill="$r $g $b"
[ "$fill" != "$background" ] && [ "$fill" != "$band" ] || fail "the new-model button is not filled: $fill"

click_control startupnewmodel
wait_log "Creating model"
for _ in $(seq 100); do
  grep -q "^modelproperties	" "$KELVORA_CONTROL_TRACE" 2>/dev/null && break
  sleep 0.1
done
for name in modelproperties elements textures; do control_box "$name" > /dev/null; done
if grep -q "^startup" "$KELVORA_CONTROL_TRACE"; then fail "the start screen is still drawn"; fi
read -r px py pw ph < <(control_box modelproperties)
read -r r g b < <(shot_pixel $((${px%.*} + ${pw%.*} / 2)) $((${py%.*} + 40)))
[ "$r $g $b" != "$background" ] || fail "the assets panel is not drawn: $r $g $b"
stop_app
echo "e2e start screen: passed"
