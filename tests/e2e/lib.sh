# Helpers for end-to-end tests (run under xvfb-run): start the real program in a temporary home,
# drive it with xdotool, end it, and look at its log and files.
set -eu

BUILD=${1:?build folder}
E2E_ROOT=$(mktemp -d /tmp/kelvora-e2e-XXXXXX)
export KELVORA_HOME=$E2E_ROOT/home
export XDG_DATA_HOME=$E2E_ROOT/save
SAVE=$XDG_DATA_HOME/kelvora
mkdir -p "$KELVORA_HOME" "$XDG_DATA_HOME"
cp -r "$BUILD/Data" "$KELVORA_HOME/Data"
APP_PID=""
# Every run traces its controls: after each frame this file holds one line per control drawn in
# it, name<TAB>x<TAB>y<TAB>width<TAB>height, in window pixels (src/runtime/control_trace.h).
export KELVORA_CONTROL_TRACE=$E2E_ROOT/controls.trace

cleanup() {
  [ -n "$APP_PID" ] && kill -9 "$APP_PID" 2>/dev/null || true
  rm -rf "$E2E_ROOT"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# start_app ANSWERS_FILE: starts the program with queued dialog answers; stderr to $E2E_ROOT/stderr
start_app() {
  [ -n "${KELVORA_CONTROL_TRACE:-}" ] && rm -f "$KELVORA_CONTROL_TRACE"
  export KELVORA_DIALOG_ANSWERS=${1:-$E2E_ROOT/no-answers}
  [ -f "$KELVORA_DIALOG_ANSWERS" ] || : > "$KELVORA_DIALOG_ANSWERS"
  "$BUILD/kelvora" >"$E2E_ROOT/stdout" 2>"$E2E_ROOT/stderr" &
  APP_PID=$!
}

# wait_log TEXT [SECONDS]: waits until the current log holds the text
wait_log() {
  local text=$1 limit=${2:-30}
  for _ in $(seq $((limit * 10))); do
    grep -qF -- "$text" "$SAVE/log.txt" 2>/dev/null && return 0
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  grep -qF -- "$text" "$SAVE/log.txt" 2>/dev/null || fail "log never showed '$text'"
}

# wait_exit [SECONDS]: waits for the program to end; its exit status in APP_STATUS
wait_exit() {
  local limit=${1:-30}
  for _ in $(seq $((limit * 10))); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$APP_PID" 2>/dev/null && fail "program did not end"
  set +e; wait "$APP_PID"; APP_STATUS=$?; set -e
  APP_PID=""
}

stop_app() {  # SIGTERM, as a window close
  kill -TERM "$APP_PID"
  wait_exit 30
}

kill_app() {  # a crash
  kill -KILL "$APP_PID"
  set +e; wait "$APP_PID"; set -e
  APP_PID=""
}

# control_box NAME [SECONDS]: waits until a frame draws a control named NAME (its language key
# or name) and prints its box "x y width height", of the first such control; without a running
# program it reads the trace once
control_box() {
  local limit=${2:-30} box
  for _ in $(seq $((limit * 10))); do
    box=$(NAME=$1 awk -F'\t' '$1 == ENVIRON["NAME"] { print $2, $3, $4, $5; exit }' \
          "$KELVORA_CONTROL_TRACE" 2>/dev/null || true)
    [ -n "$box" ] && { echo "$box"; return 0; }
    [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  fail "no control named '$1' was drawn"
}

# app_window: the id of the program's window
app_window() {
  xdotool search --sync --onlyvisible --pid "$APP_PID" | head -n 1
}

# click_control NAME [BUTTON]: clicks the middle of the control named NAME (button 1, the left,
# unless given); press and release a few frames apart, so the program sees both
click_control() {
  local box x y
  box=$(control_box "$1")
  read -r x y < <(echo "$box" | awk '{ printf "%d %d\n", $1 + $3 / 2, $2 + $4 / 2 }')
  xdotool mousemove --window "$(app_window)" "$x" "$y"
  sleep 0.1
  xdotool mousedown "${2:-1}"
  sleep 0.1
  xdotool mouseup "${2:-1}"
  sleep 0.1
}

# wait_frame [SECONDS]: waits until the program has drawn a frame since it started, so the keys
# and clicks that follow reach a running frame loop rather than a start-up still under way
wait_frame() {
  local limit=${1:-60}
  for _ in $(seq $((limit * 10))); do
    [ -f "$KELVORA_CONTROL_TRACE" ] && return 0
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  fail "the program never drew a frame"
}

# focus_app: waits for the program's window and its first frame, and gives it the keyboard
focus_app() {
  wait_log "Windows startup"
  wait_frame
  WINDOW=$(app_window)
  [ -n "$WINDOW" ] || fail "no Kelvora window"
  xdotool windowfocus --sync "$WINDOW"
  sleep 0.3
}

# wait_stdout LINE: waits until the program (or a harness) has written the line on its output
wait_stdout() {
  for _ in $(seq 300); do
    grep -qxF -- "$1" "$E2E_ROOT/stdout" && return 0
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  fail "the program never wrote '$1'; it wrote: $(tr '\n' '|' < "$E2E_ROOT/stdout")"
}

# wait_count TEXT N: waits until the log holds the text N times
wait_count() {
  for _ in $(seq 300); do
    [ "$(grep -cF -- "$1" "$SAVE/log.txt" 2>/dev/null)" -ge "$2" ] && return 0
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  fail "log never showed '$1' $2 times"
}

# control_key KEY: Control held over several frames, as a person holds it
control_key() {
  xdotool keydown ctrl
  sleep 0.2
  xdotool key "$1"
  sleep 0.2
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


# frame_stamp: names the trace file of the last frame drawn (each frame writes a fresh one)
frame_stamp() {
  stat -c '%i %y' "$KELVORA_CONTROL_TRACE" 2>/dev/null || true
}

# wait_frames [N] [SECONDS]: waits until the program has finished N more frames (2 unless given),
# so input sent before the call has reached at least one whole frame; a slow program gets the
# time it needs
wait_frames() {
  local n=${1:-2} limit=${2:-60} last now seen=0
  last=$(frame_stamp)
  for _ in $(seq $((limit * 50))); do
    now=$(frame_stamp)
    if [ "$now" != "$last" ]; then
      seen=$((seen + 1))
      last=$now
      [ "$seen" -ge "$n" ] && return 0
    fi
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.02
  done
  fail "the program drew no $n frames"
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

# settled_shot FILE [X Y W H] [SECONDS]: a screenshot of the window once two in a row, frames
# apart, agree in the box (the whole window unless given): eased cameras and fading bars have
# come to rest
settled_shot() {
  local file=$1 box="0 0 100000 100000" limit=60 last=$E2E_ROOT/settle.xwd
  [ $# -ge 5 ] && box="$2 $3 $4 $5"
  [ $# = 2 ] && limit=$2
  [ $# = 6 ] && limit=$6
  screenshot "$last"
  for _ in $(seq "$limit"); do
    wait_frames 2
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

# settled COMMAND [ARGS]: the command's output once two looks two frames apart agree on it and
# it is not empty; false after 100 looks
settled() {
  local last now
  last=$("$@")
  for _ in $(seq 100); do
    wait_frames 2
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

# click_settled NAME [BUTTON]: clicks the middle of the control named NAME once it has stopped
# moving (a category that opens pushes the ones below it down), press and release frames apart
click_settled() {
  local x y
  read -r x y < <(settled_centre "$1")
  click_at "$x" "$y" "${2:-1}"
}

# wait_gone NAME: waits until a frame draws no control named NAME (a menu has closed)
wait_gone() {
  for _ in $(seq 300); do
    NAME=$1 awk -F'\t' '$1 == ENVIRON["NAME"] { found = 1 } END { exit !found }' "$KELVORA_CONTROL_TRACE" \
      2>/dev/null || return 0
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  fail "'$1' is still drawn"
}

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

# field_box NAME: "x y width height" of a grouped field's text box, traced on the line after the
# field's own name
field_box() {
  local box
  for _ in $(seq 100); do
    box=$(NAME=$1 awk -F'\t' 'next_line { print $2, $3, $4, $5; exit }
      $1 == ENVIRON["NAME"] { next_line = 1 }' "$KELVORA_CONTROL_TRACE" 2>/dev/null || true)
    [ -n "$box" ] && { echo "$box"; return 0; }
    sleep 0.1
  done
  fail "no input box of '$1' was drawn"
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
  click_settled startupnewmodel
  wait_log "Creating model"
  click_settled toolsetaddblock
  wait_log "Created: block"
}

# add_texture FILE_NAME: in the assets tab, once the Elements category of a new block has opened
# above the textures, the textures' add button takes the next dialog answer; waits until the
# category lists FILE_NAME
add_texture() {
  control_box assetshideshapes > /dev/null
  click_settled texturesclose
  click_settled assetsaddtexture
  wait_log "Added texture"
  control_box "$1" > /dev/null
}

# give_block_texture FILE_NAME: the selected block's material category's texture drop-down, and
# in its menu the row of FILE_NAME (listed after the row that inherits the part's texture)
give_block_texture() {
  local x y
  click_settled materialclose
  click_settled elementeditortexture
  control_box elementeditorinherittexture > /dev/null
  read -r x y < <(settled_nth "$1" 1 elementeditorinherittexture)
  click_at "$x" "$y"
  wait_log "Action: action_el_texture"
  wait_gone elementeditorinherittexture
}
