# Helpers for the end-to-end tests of the text box harness (tests/ui/harness/), sourced after
# lib.sh: starting it, waiting for its lines, finding its boxes and pressing the mouse on them.

HARNESS=$BUILD/tests/textbox_harness
[ -x "$HARNESS" ] || fail "no harness at $HARNESS"

# start_harness: starts the harness (with the environment the caller set), waits for its first
# frame and gives its window the keyboard; the window's id in WINDOW
start_harness() {
  "$HARNESS" >"$E2E_ROOT/stdout" 2>"$E2E_ROOT/stderr" &
  APP_PID=$!
  wait_line "focus: number"
  WINDOW=$(xdotool search --onlyvisible --name '^Kelvora text boxes$' | head -n 1)
  [ -n "$WINDOW" ] || fail "no harness window"
  xdotool windowfocus --sync "$WINDOW"
  wait_frames 2
}

# wait_line LINE: waits until the harness has written the line (after the frame that made it so)
wait_line() { wait_stdout "$1"; }

# box N: "x y width height" of the harness's Nth box (1 number, 2 text, 3 multi-line)
box() {
  awk -F'\t' -v n="$1" '$1 ~ /^textbox/ { k++; if (k == n) { print $2, $3, $4, $5; exit } }' "$KELVORA_CONTROL_TRACE"
}

# press X Y / release: the left button down and up, each waiting for a frame that saw it; the
# pointer reaches the place a frame before the press
PRESSES=0
press() {
  xdotool mousemove --window "$WINDOW" "$1" "$2"
  wait_frames 2
  xdotool mousedown 1
  PRESSES=$((PRESSES + 1))
  wait_stdout "mouse: down" "$PRESSES"
}
released() { [ "$(grep '^mouse: ' "$E2E_ROOT/stdout" | tail -n 1)" = "mouse: up" ]; }
release() {
  xdotool mouseup 1
  wait_until "the harness never saw the release" released
}
