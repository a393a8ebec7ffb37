#!/usr/bin/env bash
# The mouse in the text box harness: a click on the text box takes the keyboard and selects all
# of "hello world", a second click places the caret, a drag selects from the press to the end,
# a double click on the first word selects it with its space, and typing replaces it. The texts
# the harness writes, and a screenshot with the word on the accent band, show it.
. "$(dirname "$0")/lib.sh"

. "$(dirname "$0")/textbox_harness.sh"

# last_selected: the selection the harness wrote last
last_selected() { grep '^selected: ' "$E2E_ROOT/stdout" | tail -n 1 | cut -c 11-; }

start_harness
BOX=$(box 2)
[ -n "$BOX" ] || fail "the text box is not in the trace"
read -r BX BY BW BH <<<"$BOX"
MIDY=$((BY + BH / 2))

press $((BX + BW / 2)) "$MIDY"; release
wait_line "focus: text"
wait_line "selected: hello world"

# The second click puts the caret: nothing selected.
press $((BX + 30)) "$MIDY"; release
wait_line "selected: "

# A drag from the left edge to past the end of the text selects it all from the press.
press $((BX + 1)) "$MIDY"
xdotool mousemove --window "$WINDOW" $((BX + 60)) "$MIDY"
wait_frames 2
xdotool mousemove --window "$WINDOW" $((BX + BW + 40)) "$MIDY"
wait_frames 2
release
[ "$(last_selected)" = "hello world" ] || fail "the drag selected '$(last_selected)'"

# A double click on the first word: the four button changes go out in one xdotool run. The
# program takes one change of a button a frame, so the second press comes two frames of its clock
# after the first, well within the half second (30 frames), however slow the machine is. Each try
# starts more than 30 frames after the last press, so that its first press pairs with none before
# it; a loaded machine has been seen to miss one burst in a few runs, so there are three.
xdotool mousemove --window "$WINDOW" $((BX + 4)) "$MIDY"
for try in 1 2 3; do
  wait_frames 32
  xdotool mousedown 1 mouseup 1 mousedown 1 mouseup 1
  wait_frames 4
  [ "$(last_selected)" = "hello " ] && break
done
[ "$(last_selected)" = "hello " ] || fail "no double click selected the word: '$(last_selected)'"

# The word on the accent band, in a screenshot of the window.
read -r _ AR AG AB < <(grep '^accent: ' "$E2E_ROOT/stdout")
xwd -silent -id "$WINDOW" -out "$E2E_ROOT/shot.xwd"
field() { od -An -tu1 -j $(($1 * 4)) -N4 "$E2E_ROOT/shot.xwd" | awk '{ print (($1 * 256 + $2) * 256 + $3) * 256 + $4 }'; }
HEADER=$(field 0); ORDER=$(field 7); LINE=$(field 12); NCOLORS=$(field 19)
[ "$(field 11)" = 32 ] || fail "the screenshot is not 32 bits a pixel"
pixel() {
  od -An -tu1 -j $((HEADER + NCOLORS * 12 + $2 * LINE + $1 * 4)) -N4 "$E2E_ROOT/shot.xwd" |
    awk -v lsb=$((ORDER == 0)) '{ if (lsb) print $3, $2, $1; else print $2, $3, $4 }'
}
BAND=0
for x in $((BX + 1)) $((BX + 2)) $((BX + 20)) $((BX + 30)); do
  [ "$(pixel "$x" $((BY + 1)))" = "$AR $AG $AB" ] && BAND=$((BAND + 1))
done
[ "$BAND" -gt 0 ] || fail "no accent band over the selected word"

xdotool type --delay 100 "bye "
wait_line "text: bye world"
stop_app
tail -n 3 "$E2E_ROOT/stdout" | tr '\n' '|' | grep -qxF "end|number: |text: bye world|" ||
  fail "texts at the end: $(tr '\n' '|' < "$E2E_ROOT/stdout")"
echo "ok"
