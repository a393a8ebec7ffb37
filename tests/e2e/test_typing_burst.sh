#!/usr/bin/env bash
# With the real clock, a line of sizes typed in one burst (a millisecond between keys, Tab
# between the values, Enter at the end) into the block's size fields: each value lands in the
# field it was typed in, however many keys one frame receives, and Ctrl+S writes them all.
. "$(dirname "$0")/lib.sh"
unset KELVORA_FRAME_CLOCK

MODELS=$E2E_ROOT/models
mkdir -p "$MODELS"
FILE=$MODELS/sized.ormodel
printf '%s\n' "$FILE" > "$E2E_ROOT/answers"

start_app "$E2E_ROOT/answers"
focus_app
new_model_with_block
click_control sizeclose
read -r X Y < <(field_centre elementeditorsizew)
click_at "$X" "$Y"
# xdotool types "\r" with the Return key ("\n" is a line-feed key that SDL does not know).
xdotool type --delay 1 $'19\t17\t15\r'
wait_frames 4

control_key s
# A new model is saved once into the temporary folder as it is made; this is the second save.
wait_count "Model saved" 2
[ -s "$FILE" ] || fail "no model file was written"
SAVED=$(tr -d '\r\n\t' < "$FILE")
# The block stands on the ground from its corner at (-8, -8, 0).
grep -q '"from": \[ -8, -8, 0 \],"to": \[ 11, 9, 15 \]' <<< "$SAVED" || fail "the block's size is not 19 x 17 x 15: $SAVED"

stop_app
no_sanitizer_errors
echo "e2e typing burst: passed"
