#!/usr/bin/env bash
# Everything comes back after a restart: a first run makes a model whose block has a typed
# position and size and an added image as its texture, saves it, and changes the theme, the
# backup interval and the move tool's key in the settings tab; the window closes. The next run
# opens the model from the start screen's recent models: its tree, the block's values and texture
# are back, the new key picks the move tool and the settings show what was chosen.
. "$(dirname "$0")/lib.sh"
FIXTURES="$(dirname "$0")/../model/fixtures/written"

MODELS=$E2E_ROOT/models
mkdir -p "$MODELS"
FILE=$MODELS/reopen.ormodel
SETTINGS=$KELVORA_HOME/Data/settings.kvdata
cp "$FIXTURES/skin.png" "$E2E_ROOT/skin.png"
printf '%s\n' "$E2E_ROOT/skin.png" "$FILE" > "$E2E_ROOT/answers"
NEW_PART=$(english_text assets newpart)
NEW_SHAPE=$(english_text assets newshape)
[ -n "$NEW_PART" ] && [ -n "$NEW_SHAPE" ] || fail "no texts for unnamed elements"

# settings: opens the menu and the settings in its extension, with the interface category (its
# theme buttons) and the general one (its backup meters) open
settings() {
  click_control menu
  click_control menusettings
  click_control interfaceclose
  click_control generalclose
  click_control settingsbackupmodelscollapse
  settled_centre settingsthemedark > /dev/null
}

# rest_shot NAME CONTROL...: with the pointer off the panels, a settled picture $E2E_ROOT/NAME.xwd
# and the boxes of the controls in $E2E_ROOT/NAME.boxes, one a line. The pictures are 20 frames
# apart: the room a panel makes for its scrollbar eases by a fifth a frame, and its last pixel
# comes fifteen frames after the start.
rest_shot() {
  local name=$1 control
  shift
  xdotool mousemove --window "$WINDOW" 640 790
  SETTLE_FRAMES=20 settled_shot "$E2E_ROOT/$name.xwd"
  for control in "$@"; do echo "$control $(whole_box "$control")"; done > "$E2E_ROOT/$name.boxes"
}

# same_as NAME: a picture taken as rest_shot NAME-again draws each control of NAME where it was and
# as it was
same_as() {
  local control box
  cmp -s "$E2E_ROOT/$1.boxes" "$E2E_ROOT/$1-again.boxes" ||
    fail "the controls moved: $(cat "$E2E_ROOT/$1.boxes") then $(cat "$E2E_ROOT/$1-again.boxes")"
  while read -r control box; do
    [ "$(changed_pixels "$E2E_ROOT/$1.xwd" "$E2E_ROOT/$1-again.xwd" $box)" = 0 ] ||
      fail "$control looks different after the restart"
  done < "$E2E_ROOT/$1.boxes"
}

# editor_categories: opens the block's position, size and material categories
editor_categories() {
  local category
  for category in positionclose sizeclose materialclose; do click_control "$category"; done
}

EDITOR="elementeditorposition elementeditorsize elementeditortexture"
SETTING_ROWS="settingsthemelight settingsthemedark settingsbackupmodelsminutes"

# ---- The first run.
start_app "$E2E_ROOT/answers"
focus_app
new_model_with_block
click_control positionclose
click_control sizeclose
type_field elementeditorpositionx 4 10 2
wait_count "Action: action_el_pos" 3
type_field elementeditorsizew 6 8 4
wait_count "Action: action_el_size" 3
step_shot values_typed

add_texture skin.png
give_block_texture skin.png
step_shot texture_set

control_key s
# A new model is saved once into the temporary folder as it is made; this is the second save.
wait_count "Model saved" 2
# Its notification would lie over the settings' rows at the window's foot.
close_notification snackbarsavemodel
[ -f "$MODELS/skin.png" ] || fail "the image was not written beside the model"
SAVED=$(tr -d '\r\t' < "$FILE")
grep -q '"texture": "skin.png"' <<< "$SAVED" || fail "the block does not use the image: $SAVED"

settings
click_control settingsthemedark
read -r mx my mw _ < <(settled_box settingsbackupmodelsminutes)
# The value box at the right end of the meter's slider row.
click_at $((mx + mw - 20)) $((my + 33))
xdotool type 5
wait_frames 2
xdotool key Return
rest_shot settings $SETTING_ROWS
click_control controlsclose
# The edit button fades in over its row; once clicked, the row waits for the key.
read -r x y < <(settled_centre settingskeytoolmove)
xdotool mousemove --window "$WINDOW" "$x" "$y"
wait_frames 4
click_control settingskeytoolmoveeditbutton
xdotool key m
wait_frames 2
xdotool mousemove --window "$WINDOW" 640 790
step_shot settings_changed

click_control menupanelclose
click_control menu
wait_gone menusettings
rest_shot editor $EDITOR
step_shot saved_and_set
stop_app
for expected in '"theme": "dark"' '"backup_time": 5,' '"key_tool_move": 77,' '"key_tool_move_control": false'; do
  grep -qF "$expected" "$SETTINGS" || fail "the settings file lacks $expected: $(cat "$SETTINGS")"
done

# ---- The second run: dark from its first frame.
start_app
focus_app
screenshot "$E2E_ROOT/start.xwd"
[ "$(pixel "$E2E_ROOT/start.xwd" 5 "$((SHOT_HEIGHT - 5))" | awk '{ print $1 + $2 + $3 }')" -lt 200 ] ||
  fail "the start screen is not dark"
settled_centre reopen.ormodel > /dev/null
step_shot recent_models
click_control reopen.ormodel
wait_log "Opening model: $FILE"
wait_log "load_folder: $MODELS"

# A loaded part shows its children once its open button is clicked.
click_control elementsclose
read -r _ part_y < <(settled_row "$NEW_PART" 1)
read -r x y < <(awk -F'\t' 'index($1, "assetspartshowchildren") == 1 {
  printf "%d %d\n", $2 + $4 / 2, $3 + $5 / 2; exit }' "$KELVORA_CONTROL_TRACE")
[ -n "${y:-}" ] || fail "the part has no open button"
click_at "$x" "$y"
read -r block_x block_y < <(settled_row "$NEW_SHAPE" 1)
[ "$part_y" -lt "$block_y" ] || fail "the block is not under the part"
# The textures category lists the image again; its button lies below the tree, which stays put.
click_control texturesclose
control_box skin.png > /dev/null
click_at "$block_x" "$block_y"
wait_count "Action: action_el_select" 1
editor_categories
# The editor shows the typed position and size and the image as the block's texture, as before.
rest_shot editor-again $EDITOR
step_shot reopened
same_as editor

# The move tool's new key: its manipulator's arrows appear round the selected block.
grep -q "^viewcontrol0" "$KELVORA_CONTROL_TRACE" && fail "a manipulator is drawn before the key"
xdotool key m
control_box viewcontrol0 > /dev/null
step_shot move_key

settings
rest_shot settings-again $SETTING_ROWS
same_as settings
click_control controlsclose
xdotool mousemove --window "$WINDOW" 640 790
step_shot settings_kept
stop_app
no_sanitizer_errors
echo "e2e scenario reopen: passed"
