#!/usr/bin/env bash
# A damaged model file brings one clear message box and a texture that is no image one warning
# notification; the open model stays as it was and the program goes on answering: Ctrl+S still
# writes the part and its block.
. "$(dirname "$0")/lib.sh"
FIXTURES="$(dirname "$0")/../model/fixtures"

MODELS=$E2E_ROOT/models
mkdir -p "$MODELS"
cp "$FIXTURES/hostile/truncated.ormodel" "$MODELS/damaged.ormodel"
printf 'not a picture\n' > "$MODELS/fake.png"
# Opening over the changed model: "no" to saving it first, the damaged file, "ok" to its message;
# then the fake image; then the file to save the model as.
printf '%s\n' no "$MODELS/damaged.ormodel" ok "$MODELS/fake.png" "$MODELS/kept.ormodel" > "$E2E_ROOT/answers"

messages() { grep -c '^\[message\]' "$E2E_ROOT/stderr" || true; }

start_app "$E2E_ROOT/answers"
focus_app
new_model_with_block
step_shot model

control_key o
wait_log "Opening model: $MODELS/damaged.ormodel"
wait_frames 4
[ "$(messages)" = 1 ] || fail "the damaged model brought $(messages) messages, not one"
step_shot damaged_model

# The textures category is found collapsed, under the Elements category the new block opened.
control_box assetshideshapes > /dev/null
click_control texturesclose
click_control assetsaddtexture
wait_log "Texture image could not be read: $MODELS/fake.png"
# The texture stays, with the placeholder image, and the user is told once, without a box.
control_box snackbartextureunreadable > /dev/null
step_shot fake_texture
[ "$(messages)" = 1 ] || fail "the fake image brought a message box"

control_key s
wait_count "Model saved" 2
FILE=$MODELS/kept.ormodel
[ -s "$FILE" ] || fail "the model was not saved after the bad files"
grep -q '"type": "block"' "$FILE" || fail "the block was lost: $(cat "$FILE")"
[ "$(messages)" = 1 ] || fail "saving brought a message box"
[ "$(cat "$MODELS/fake.png")" = "not a picture" ] || fail "saving overwrote the file that is no image"

stop_app
echo "e2e scenario bad files: passed"
