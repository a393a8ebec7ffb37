#!/usr/bin/env bash
# On a small screen the window opens on it: on an 800 x 600 and on a 640 x 480 screen it fills
# the screen from its corner, and the menu button, undo and redo answer clicks at their places
# on the screen. With a block made and its element editor open, the view keeps room for its tool
# set between the panels: on the smaller screen the editor's panel gives way, its tab kept.
. "$(dirname "$0")/lib.sh"

SCREEN_PID=""
trap '[ -n "$SCREEN_PID" ] && kill "$SCREEN_PID" 2>/dev/null; cleanup' EXIT

# on_screen W H: an X server with a screen of that size for what follows
on_screen() {
  if [ -n "$SCREEN_PID" ]; then
    kill "$SCREEN_PID"
    wait "$SCREEN_PID" 2>/dev/null || true
  fi
  rm -f "$E2E_ROOT/display"
  Xvfb -displayfd 3 -screen 0 "${1}x${2}x24" -nolisten tcp 3>"$E2E_ROOT/display" 2>/dev/null &
  SCREEN_PID=$!
  wait_until "no X server with a $1 x $2 screen" test -s "$E2E_ROOT/display"
  export DISPLAY=:$(cat "$E2E_ROOT/display")
}

# click_on_screen NAME: a click where the control NAME lies on the screen, not in the window
click_on_screen() {
  local x y
  read -r x y < <(settled_centre "$1")
  xdotool mousemove $((WINDOW_X + x)) $((WINDOW_Y + y))
  wait_frames 2
  xdotool mousedown 1
  wait_frames 2
  xdotool mouseup 1
  wait_frames 2
}

for screen in "800 600" "640 480"; do
  read -r sw sh <<< "$screen"
  on_screen "$sw" "$sh"
  start_app
  focus_app
  step_shot "first_frame_${sw}x${sh}"
  geometry=$(xdotool getwindowgeometry --shell "$WINDOW")
  WINDOW_X=$(echo "$geometry" | awk -F= '$1 == "X" { print $2 }')
  WINDOW_Y=$(echo "$geometry" | awk -F= '$1 == "Y" { print $2 }')
  w=$(echo "$geometry" | awk -F= '$1 == "WIDTH" { print $2 }')
  h=$(echo "$geometry" | awk -F= '$1 == "HEIGHT" { print $2 }')
  [ "$WINDOW_X $WINDOW_Y $w $h" = "0 0 $sw $sh" ] ||
    fail "on a $sw x $sh screen the window is $w x $h at ($WINDOW_X, $WINDOW_Y)"

  new_model_with_block
  # The block's editor opens in the panel beside the assets, where there is room for it.
  [ "$sw" = 640 ] || control_box elementeditorshapename > /dev/null
  click_on_screen toolbarundo
  wait_log "Undo: "
  click_on_screen toolbarredo
  wait_log "Redo: "
  click_on_screen menu
  wait_until "the menu button did not open the menu" traced_box menunewmodel

  # The view between the panels keeps room for its tool set.
  click_on_screen menu
  wait_gone menunewmodel
  read -r vx _ vw _ < <(settled whole_box view) || fail "the view never came to rest"
  [ "$vx" -ge 0 ] && [ $((vx + vw)) -le "$sw" ] && [ "$vw" -ge 280 ] ||
    fail "on a $sw x $sh screen the view is $vw wide at $vx"
  edges=$(awk -F'\t' 'index($1, "panelresize ") == 1 { print $1 }' "$KELVORA_CONTROL_TRACE" | sort | tr '\n' ' ')
  if [ "$sw" = 640 ]; then
    [ "$edges" = "panelresize right " ] || fail "on a 640 pixel screen the panels open are: $edges"
  else
    [ "$edges" = "panelresize right panelresize right_secondary " ] || fail "on an 800 pixel screen the panels open are: $edges"
  fi
  step_shot "block_${sw}x${sh}"
  no_sanitizer_errors
  stop_app
done
echo "e2e small screen: passed"
