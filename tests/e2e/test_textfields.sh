#!/usr/bin/env bash
# Text fields in their harness: pressing the number field's caption, moving 20 pixels right and
# releasing grows the value by 20 steps of 0.1, with the pointer hidden during the drag and shown
# again after it; typing a value into the box applies it.
. "$(dirname "$0")/lib.sh"

HARNESS=$BUILD/tests/textfield_harness
[ -x "$HARNESS" ] || fail "no harness at $HARNESS"
"$HARNESS" >"$E2E_ROOT/stdout" 2>"$E2E_ROOT/stderr" &
APP_PID=$!

last() { grep "^$1:" "$E2E_ROOT/stdout" | tail -n 1 | cut -d' ' -f2-; }

wait_stdout "scale: 1"
WINDOW=$(xdotool search --onlyvisible --name '^Kelvora text fields$' | head -n 1)
[ -n "$WINDOW" ] || fail "no harness window"
xdotool windowfocus --sync "$WINDOW"
wait_frames 2

# The field's line comes first (caption and box), the input box's second.
read -r FX FY FW FH < <(awk -F'\t' '$1 == "assetsmodelscale" { print $2, $3, $4, $5; exit }' "$KELVORA_CONTROL_TRACE")
read -r BX _ BW _ < <(awk -F'\t' '$1 == "assetsmodelscale" { k++; if (k == 2) { print $2, $3, $4, $5; exit } }' \
  "$KELVORA_CONTROL_TRACE")
[ -n "${BX:-}" ] || fail "the number field is not in the trace"
CY=$((FY + FH / 2))

# Press the caption, move right, release.
# The pointer must have reached the caption in a frame before the press, or a slow frame sees
# the press where the pointer was and the move as a drag.
xdotool mousemove --window "$WINDOW" $((FX + 5)) "$CY"
wait_frames 2
xdotool mousedown 1
wait_stdout "busy: assetsmodelscalepress"
xdotool mousemove_relative 20 0
wait_stdout "busy: assetsmodelscaledrag"
wait_stdout "cursor: -1"
wait_frames 2
xdotool mouseup 1
# is NAME VALUE: the harness last wrote the value for NAME
is() { [ "$(last "$1")" = "$2" ]; }
wait_until "the release left the mouse busy" is busy ""
# Shown again: the resize pointer, back over the caption.
wait_until "the pointer did not show again" is cursor -9
[ "$(last scale)" = 3 ] || fail "the drag left the value at $(last scale), not 3"
# The pointer went back to where it was pressed.
eval "$(xdotool getmouselocation --shell)"
eval "$(xdotool getwindowgeometry --shell "$WINDOW" | sed 's/^/WIN_/')"
[ $((X - WIN_X)) -le $((FX + 7)) ] || fail "the pointer was not put back: at $((X - WIN_X))"

# A click in the box selects its text; typing replaces it and applies each change.
xdotool mousemove --window "$WINDOW" $((BX + BW / 2)) "$CY"
wait_frames 2
xdotool mousedown 1
wait_stdout "mouse: down" 2
xdotool mouseup 1
wait_stdout "mouse: up" 3
xdotool type --delay 80 "2.5"
wait_stdout "scale: 2.5"
