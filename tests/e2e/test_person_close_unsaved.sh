#!/usr/bin/env bash
# Closing with unsaved work, as a person meets it. Where SDL's own box can ask: "Yes" and then
# cancelling the save dialog ends the run with the new model kept in a backup, closing the box
# keeps the program open, and only "No" lets the work go. Where nothing at all can ask, closing
# keeps the work; the next start offers it, it comes back with its block, and closing then asks
# through zenity, whose "Yes" saves it.
. "$(dirname "$0")/lib.sh"

# The save dialog starts in the program's Models folder.
MODELS=$KELVORA_HOME/Models
FILE=$MODELS/recovered.ormodel
mkdir -p "$MODELS"
SAVE_TITLE=$(english_text filedialog savemodelcaption)
[ -n "$SAVE_TITLE" ] || fail "no caption for the save dialog"

# SDL's box asks and "Yes" opens the save dialog: cancelled, the run ends and the new model stays
# in its folder, in a backup.
start_as_person
focus_app
sdl_box_can_open
new_model_with_block
close_button "$WINDOW"
sdl_box_click 1 2
zenity_keys "$SAVE_TITLE" Escape
wait_exit
grep -q "Unsaved changes kept: the save was cancelled" "$SAVE/log_previous.txt" ||
  fail "the log does not say the work was kept: $(tail -n 5 "$SAVE/log_previous.txt")"
grep -q '"type": "block"' "$SAVE/modeltemp/temp.kvbackup1" || fail "the new model's backup holds no block"
no_sanitizer_errors

# A signal, then the window's close button. What is given to the window behind a box while it
# asks is not acted on.
start_as_person
focus_app
sdl_box_can_open
new_model_with_block
read -r bx by bw bh < <(control_box toolsetaddblock)
actions=$(grep -c "Action: " "$LOG")
kill -TERM "$APP_PID"
# A click and a key given to the window behind the question are not acted on once it has gone.
wait_until "SDL's box with 2 buttons never showed" sdl_box_drawn 2
xdotool mousemove --window "$WINDOW" $((bx + bw / 2)) $((by + bh / 2)) click 1
xdotool key Delete
sdl_box_close 2
wait_log "Closing cancelled"
running || fail "the program ended although the question was closed unanswered"
wait_frames 4
[ "$(grep -c "Action: " "$LOG")" = "$actions" ] ||
  fail "input given behind the question acted: $(grep "Action: " "$LOG" | tail -n 3)"
close_button "$WINDOW"
sdl_box_click 2 2
wait_exit
grep -q " Closing...$" "$SAVE/log_previous.txt" || fail "the run did not end through its closing"
[ ! -d "$SAVE/modeltemp" ] || fail "the new model's folder stayed after no"
no_sanitizer_errors

# Nothing can ask: neither zenity nor SDL's box. Closing keeps the work.
start_as_person_without_zenity
focus_app
sdl_box_cannot_open
new_model_with_block
close_button "$WINDOW"
wait_exit
grep -q "Unsaved changes kept" "$SAVE/log_previous.txt" || fail "the log does not say why the work was kept"
no_sanitizer_errors

# The next start offers the work; it comes back, and closing asks through zenity.
start_as_person
focus_app
sdl_box_cannot_open
read -r x y < <(notification_centre startuprecovermodel)
click_at "$x" "$y"
wait_log "Recovering latest available backup"
wait_log "load_folder: $SAVE/modeltemp"
kill -TERM "$APP_PID"
# Return presses the button that has the keyboard as the question opens, its "Yes".
zenity_keys "$(app_title)" Return
zenity_keys "$SAVE_TITLE" "type:recovered.ormodel" Return
wait_exit
grep -q "Model saved" "$SAVE/log_previous.txt" || fail "closing with yes did not save the recovered model"
[ -s "$FILE" ] || fail "the recovered model was not saved where the save dialog said"
grep -q '"type": "block"' "$FILE" || fail "the recovered model holds no block: $(cat "$FILE")"
no_sanitizer_errors
echo "e2e person close unsaved: passed"
