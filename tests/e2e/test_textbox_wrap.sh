#!/usr/bin/env bash
# Wrapping in the text box harness: a paragraph pasted into the multi-line box wraps onto several
# lines, typing on keeps the caret's line in view, and widening the box (F2) pulls the text back
# onto fewer lines with the caret by the same character. The harness's last frame is kept as
# test-output/textbox_harness_wrap.png.
. "$(dirname "$0")/lib.sh"

PARAGRAPH="A pasted paragraph that is much too long for the narrow box, so it wraps onto several lines of it."
. "$(dirname "$0")/textbox_harness.sh"
mkdir -p "$BUILD/test-output"
export KELVORA_HARNESS_CLIPBOARD=$PARAGRAPH KELVORA_HARNESS_PICTURE=$BUILD/test-output/textbox_harness_wrap.png

# layout: "lines start rows caret_line caret_offset" of the multi-line box, as last written
layout() {
  grep '^layout: ' "$E2E_ROOT/stdout" | tail -n 1 |
    sed -E 's/^layout: ([0-9]+) lines from ([0-9]+) in ([0-9]+) rows(, caret on ([0-9]+) at ([0-9]+))?$/\1 \2 \3 \5 \6/'
}
# caret_in_view: the caret's line is one of the rows shown
caret_in_view() {
  read -r LINES START ROWS CARET OFFSET < <(layout)
  [ -n "${CARET:-}" ] && [ "$CARET" -ge "$START" ] && [ "$CARET" -lt $((START + ROWS)) ] ||
    fail "the caret is out of view: $(layout)"
}

start_harness
BOX=$(box 3)
[ -n "$BOX" ] || fail "the multi-line box is not in the trace"
read -r BX BY BW BH <<<"$BOX"
press $((BX + BW / 2)) $((BY + BH / 2)); release
wait_line "focus: multi"

control_key v
wait_line "multi: $PARAGRAPH"
wait_frames 2
read -r LINES _ < <(layout)
[ "$LINES" -ge 4 ] || fail "the paragraph did not wrap: $(layout)"
caret_in_view

xdotool type --delay 60 " Typing goes on at its end."
wait_line "multi: $PARAGRAPH Typing goes on at its end."
wait_frames 2
read -r MORE _ < <(layout)
[ "$MORE" -gt "$LINES" ] || fail "typing did not wrap on: $(layout)"
caret_in_view

read -r _ _ _ _ OFFSET < <(layout)
xdotool key F2
narrower() { read -r WIDE _ < <(layout); [ "$WIDE" -lt "$MORE" ]; }
wait_until "widening pulled nothing back" narrower
read -r _ _ _ _ AFTER < <(layout)
[ "$AFTER" = "$OFFSET" ] || fail "the caret moved from $OFFSET to $AFTER in the text"
caret_in_view

stop_app
[ -s "$BUILD/test-output/textbox_harness_wrap.png" ] || fail "no picture of the last frame"
echo "ok"
