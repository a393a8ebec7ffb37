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
printf '%s\n' "$FIRST/name.png" "$MODELS/model.ormodel" "$SECOND/name.png" no no > "$E2E_ROOT/answers"

originals_kept() {
  cmp -s "$FIRST/name.png" "$E2E_ROOT/first.original" || fail "the first image was changed"
  cmp -s "$SECOND/name.png" "$E2E_ROOT/second.original" || fail "the second image was changed"
}

start_app "$E2E_ROOT/answers"
focus_app

click_control startupnewmodel
wait_log "Creating model"
click_control toolsetaddblock
wait_log "Action: action_element_create"
click_control texturesclose
click_control assetsaddtexture
wait_count "Action: action_texture_add" 1
wait_log "Added texture"
click_control name.png 3
click_control "Use as main texture"

control_key s
wait_count "Model saved" 1
[ -f "$MODELS/name.png" ] || fail "the image was not written beside the model"
grep -q '"texture": "name.png"' "$MODELS/model.ormodel" || fail "the model does not name its main texture"
originals_kept

click_control assetsaddtexture
wait_count "Action: action_texture_add" 2
[ -f "$MODELS/name 2.png" ] || fail "the second image was not copied as name 2.png"
cmp -s "$MODELS/name 2.png" "$SECOND/name.png" || fail "the copy differs from the second image"

control_key z
wait_log "Undo: action_texture_add"
[ -f "$MODELS/name 2.png" ] && fail "undo left the copy in the model folder"
[ -f "$MODELS/name.png" ] || fail "undo deleted the saved model's image"
originals_kept

control_key y
wait_log "Redo: action_texture_add"
for _ in $(seq 50); do [ -f "$MODELS/name 2.png" ] && break; sleep 0.1; done
[ -f "$MODELS/name 2.png" ] || fail "redo did not copy the second image again"
originals_kept

stop_app
echo "e2e textures: passed"
