# Helpers for end-to-end tests (run under xvfb-run): start the real program in a temporary home,
# drive it with xdotool, end it, and look at its log and files.
#
# Every wait waits for the program: a log line, a file, a control in the trace, the number of the
# frame the trace was written after. The program's clock counts frames (KELVORA_FRAME_CLOCK), so
# its timers (notifications, double clicks, easing, backups) take as many frames on a slow machine
# as on a fast one. The one wall-clock limit, the same for every wait, only stops a hang.
set -eu

BUILD=${1:?build folder}
E2E_ROOT=$(mktemp -d /tmp/kelvora-e2e-XXXXXX)
export KELVORA_HOME=$E2E_ROOT/home
export XDG_DATA_HOME=$E2E_ROOT/save
SAVE=$XDG_DATA_HOME/kelvora
# The log the helpers read: the driven window's own (a second window's is "log2.txt")
LOG=$SAVE/log.txt
mkdir -p "$KELVORA_HOME" "$XDG_DATA_HOME"
cp -r "$BUILD/Data" "$KELVORA_HOME/Data"
# A build folder the program ran from keeps its recent list there: every test starts with none.
rm -f "$KELVORA_HOME/Data/recent.kvdata"
# Ambient occlusion in the modelling view is most of the work of a frame on the software
# renderer: the tests run without it (the render tests cover it) unless they write settings of
# their own or remove these.
printf '{\n\t"format": 0,\n\t"graphics": {\n\t\t"modeling_ssao": false\n\t}\n}\n' > "$KELVORA_HOME/Data/settings.kvdata"
APP_PID=""
# Every run traces its controls: after each frame this file holds the frame's number,
# "#frame<TAB>N", then one line per control drawn in it, name<TAB>x<TAB>y<TAB>width<TAB>height,
# in window pixels (src/runtime/control_trace.h).
export KELVORA_CONTROL_TRACE=$E2E_ROOT/controls.trace
export KELVORA_FRAME_CLOCK=1
# Seconds any one wait may take before the test counts the program as hung.
E2E_LIMIT=${KELVORA_E2E_LIMIT:-600}

cleanup() {
  [ -n "$APP_PID" ] && kill -9 "$APP_PID" 2>/dev/null || true
  rm -rf "$E2E_ROOT"
}
trap cleanup EXIT

