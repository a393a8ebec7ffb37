#!/usr/bin/env bash
# A new user adds an image as a texture, makes it the main texture and saves: the image lies
# beside the saved model, which names it. A second image of the same name from another folder,
# kept apart with "no", is copied into the model folder as "name 2.png"; Ctrl+Z deletes that copy
# and leaves both originals as they were, Ctrl+Y with another "no" copies it again.
. "$(dirname "$0")/lib.sh"
FIXTURES="$(dirname "$0")/../model/fixtures/written"

FIRST=$E2E_ROOT/first
SECOND=$E2E_ROOT/second
MODELS=$E2E_ROOT/models
mkdir -p "$FIRST" "$SECOND" "$MODELS"
cp "$FIXTURES/skin.png" "$FIRST/name.png"
cp "$FIXTURES/wood.png" "$SECOND/name.png"
cp "$FIRST/name.png" "$E2E_ROOT/first.original"
cp "$SECOND/name.png" "$E2E_ROOT/second.original"
printf '%s\n' "$FIRST/name.png" "$MODELS/model.ormodel" "$SECOND/name.png" no no no > "$E2E_ROOT/answers"

originals_kept() {
  cmp -s "$FIRST/name.png" "$E2E_ROOT/first.original" || fail "the first image was changed"
  cmp -s "$SECOND/name.png" "$E2E_ROOT/second.original" || fail "the second image was changed"
}

# wait_file PATH: waits for the file to exist, then for the frame that wrote it to end
wait_file() {
  wait_until "$1 never appeared" test -f "$1"
  wait_frames 1
}

start_app "$E2E_ROOT/answers"
focus_app

click_control startupnewmodel
wait_log "Creating model"
click_control toolsetaddblock
wait_log "Action: action_element_create"
# The new block opens the Elements category above the textures, which a new user finds
# collapsed. A click where the textures' button was before that lands on the hide-shapes switch:
# the button is clicked once Elements is open and the button at rest.
control_box assetshideshapes > /dev/null
click_control texturesclose
click_control assetsaddtexture
wait_count "Action: action_texture_add" 1
wait_log "Added texture"
click_control name.png 3
click_control contextmenutexturesetmain
wait_gone contextmenutexturesetmain

control_key s
# A new model is saved once into the temporary folder as it is made; this is the second save.
wait_count "Model saved" 2
[ -f "$MODELS/name.png" ] || fail "the image was not written beside the model"
grep -q '"texture": "name.png"' "$MODELS/model.ormodel" || fail "the model does not name its main texture"
originals_kept

click_control assetsaddtexture
wait_count "Action: action_texture_add" 2
# The action logs its name before it runs: the copy is looked for after that.
wait_file "$MODELS/name 2.png"
cmp -s "$MODELS/name 2.png" "$SECOND/name.png" || fail "the copy differs from the second image"

control_key z
wait_log "Undo: action_texture_add"
wait_frames 1
[ -f "$MODELS/name 2.png" ] && fail "undo left the copy in the model folder"
[ -f "$MODELS/name.png" ] || fail "undo deleted the saved model's image"
originals_kept

control_key y
wait_log "Redo: action_texture_add"
wait_file "$MODELS/name 2.png"
originals_kept

stop_app
# The redo's copy is unsaved: the close asks, and the queued "no" lets it end.
grep -q "^\[question\].*before closing" "$E2E_ROOT/stderr" || fail "closing asked nothing"
no_sanitizer_errors
echo "e2e textures: passed"
