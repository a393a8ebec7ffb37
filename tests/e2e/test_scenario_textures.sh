#!/usr/bin/env bash
# A new user textures a block: on a new model with a block the assets tab adds a PNG picked in the
# open dialog; the element editor's material category gives the block that texture from its
# drop-down; the UV editor (Ctrl+E) drags the block's face net; Ctrl+S saves through the save
# dialog. The image lies beside the saved model under the name the model gives it, the block
# names it, and its texture area has moved from where a new block's starts; the texture list no
# longer marks the new model's own texture as missing once the save gave it a file.
. "$(dirname "$0")/lib.sh"

PICTURES=$E2E_ROOT/pictures
MODELS=$E2E_ROOT/models
mkdir -p "$PICTURES" "$MODELS"
IMAGE=$PICTURES/checker.png
# Four coloured quarters: the texture shows on the block and in the UV editor.
convert -size 64x64 xc:red -fill yellow -draw "rectangle 0,0 31,31" -draw "rectangle 32,32 63,63" \
  "png:$IMAGE"
FILE=$MODELS/textured.ormodel
printf '%s\n' "$IMAGE" "$FILE" > "$E2E_ROOT/answers"

start_app "$E2E_ROOT/answers"
focus_app
new_model_with_block
step_shot block_added

add_texture checker.png
step_shot texture_added

# The block is still selected: its material category's texture drop-down lists the new texture.
give_block_texture checker.png
step_shot block_textured

control_key e
control_box uveditor > /dev/null
read -r hx hy < <(settled_centre uveditorcontrolxy)
step_shot uv_editor

drag "$hx" "$hy" $((hx + 40)) $((hy + 30))
wait_log "Action: action_el_uv"
# The pointer leaves the net, so no handle tip covers it in the pictures that follow.
xdotool mousemove --window "$WINDOW" "$hx" 10
step_shot net_dragged

control_key s
# A new model is saved once into the temporary folder as it is made; this is the second save.
wait_count "Model saved" 2
# The save gave the new model's own texture a file: the list no longer marks it as missing.
control_box "$(english_text assets defaulttexture).png" > /dev/null
step_shot saved
[ -s "$FILE" ] || fail "Ctrl+S wrote no model where the save dialog said"
SAVED=$(tr -d '\r\n\t' < "$FILE")

# The block's own texture, named as the model keeps it; the image of that name beside the model.
name=$(grep -o '"type": "block",[^{}]*"texture": "[^"]*"' <<< "$SAVED" | sed 's/.*"texture": "//; s/"$//')
[ -n "$name" ] || fail "the saved block names no texture: $SAVED"
[ -f "$MODELS/$name" ] || fail "no image '$name' beside the saved model: $(ls "$MODELS")"
[ "$(compare -metric AE "$MODELS/$name" "$IMAGE" null: 2>&1)" = 0 ] ||
  fail "the image beside the model does not show the one added"

uv=$(grep -o '"type": "block",[^{}]*"uv": \[[^]]*\]' <<< "$SAVED" | sed 's/.*"uv": //')
[ -n "$uv" ] || fail "the saved block has no texture area: $SAVED"
read -r u v < <(echo "$uv" | awk -F'[][,]' '{ print $2 + 0, $3 + 0 }')
# A new block's texture area starts at (0, 0); the drag took it down and right by whole texels.
[ "$u" -gt 0 ] 2>/dev/null && [ "$v" -gt 0 ] 2>/dev/null ||
  fail "the drag did not move the block's texture area down and right of a new block's: $uv"

stop_app
no_sanitizer_errors
echo "e2e scenario textures: passed"