# fail MESSAGE: ends the test; the last trace and a picture of the window (and of the dialog
# being answered, if any) go to $BUILD/test-output/<script name without test_>_failed*, for a
# person to see where it stood
fail() {
  local out=$BUILD/test-output/$(basename "$0" .sh | sed 's/^test_//')_failed
  echo "FAIL: $*" >&2
  [ -s "$E2E_ROOT/stdout" ] && { echo "its output ends:"; tail -n 5 "$E2E_ROOT/stdout"; } >&2
  mkdir -p "$BUILD/test-output"
  [ -f "${KELVORA_CONTROL_TRACE:-}" ] && cp "$KELVORA_CONTROL_TRACE" "$out.trace"
  if [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; then
    xwd -silent -id "$(xdotool search --onlyvisible --pid "$APP_PID" | head -n 1)" -out "$E2E_ROOT/failed.xwd" 2>/dev/null &&
      convert "xwd:$E2E_ROOT/failed.xwd" "png:$out.png" 2>/dev/null
  fi
  if [ -n "${DIALOG:-}" ] && xwd -silent -id "$DIALOG" -out "$E2E_ROOT/dialog.xwd" 2>/dev/null; then
    convert "xwd:$E2E_ROOT/dialog.xwd" "png:${out}_dialog.png" 2>/dev/null
  fi
  exit 1
}

# running: the started program (or harness) is still running
running() { [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; }

# wait_until WHAT COMMAND [ARGS]: runs the command until it succeeds; fails with WHAT when the
# started program ends first (after one last try) or after the wall-clock limit
wait_until() {
  local what=$1 deadline=$((SECONDS + E2E_LIMIT))
  shift
  until "$@"; do
    if [ -n "$APP_PID" ] && ! running; then
      "$@" && return 0
      fail "$what (the program ended)"
    fi
    [ "$SECONDS" -lt "$deadline" ] || fail "$what (waited $E2E_LIMIT s)"
    sleep 0.05
  done
}

# start_app ANSWERS_FILE: starts the program with queued dialog answers; stderr to $E2E_ROOT/stderr
start_app() {
  [ -n "${KELVORA_CONTROL_TRACE:-}" ] && rm -f "$KELVORA_CONTROL_TRACE"
  export KELVORA_DIALOG_ANSWERS=${1:-$E2E_ROOT/no-answers}
  [ -f "$KELVORA_DIALOG_ANSWERS" ] || : > "$KELVORA_DIALOG_ANSWERS"
  "$BUILD/kelvora" >"$E2E_ROOT/stdout" 2>"$E2E_ROOT/stderr" &
  APP_PID=$!
}

# log_has TEXT: the current log holds the text
log_has() { grep -qF -- "$1" "$LOG" 2>/dev/null; }

# wait_log TEXT: waits until the current log holds the text
wait_log() {
  wait_until "log never showed '$1'" log_has "$1"
}

# ended PID: the process has ended
ended() { ! kill -0 "$1" 2>/dev/null; }

# wait_exit: waits for the program to end; its exit status in APP_STATUS
wait_exit() {
  local pid=$APP_PID
  APP_PID=""
  wait_until "program did not end" ended "$pid"
  set +e; wait "$pid"; APP_STATUS=$?; set -e
}

stop_app() {  # SIGTERM, as a window close
  kill -TERM "$APP_PID"
  wait_exit
}

kill_app() {  # a crash
  kill -KILL "$APP_PID"
  set +e; wait "$APP_PID"; set -e
  APP_PID=""
}

# traced_box NAME: prints the box "x y width height" of the first control named NAME in the
# last frame traced; false when there is none
traced_box() {
  NAME=$1 awk -F'\t' '$1 == ENVIRON["NAME"] { print $2, $3, $4, $5; found = 1; exit } END { exit !found }' \
    "$KELVORA_CONTROL_TRACE" 2>/dev/null
}

# control_box NAME: waits until a frame draws a control named NAME (its language key or name)
# and prints its box "x y width height", of the first such control; without a running program
# it reads the trace once
control_box() {
  if running; then
    wait_until "no control named '$1' was drawn" traced_box "$1"
  else
    traced_box "$1" || fail "no control named '$1' was drawn"
  fi
}

# app_window: the id of the program's window
app_window() {
  xdotool search --sync --onlyvisible --pid "$APP_PID" | head -n 1
}


# frame_number: the number of the frame-loop pass the trace was last written after; 0 before the
# first
frame_number() {
  local n
  n=$(awk -F'\t' 'NR == 1 { if ($1 == "#frame") print $2; exit }' "$KELVORA_CONTROL_TRACE" 2>/dev/null || true)
  echo "${n:-0}"
}

# frame_reached N: the program has run N frames
frame_reached() { [ "$(frame_number)" -ge "$1" ]; }

# input_taken: no input waits for a later frame (a burst of keys is taken a share a frame, so
# that text and the keys that act keep their order)
input_taken() {
  awk -F'\t' 'NR == 1 { exit !($1 == "#frame" && $3 == "") }' "$KELVORA_CONTROL_TRACE" 2>/dev/null
}

# wait_frames [N]: waits until the program has run N more frames (2 unless given) and no input
# waits. Input sent before the call has then been taken in by a whole frame: the frame running
# while it was sent may have gathered its events already, the one after it has not.
wait_frames() {
  local n=${1:-2} target
  target=$(($(frame_number) + n))
  wait_until "the program ran no $n more frames" frame_reached "$target"
  wait_until "input still waits after $n more frames" input_taken
}

# wait_frame: waits until the program has run its first frame, so the keys and clicks that
# follow reach a running frame loop rather than a start-up still under way
wait_frame() {
  wait_until "the program never drew a frame" frame_reached 1
}

# focus_app: waits for the program's window and its first frame, and gives it the keyboard
focus_app() {
  wait_log "Windows startup"
  wait_frame
  WINDOW=$(app_window)
  [ -n "$WINDOW" ] || fail "no Kelvora window"
  xdotool windowfocus --sync "$WINDOW"
  wait_frames 2
}

# stdout_count LINE N: the program (or a harness) has written the line at least N times
stdout_count() { [ "$(grep -cxF -- "$1" "$E2E_ROOT/stdout" 2>/dev/null)" -ge "$2" ]; }

# wait_stdout LINE [N]: waits until the program (or a harness) has written the line (N times)
wait_stdout() {
  wait_until "the program never wrote '$1' ${2:-1} times" stdout_count "$1" "${2:-1}"
}

# log_count TEXT N: the log holds the text at least N times
log_count() { [ "$(grep -cF -- "$1" "$LOG" 2>/dev/null)" -ge "$2" ]; }

# wait_count TEXT N: waits until the log holds the text N times
wait_count() {
  wait_until "log never showed '$1' $2 times" log_count "$1" "$2"
}

# control_key KEY: Control held over frames, as a person holds it, with the key pressed in one
# of them
control_key() {
  xdotool keydown ctrl
  wait_frames 2
  xdotool key "$1"
  wait_frames 2
  xdotool keyup ctrl
}

# pixel FILE X Y: "red green blue" of a pixel of an xwd screenshot (32 bits a pixel)
pixel() {
  local file=$1 x=$2 y=$3
  field() { od -An -tu1 -j $(($1 * 4)) -N4 "$file" | awk '{ print (($1 * 256 + $2) * 256 + $3) * 256 + $4 }'; }
  local header ncolors order bpp line
  header=$(field 0); order=$(field 7); bpp=$(field 11); line=$(field 12); ncolors=$(field 19)
  [ "$bpp" = 32 ] || fail "the screenshot has $bpp bits a pixel"
  od -An -tu1 -j $((header + ncolors * 12 + y * line + x * 4)) -N4 "$file" |
    awk -v lsb=$((order == 0)) '{ if (lsb) print $3, $2, $1; else print $2, $3, $4 }'
}

# screenshot FILE: the program's window as xwd writes it; its height in SHOT_HEIGHT
screenshot() {
  xwd -silent -id "$(app_window)" -out "$1"
  SHOT_HEIGHT=$(od -An -tu1 -j 20 -N4 "$1" | awk '{ print (($1 * 256 + $2) * 256 + $3) * 256 + $4 }')
}


# box_centre NAME: "x y" of the middle of the control named NAME, in whole pixels
box_centre() {
  control_box "$1" | awk '{ printf "%d %d\n", $1 + $3 / 2, $2 + $4 / 2 }'
}

# click_at X Y [BUTTON]: a click at a window position, press and release frames apart
click_at() {
  xdotool mousemove --window "$WINDOW" "$1" "$2"
  wait_frames 2
  xdotool mousedown "${3:-1}"
  wait_frames 2
  xdotool mouseup "${3:-1}"
  wait_frames 2
}

# drag X1 Y1 X2 Y2 [STEPS]: presses the left button at (X1, Y1), moves to (X2, Y2) in STEPS
# (6 unless given) with a frame after each, and releases there; a handle under the pointer is
# found a frame before the press acts on it
drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 steps=${5:-6} i
  xdotool mousemove --window "$WINDOW" "$x1" "$y1"
  wait_frames 2
  xdotool mousedown 1
  wait_frames 2
  for i in $(seq "$steps"); do
    xdotool mousemove --window "$WINDOW" $((x1 + (x2 - x1) * i / steps)) $((y1 + (y2 - y1) * i / steps))
    wait_frames 1
  done
  wait_frames 1
  xdotool mouseup 1
  wait_frames 2
}

# settled_shot FILE [X Y W H] [TRIES]: a screenshot of the window once two in a row,
# SETTLE_FRAMES (default 2) frames apart, agree in the box (the whole window unless given): eased
# cameras and fading bars have come to rest
settled_shot() {
  local file=$1 box="0 0 100000 100000" limit=60 last=$E2E_ROOT/settle.xwd
  [ $# -ge 5 ] && box="$2 $3 $4 $5"
  [ $# = 2 ] && limit=$2
  [ $# = 6 ] && limit=$6
  screenshot "$last"
  for _ in $(seq "$limit"); do
    wait_frames "${SETTLE_FRAMES:-2}"
    screenshot "$file"
    [ "$("$BUILD/tests/shot_tool" diff "$last" "$file" $box)" = 0 ] && return 0
    cp "$file" "$last"
  done
  fail "the picture never came to rest"
}

# white_pixels FILE X Y W H: how many pixels of the box are white
white_pixels() {
  "$BUILD/tests/shot_tool" white "$@"
}

# changed_pixels FILE1 FILE2 X Y W H: how many pixels of the box differ between two screenshots
changed_pixels() {
  "$BUILD/tests/shot_tool" diff "$@"
}

# recording_opener: puts an xdg-open first on PATH that appends each argument it is given, a line
# each, to $E2E_ROOT/opened
recording_opener() {
  mkdir -p "$E2E_ROOT/bin"
  cat > "$E2E_ROOT/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$1" >> "$E2E_ROOT/opened"
SCRIPT
  chmod +x "$E2E_ROOT/bin/xdg-open"
  export PATH="$E2E_ROOT/bin:$PATH"
}

# settled COMMAND [ARGS]: the command's output once two looks two frames apart (SETTLE_FRAMES
# apart when set) agree on it and it is not empty; false after 100 looks
settled() {
  local last now
  last=$("$@")
  for _ in $(seq 100); do
    wait_frames "${SETTLE_FRAMES:-2}"
    now=$("$@")
    [ -n "$now" ] && [ "$now" = "$last" ] && { echo "$now"; return 0; }
    last=$now
  done
  return 1
}

# settled_centre NAME: box_centre of the control once two frames in a row draw it in one place
# (notifications slide in, panels ease open)
settled_centre() {
  settled box_centre "$1" || fail "'$1' never came to rest"
}

# notification_centre NAME: settled_centre of a control on a notification, which rests at the
# window's foot for its first 100 ms (6 frames) before it slides up into its place
notification_centre() {
  SETTLE_FRAMES=8 settled_centre "$1"
}

# notification_closer NAME: sets CLOSER to the name of the close button traced after the
# notification NAME; false when there is none
notification_closer() {
  CLOSER=$(NAME=$1 awk -F'\t' '$1 == ENVIRON["NAME"] { seen = 1 }
    seen && index($1, "snackbarclose") == 1 { print $1; exit }' "$KELVORA_CONTROL_TRACE" 2>/dev/null || true)
  [ -n "$CLOSER" ]
}

# close_notification NAME: closes the notification NAME with its close button and waits until it
# has gone. A notification lives 300 frames and lies over the panels at the window's foot.
close_notification() {
  local x y
  wait_until "no notification '$1' to close" notification_closer "$1"
  read -r x y < <(notification_centre "$CLOSER")
  click_at "$x" "$y"
  wait_gone "$1"
}

# whole_box NAME: control_box in whole pixels
whole_box() {
  control_box "$1" | awk '{ printf "%d %d %d %d\n", $1, $2, $3, $4 }'
}

# settled_box NAME: the box of the control in whole pixels once two frames in a row draw it there
settled_box() {
  settled whole_box "$1" || fail "'$1' never came to rest"
}

# open_model FILE [MORE FILES]: copies the files into $MODELS, starts the program and opens the
# first of them with Ctrl+O, as $MODEL; the lines of $LATER_ANSWERS, if set, are queued after it
# for the dialogs that follow
open_model() {
  MODELS=$E2E_ROOT/models
  mkdir -p "$MODELS"
  cp "$@" "$MODELS/"
  MODEL=$MODELS/$(basename "$1")
  printf '%s\n' "$MODEL" ${LATER_ANSWERS:+"$LATER_ANSWERS"} > "$E2E_ROOT/answers"
  start_app "$E2E_ROOT/answers"
  focus_app
  control_key o
  wait_log "load_folder: $MODELS"
}

# click_view_middle N: clicks the middle of the 3D view, (cx, cy) once it has come to rest, and
# waits for the Nth selection
click_view_middle() {
  read -r cx cy < <(settled_centre view)
  click_at "$cx" "$cy"
  wait_count "Action: action_el_select" "$1"
}

# undo_to_original UNDOS SAVES: Ctrl+Z UNDOS times, then Ctrl+S as the program's save number
# SAVES; the file must be the opened one ($ORIGINAL) byte for byte
undo_to_original() {
  local i
  for i in $(seq "$1"); do
    control_key z
    wait_count "Undo: " "$i"
  done
  control_key s
  wait_count "Model saved" "$2"
  cmp "$MODEL" "$ORIGINAL" || fail "undo did not give the opened model back byte for byte"
}

# click_control NAME [BUTTON]: clicks the middle of the control named NAME (button 1, the left,
# unless given) once it has stopped moving (panels and menus slide in over many frames, a
# category that opens pushes the ones below it down); press and release frames apart
click_control() {
  local x y
  read -r x y < <(settled_centre "$1")
  click_at "$x" "$y" "${2:-1}"
}

# wait_gone NAME: waits until a frame draws no control named NAME (a menu has closed)
wait_gone() {
  wait_until "'$1' is still drawn" untraced "$1"
}

# untraced NAME: the last frame drew no control named NAME
untraced() { ! traced_box "$1" > /dev/null; }

# no_sanitizer_errors: fails when the program's standard error reports a memory or undefined
# behaviour error (leaks inside the GL driver at exit are not the program's)
no_sanitizer_errors() {
  if grep -q "ERROR: AddressSanitizer\|runtime error:" "$E2E_ROOT/stderr"; then
    fail "the program reported: $(grep -A12 "ERROR: AddressSanitizer\|runtime error:" "$E2E_ROOT/stderr" | head -30)"
  fi
}

# english_text GROUP KEY: the English text of a key of a group of the language file (element rows
# trace under the text they show)
english_text() {
  GROUP="\"$1/\": {" KEY="\"$2\":" awk 'index($0, ENVIRON["GROUP"]) { inside = 1 }
    inside && index($0, ENVIRON["KEY"]) { sub(/^[^:]*: "/, ""); sub(/",?\r?$/, ""); print; exit }' \
    "$KELVORA_HOME/Data/Languages/english.kvlanguage"
}

# nth_centre NAME N [FROM TO]: "x y" of the middle of the Nth control (from 1) drawn with that
# name in the last frame, counting only those after the control FROM and before TO when given;
# nothing when there is none
nth_centre() {
  NAME=$1 N=$2 FROM=${3:-} TO=${4:-} awk -F'\t' 'BEGIN { inside = ENVIRON["FROM"] == "" }
    $1 == ENVIRON["FROM"] { inside = 1 } $1 == ENVIRON["TO"] { inside = 0 }
    inside && $1 == ENVIRON["NAME"] && ++seen == ENVIRON["N"] { printf "%d %d\n", $2 + $4 / 2, $3 + $5 / 2; exit }' \
    "$KELVORA_CONTROL_TRACE" 2>/dev/null || true
}

# settled_nth NAME N [FROM TO]: nth_centre once two frames in a row draw it in one place
# (selecting an element opens the element editor beside the tab, a drag takes rows out of the
# tree, a category that opens pushes the ones below it down)
settled_nth() {
  settled nth_centre "$@" || fail "no control $2 named '$1' came to rest"
}

# settled_row NAME N: the Nth row of the element tree with that name, at rest; the tree lies
# between the Elements and the textures buttons (the element editor's tab title, drawn before
# it, may read the same)
settled_row() {
  settled_nth "$1" "$2" elementsclose texturesclose
}

# traced_field_box NAME: the box of a grouped field's text box in the last frame, traced on the
# line after the field's own name; false when there is none
traced_field_box() {
  NAME=$1 awk -F'\t' 'next_line { print $2, $3, $4, $5; found = 1; exit }
    $1 == ENVIRON["NAME"] { next_line = 1 } END { exit !found }' "$KELVORA_CONTROL_TRACE" 2>/dev/null
}

# field_box NAME: "x y width height" of a grouped field's text box, once a frame draws it
field_box() {
  wait_until "no input box of '$1' was drawn" traced_field_box "$1"
}

# field_centre NAME: the middle of a grouped field's text box
field_centre() {
  field_box "$1" | awk '{ printf "%d %d\n", $1 + $3 / 2, $2 + $4 / 2 }'
}

# type_field NAME TEXT [TEXT...]: clicks a grouped field's box and types the text; further texts
# go into the fields Tab moves on to; Enter ends, which gives the keyboard back so shortcuts work
# again
type_field() {
  local x y
  read -r x y < <(field_centre "$1")
  shift
  click_at "$x" "$y"
  while [ $# -gt 0 ]; do
    xdotool type --delay 80 "$1"
    wait_frames 2
    shift
    if [ $# -gt 0 ]; then xdotool key Tab; else xdotool key Return; fi
    wait_frames 2
  done
}

# step_shot STEP: a picture of the window for a person to walk the road by, saved as
# $BUILD/test-output/<script name without test_>_NN_STEP.png, NN counting the steps; the xwd
# stays as $E2E_ROOT/STEP.xwd. Taken once two screenshots agree, or after a few tries when a
# caret blinks.
STEP_COUNT=0
step_shot() {
  local xwd=$E2E_ROOT/$1.xwd last=$E2E_ROOT/step-last.xwd out=$BUILD/test-output
  STEP_COUNT=$((STEP_COUNT + 1))
  screenshot "$last"
  for _ in $(seq 10); do
    wait_frames 2
    screenshot "$xwd"
    [ "$(changed_pixels "$last" "$xwd" 0 0 100000 100000)" = 0 ] && break
    cp "$xwd" "$last"
  done
  mkdir -p "$out"
  convert "xwd:$xwd" "png:$out/$(basename "$0" .sh | sed 's/^test_//')_$(printf %02d "$STEP_COUNT")_$1.png"
}

# turn_z_ring CX CY: with the rotate tool, presses the z ring of the manipulator and drags it
# 60 degrees round (CX, CY) in steps of 10, a frame a step, then lets go
turn_z_ring() {
  local cx=$1 cy=$2 px py qx qy a
  read -r px py < <(settled_centre viewcontrol5)
  xdotool mousemove --window "$WINDOW" "$px" "$py"
  wait_frames 2
  xdotool mousedown 1
  wait_frames 2
  for a in 10 20 30 40 50 60; do
    read -r qx qy < <(awk -v cx="$cx" -v cy="$cy" -v px="$px" -v py="$py" -v a="$a" 'BEGIN {
      t = a * atan2(0, -1) / 180; dx = px - cx; dy = py - cy
      printf "%d %d\n", cx + dx * cos(t) - dy * sin(t), cy + dx * sin(t) + dy * cos(t) }')
    xdotool mousemove --window "$WINDOW" "$qx" "$qy"
    wait_frames 1
  done
  wait_frames 1
  xdotool mouseup 1
}

# new_model_with_block: from the start screen a new model, and from the view's tool set a part
# holding a block
new_model_with_block() {
  click_control startupnewmodel
  wait_log "Creating model"
  click_control toolsetaddblock
  wait_log "Created: block"
}

# add_texture FILE_NAME: in the assets tab, once the Elements category of a new block has opened
# above the textures, the textures' add button takes the next dialog answer; waits until the
# category lists FILE_NAME
add_texture() {
  control_box assetshideshapes > /dev/null
  click_control texturesclose
  click_control assetsaddtexture
  wait_log "Added texture"
  control_box "$1" > /dev/null
}

# give_block_texture FILE_NAME: the selected block's material category's texture drop-down, and
# in its menu the row of FILE_NAME (listed after the row that inherits the part's texture)
give_block_texture() {
  local x y
  click_control materialclose
  click_control elementeditortexture
  control_box elementeditorinherittexture > /dev/null
  read -r x y < <(settled_nth "$1" 1 elementeditorinherittexture)
  click_at "$x" "$y"
  wait_log "Action: action_el_texture"
  wait_gone elementeditorinherittexture
}

# The person's lane: the program as ./run.sh starts it, with the real clock and the real dialogs
# (no queued answers): zenity's windows and SDL's own message box, answered with xdotool on their
# windows as a person answers them. Its pauses are a person's pauses, so they are real seconds;
# every other wait waits for the state of the program or of a dialog's window. The X server has
# no window manager, so the tests do its part: they give the keyboard to a dialog that shows and
# back to the program's window when it goes, and press close buttons with tests/window_tool.

# start_as_person: starts the program with neither the frame clock nor queued dialog answers;
# stderr to $E2E_ROOT/stderr
start_as_person() {
  [ -n "${KELVORA_CONTROL_TRACE:-}" ] && rm -f "$KELVORA_CONTROL_TRACE"
  (
    unset KELVORA_FRAME_CLOCK KELVORA_DIALOG_ANSWERS KELVORA_NO_SDL_BOX
    exec "$BUILD/kelvora" >"$E2E_ROOT/stdout" 2>"$E2E_ROOT/stderr"
  ) &
  APP_PID=$!
}

# person_pause SECONDS: the user stops to think; the program may stop drawing meanwhile
person_pause() { sleep "$1"; }

# start_as_person_without_zenity: the same with nothing on the program's PATH, so no zenity can
# ask either
start_as_person_without_zenity() {
  [ -n "${KELVORA_CONTROL_TRACE:-}" ] && rm -f "$KELVORA_CONTROL_TRACE"
  mkdir -p "$E2E_ROOT/no-programs"
  (
    unset KELVORA_FRAME_CLOCK KELVORA_DIALOG_ANSWERS KELVORA_NO_SDL_BOX
    export PATH=$E2E_ROOT/no-programs
    exec "$BUILD/kelvora" >"$E2E_ROOT/stdout" 2>"$E2E_ROOT/stderr"
  ) &
  APP_PID=$!
}

# close_button WINDOW: presses the window's close button, as a window manager does
close_button() {
  "$BUILD/tests/window_tool" close "$1" || fail "window $1 has no close button to press"
}

# dialog_gone WINDOW: the window is no longer on the screen
dialog_gone() { [ "$("$BUILD/tests/window_tool" shown "$1")" = no ]; }

# SDL draws its own message box with an X core font of a kind the tests' X server lacks, so there
# the box cannot open and zenity asks in its place, as on a desktop without X fonts.

# sdl_box_can_open: gives the X server Noto Sans as such a font, as a desktop with X fonts has
# one, so that SDL's box asks. Called once the program's window is up: the server forgets its
# fonts when its last client leaves.
sdl_box_can_open() {
  local dir=$E2E_ROOT/xfonts
  if [ ! -f "$dir/fonts.dir" ]; then
    mkdir -p "$dir"
    cp "$KELVORA_HOME/Data/Fonts/noto_regular.ttf" "$dir/noto_sans.ttf"
    printf '2\n%s\n%s\n' \
      "noto_sans.ttf -misc-noto sans-medium-r-normal--0-0-0-0-p-0-iso10646-1" \
      "noto_sans.ttf -misc-noto sans-medium-r-normal--0-0-0-0-p-0-iso8859-1" > "$dir/fonts.dir"
  fi
  "$BUILD/tests/window_tool" fonts "$dir" || fail "the X server took no fonts"
}

# sdl_box_cannot_open: the X server back to its own fonts, where SDL's box cannot open
sdl_box_cannot_open() {
  "$BUILD/tests/window_tool" fonts || fail "the X server kept the fonts it was given"
}

# sdl_box_drawn N: sets BOX to SDL's message box over the program's window ($WINDOW) once it has
# drawn its N buttons, and BUTTONS to their boxes "x y width height" in the box, a line each from
# left to right, found by SDL's own colour of a button, #696663. The pointer rests on the box's
# corner meanwhile: SDL draws the button under the pointer in another colour.
sdl_box_drawn() {
  BOX=$("$BUILD/tests/window_tool" boxes "$WINDOW" | head -n 1)
  [ -n "$BOX" ] || return 1
  xdotool mousemove --window "$BOX" 1 1
  xwd -silent -id "$BOX" -out "$E2E_ROOT/box.xwd" 2>/dev/null || return 1
  BUTTONS=$("$BUILD/tests/shot_tool" patches "$E2E_ROOT/box.xwd" 696663)
  [ "$(grep -c . <<< "$BUTTONS")" = "$1" ]
}

# sdl_box_click N OF: waits for SDL's message box with OF buttons and clicks the Nth from the
# left (a question's "Yes" is the first, its "No" the second); waits until the box has gone
sdl_box_click() {
  local x y w h
  wait_until "SDL's box with $2 buttons never showed" sdl_box_drawn "$2"
  read -r x y w h < <(sed -n "$1p" <<< "$BUTTONS")
  xdotool mousemove --window "$BOX" $((x + w / 2)) $((y + h / 2)) click 1
  wait_until "SDL's box stayed open after a click on its button $1" dialog_gone "$BOX"
}

# sdl_box_close OF: waits for SDL's message box with OF buttons and closes it with its close
# button; waits until it has gone
sdl_box_close() {
  wait_until "SDL's box with $1 buttons never showed" sdl_box_drawn "$1"
  close_button "$BOX"
  wait_until "SDL's box stayed open after its close button" dialog_gone "$BOX"
}

# zenity_shown TITLE: sets DIALOG to zenity's window titled TITLE on the screen; false when there
# is none
zenity_shown() {
  local w
  DIALOG=""
  for w in $(xdotool search --onlyvisible --classname '^zenity$' 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { DIALOG=$w; return 0; }
  done
  return 1
}

# zenity_keys TITLE KEY...: waits for zenity's window titled TITLE, gives it the keyboard and the
# pointer, and presses the keys (xdotool key names; "type:TEXT" types TEXT), each after a second
# of a person's reading; waits until the window has gone and gives the keyboard back to the
# program's window
zenity_keys() {
  local title=$1 key
  shift
  wait_until "zenity never showed '$title'" zenity_shown "$title"
  xdotool windowfocus "$DIALOG" mousemove --window "$DIALOG" 20 20
  for key in "$@"; do
    person_pause 1
    case $key in
      type:*) xdotool type --delay 80 "${key#type:}" ;;
      *) xdotool key "$key" ;;
    esac
  done
  wait_until "zenity's '$title' stayed open" dialog_gone "$DIALOG"
  # The answer may have ended the program and taken its window.
  xdotool windowfocus "$WINDOW" 2>/dev/null || true
}

# app_title: the program's window title, which its message boxes take as theirs
app_title() { xdotool getwindowname "$WINDOW"; }

# control_key_dialog KEY TITLE: Control held as control_key holds it, KEY pressed, and Control let
# go once zenity's window titled TITLE shows (the program waits for the dialog meanwhile, so it
# runs no frames to wait for)
control_key_dialog() {
  xdotool keydown ctrl
  wait_frames 2
  xdotool key "$1"
  wait_until "zenity never showed '$2'" zenity_shown "$2"
  xdotool keyup ctrl
}
