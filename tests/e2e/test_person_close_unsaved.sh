#!/usr/bin/env bash
# Closing with unsaved work, as a person meets it where SDL's own box cannot open: the question
# comes through zenity; "Yes" and then cancelling the save dialog keeps the program open, and
# only "No" lets the work go. Where nothing at all can ask, closing keeps the work and the next
# start offers to recover it.
. "$(dirname "$0")/lib.sh"

export KELVORA_NO_SDL_BOX=1
stand_in_zenity Yes cancel No

start_as_person
focus_app
new_model_with_block
kill -TERM "$APP_PID"
wait_until "the question was not asked through zenity" zenity_called 1
grep -q -- "--question" "$E2E_ROOT/zenity.calls" || fail "not a question: $(cat "$E2E_ROOT/zenity.calls")"
wait_log "Closing cancelled"
sed -n 2p "$E2E_ROOT/zenity.calls" | grep -q -- "--file-selection.*--save" || fail "no save dialog after yes"
# The user looks at the window that stayed open, then closes it again.
person_pause 1
running || fail "the program ended although the save was cancelled"
[ -d "$SAVE/modeltemp" ] || fail "the new model's folder went although the save was cancelled"
kill -TERM "$APP_PID"
wait_exit
zenity_called 3 || fail "the second close did not ask"
grep -q " Closing...$" "$SAVE/log_previous.txt" || fail "the run did not end through its closing"
[ ! -d "$SAVE/modeltemp" ] || fail "the new model's folder stayed after no"

# No zenity at all and no SDL box: the work is kept, and the next start offers it.
start_as_person_without_zenity
focus_app
new_model_with_block
kill -TERM "$APP_PID"
wait_exit
grep -q "Unsaved changes kept" "$SAVE/log_previous.txt" || fail "the log does not say why the work was kept"
[ -f "$SAVE/modeltemp/temp.kvbackup1" ] || fail "no backup of the unsaved model"
start_as_person_without_zenity
focus_app
control_box startuprecovermodel > /dev/null
stop_app
no_sanitizer_errors
echo "e2e person close unsaved: passed"
