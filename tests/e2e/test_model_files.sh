#!/usr/bin/env bash
# Ctrl+O opens a model file and Ctrl+S writes it again byte for byte with its images beside it;
# opening a damaged file shows one box and keeps the open model, which the next Ctrl+S still saves.
. "$(dirname "$0")/lib.sh"
FIXTURES="$(dirname "$0")/../model/fixtures"

MODELS=$E2E_ROOT/models
mkdir -p "$MODELS"
cp "$FIXTURES/written/rich.ormodel" "$FIXTURES"/written/*.png "$MODELS/"
cp "$FIXTURES/hostile/truncated.ormodel" "$MODELS/damaged.ormodel"
ORIGINAL=$E2E_ROOT/rich.original
cp "$MODELS/rich.ormodel" "$ORIGINAL"

ANSWERS=$E2E_ROOT/answers
printf '%s\n' "$MODELS/rich.ormodel" "$MODELS/damaged.ormodel" ok > "$ANSWERS"

# save_and_compare N: removes the model file and its images, saves, and compares
save_and_compare() {
  rm -f "$MODELS/rich.ormodel" "$MODELS"/*.png
  control_key s
  wait_count "Model saved" "$1"
  cmp "$MODELS/rich.ormodel" "$ORIGINAL" || fail "save $1 did not write the model byte for byte"
  for image in skin.png wood.png leaf.png; do
    [ -s "$MODELS/$image" ] || fail "save $1 left out $image"
  done
}

start_app "$ANSWERS"
focus_app

control_key o
wait_log "Opening model: $MODELS/rich.ormodel"
wait_log "load_folder: $MODELS"
save_and_compare 1

control_key o
wait_log "Could not parse JSON file: $MODELS/damaged.ormodel"
a_box() { grep -q '^\[message\]' "$E2E_ROOT/stderr"; }
wait_until "no box about the damaged file" a_box
wait_frames 2
[ "$(grep -c '^\[message\]' "$E2E_ROOT/stderr")" = 1 ] || fail "not one box: $(grep '^\[' "$E2E_ROOT/stderr")"
grep -q "^\[question\]" "$E2E_ROOT/stderr" && fail "an unchanged model was asked about"
save_and_compare 2

stop_app
grep -q "^\[question\]" "$E2E_ROOT/stderr" && fail "a saved model was asked about at the end"
grep -qF "$MODELS/rich.ormodel" "$KELVORA_HOME/Data/recent.kvdata" || fail "the model is not in the recent list"
echo "e2e model files: passed"
