#!/usr/bin/env bash
# "Save as" keeps the file it started from: a model opened and given a block is saved under a new
# name, which alone takes the block and from then on is the model's file (Ctrl+S goes there); a
# new model is asked for its file once, and one file is written.
. "$(dirname "$0")/lib.sh"
FIXTURES="$(dirname "$0")/../model/fixtures/written"

MODELS=$E2E_ROOT/models
COPIES=$E2E_ROOT/copies
mkdir -p "$MODELS" "$COPIES"
cp "$FIXTURES/rich.ormodel" "$FIXTURES"/*.png "$MODELS/"
ORIGINAL=$E2E_ROOT/rich.original
cp "$MODELS/rich.ormodel" "$ORIGINAL"
AS=$COPIES/copy.ormodel
FRESH=$COPIES/fresh.ormodel
printf '%s\n' "$MODELS/rich.ormodel" "$AS" "$FRESH" > "$E2E_ROOT/answers"

# shapes FILE: how many shapes the model file holds
shapes() { grep -c '"type": ' "$1"; }

# save_as FILE: the menu's "Save as", its dialog answered with FILE
save_as() {
  click_control menu
  click_control menusaveas
  wait_log "Saving model as new file: $1"
}

start_app "$E2E_ROOT/answers"
focus_app
control_key o
wait_log "load_folder: $MODELS"
click_control toolsetaddblock
wait_log "Created: block"

save_as "$AS"
wait_count "Model saved" 1
cmp "$MODELS/rich.ormodel" "$ORIGINAL" || fail "Save as changed the file it started from"
[ "$(shapes "$AS")" = $(($(shapes "$ORIGINAL") + 1)) ] || fail "the new file lacks the block"
for image in skin.png wood.png leaf.png; do
  [ -s "$COPIES/$image" ] || fail "Save as left out $image"
done
control_key s
wait_count "Model saved" 2
[ "$(grep -cF "Saving model: $AS" "$SAVE/log.txt")" = 2 ] || fail "Ctrl+S after Save as did not write the new file"
cmp "$MODELS/rich.ormodel" "$ORIGINAL" || fail "Ctrl+S after Save as changed the file it started from"

click_control menu
click_control menunewmodel
wait_log "Creating model"
wait_count "Model saved" 3  # its first save, into the temporary folder
save_as "$FRESH"
wait_count "Model saved" 4
[ -s "$FRESH" ] || fail "Save as of a new model wrote no file"
[ "$(grep -c '^\[save dialog\]' "$E2E_ROOT/stderr")" = 2 ] ||
  fail "not one dialog for each Save as: $(grep '^\[' "$E2E_ROOT/stderr")"

stop_app
grep -q "^\[question\]" "$E2E_ROOT/stderr" && fail "a saved model was asked about at the end"
for file in "$AS" "$FRESH"; do
  grep -qF "$file" "$KELVORA_HOME/Data/recent.kvdata" || fail "$file is not in the recent list"
done
echo "e2e save as: passed"
