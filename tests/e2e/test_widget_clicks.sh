#!/usr/bin/env bash
# Clicks at the traced places of widgets reach them: a click on a switch flips it, and a click on
# a recent-model row opens that model.
. "$(dirname "$0")/lib.sh"
FIXTURES="$(dirname "$0")/../model/fixtures"
HARNESS=$BUILD/tests/widget_harness
[ -x "$HARNESS" ] || fail "no harness at $HARNESS"

MODELS=$E2E_ROOT/models
mkdir -p "$MODELS"
cp "$FIXTURES/written/default_block.ormodel" "$MODELS/block.ormodel"
cat > "$KELVORA_HOME/Data/recent.kvdata" <<JSON
{ "list": [ { "filename": "$MODELS/block.ormodel", "last_opened": -1, "pinned": false } ] }
JSON

: > "$E2E_ROOT/answers"
export KELVORA_DIALOG_ANSWERS=$E2E_ROOT/answers
"$HARNESS" >"$E2E_ROOT/stdout" 2>"$E2E_ROOT/stderr" &
APP_PID=$!
wait_stdout "switch: off"
wait_frame

# click NAME: presses and releases the left button over the control, each seen by a frame
PRESSES=0
click() {
  local x y
  read -r x y < <(control_box "$1" | awk '{ printf "%d %d\n", $1 + $3 / 2, $2 + $4 / 2 }')
  xdotool mousemove --window "$(app_window)" "$x" "$y"
  wait_frames 2
  xdotool mousedown 1
  PRESSES=$((PRESSES + 1))
  wait_stdout "mouse: down" "$PRESSES"
  xdotool mouseup 1
  wait_stdout "mouse: up" $((PRESSES + 1))
}

click settingssmoothcamera
wait_stdout "switch: on"
click settingssmoothcamera
wait_stdout "switch: off" 2

click block.ormodel
wait_log "Opening model: $MODELS/block.ormodel"
stop_app
