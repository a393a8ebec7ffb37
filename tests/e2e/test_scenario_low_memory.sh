#!/usr/bin/env bash
# With 2 GB available (the machine's memory file as the test writes it), models far heavier than
# that are refused before the open model goes, each with one box saying what it needs and what is
# free: 40 names of one 8192 x 8192 PNG, and 8 "3d" planes over a 512 x 512 checkerboard. The
# program stays up, well below 3 GB at its peak, and the block model it had open is still there:
# Ctrl+S writes it. A small model then opens.
. "$(dirname "$0")/lib.sh"

export KELVORA_MEMINFO=$E2E_ROOT/meminfo
printf 'MemTotal:       24000000 kB\nMemFree:         1000000 kB\nMemAvailable:    2097152 kB\n' > "$KELVORA_MEMINFO"

MODELS=$E2E_ROOT/models
mkdir -p "$MODELS"
convert -size 8192x8192 xc:'#336699' "PNG32:$MODELS/big.png"
convert -size 512x512 xc:white -alpha set -channel A -fx '(i+j)%2' "PNG32:$MODELS/checker.png"
parts=""
for i in $(seq 40); do
  ln "$MODELS/big.png" "$MODELS/big$i.png"
  parts+="${parts:+, }{\"name\": \"p$i\", \"position\": [0, 0, 0], \"shapes\": [{\"type\": \"block\", \"texture\": \"big$i.png\", \"from\": [0, 0, 0], \"to\": [1, 1, 1], \"uv\": [0, 0]}]}"
done
printf '{"name": "images", "parts": [%s]}' "$parts" > "$MODELS/images.ormodel"
parts=""
for i in $(seq 8); do
  cp "$MODELS/checker.png" "$MODELS/checker$i.png"
  parts+="${parts:+, }{\"name\": \"p$i\", \"position\": [0, 0, 0], \"shapes\": [{\"type\": \"plane\", \"3d\": 1, \"texture\": \"checker$i.png\", \"from\": [0, 0, 0], \"to\": [512, 0, 512], \"uv\": [0, 0]}]}"
done
printf '{"name": "planes", "parts": [%s]}' "$parts" > "$MODELS/planes.ormodel"
printf '{"name": "small", "parts": [{"name": "s", "position": [0, 0, 0], "shapes": [{"type": "block", "texture": "checker1.png", "from": [0, 0, 0], "to": [1, 1, 1], "uv": [0, 0]}]}]}' \
  > "$MODELS/small.ormodel"

# Each open over the changed model: "no" to saving it first, the file, "ok" to the message; then
# the file to save the model as; then the small model, without a question after the save.
printf '%s\n' no "$MODELS/images.ormodel" ok no "$MODELS/planes.ormodel" ok "$MODELS/kept.ormodel" \
  "$MODELS/small.ormodel" > "$E2E_ROOT/answers"

messages() { grep -c '^\[message\]' "$E2E_ROOT/stderr" || true; }
too_large() { grep -c 'too large to open: it needs' "$E2E_ROOT/stderr" || true; }

resets() { grep -c 'Resetting model' "$SAVE/log.txt" || true; }

start_app "$E2E_ROOT/answers"
focus_app
new_model_with_block
resets_before=$(resets)

control_key o
wait_log "Model too large"
wait_until "no box told of the images" [ "$(too_large)" -ge 1 ]
wait_frames 4
step_shot images_refused

control_key o
wait_count "Model too large" 2
wait_until "no box told of the planes" [ "$(too_large)" -ge 2 ]
wait_frames 4
[ "$(messages)" = 2 ] || fail "the refusals brought $(messages) boxes, not two"
# 40 images of 8192 x 8192, in memory and on the GPU, and the planes; free: 2 GB less the
# margin's 256 MB.
grep -q 'needs 2[0-9]\.[0-9] GB of memory, and this computer has 1\.9 GB free' "$E2E_ROOT/stderr" &&
  grep -q 'needs [34]\.[0-9] GB of memory, and this computer has 1\.9 GB free' "$E2E_ROOT/stderr" ||
  fail "the box did not say what is needed and free: $(grep '^\[message\]' "$E2E_ROOT/stderr")"
[ "$(resets)" = "$resets_before" ] || fail "a refused open reset the model"

control_key s
wait_log "Model saved"
grep -q '"type": "block"' "$MODELS/kept.ormodel" || fail "the block was lost: $(cat "$MODELS/kept.ormodel")"

peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$APP_PID/status")
[ "$peak_kb" -lt $((3 * 1024 * 1024)) ] || fail "the program peaked at $peak_kb kB"

control_key o
wait_log "load_folder: $MODELS"
wait_frames 4
[ "$(messages)" = 2 ] || fail "the small model brought a box"
step_shot small_opened

stop_app
no_sanitizer_errors
echo "e2e scenario low memory: passed (peak $peak_kb kB)"
