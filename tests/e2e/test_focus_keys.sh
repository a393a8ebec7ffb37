#!/usr/bin/env bash
# Without a window manager the keyboard follows the pointer once no window holds it, and SDL then
# sees no change of the keyboard. Control held over the window and let go over the desktop must
# not stay held: a plain O afterwards opens nothing, while Control+O still opens the dialog.
. "$(dirname "$0")/lib.sh"

printf 'cancel\ncancel\ncancel\n' > "$E2E_ROOT/answers"
start_app "$E2E_ROOT/answers"
focus_app
# open_dialogs: how many open dialogs the program has shown
open_dialogs() { grep -c "\[open dialog\]" "$E2E_ROOT/stderr" || true; }
control_key o
wait_until "Control+O showed no open dialog" test "$(open_dialogs)" = 1

# The desktop (the root window) takes the keyboard: keys go to the window under the pointer.
xdotool windowfocus "$(xdotool search --maxdepth 0 --name '' 2>/dev/null | head -n 1)"
read -r WX WY WW WH < <(xdotool getwindowgeometry --shell "$WINDOW" |
  awk -F= '/^(X|Y|WIDTH|HEIGHT)=/ { printf "%s ", $2 } END { print "" }')
[ "$WY" -gt 20 ] || fail "no desktop above the window to move the pointer to"
xdotool mousemove $((WX + WW / 2)) $((WY + WH / 2))
wait_frames 2
xdotool keydown ctrl
wait_frames 2
xdotool mousemove $((WX + WW / 2)) $((WY / 2))
wait_frames 2
xdotool keyup ctrl
xdotool mousemove $((WX + WW / 2)) $((WY + WH / 2))
wait_frames 2
xdotool key o
wait_frames 4
[ "$(open_dialogs)" = 1 ] || fail "a plain O opened the open dialog: Control stayed held"

xdotool keydown ctrl
wait_frames 2
xdotool key o
wait_frames 2
xdotool keyup ctrl
wait_until "Control+O over the window showed no open dialog" test "$(open_dialogs)" = 2

stop_app
no_sanitizer_errors
echo "e2e focus keys: passed"
