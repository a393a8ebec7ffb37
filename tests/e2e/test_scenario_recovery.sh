#!/usr/bin/env bash
# A new model that was never saved survives a crash: once a timed backup is written the program is
# killed, and the next start offers to recover it; accepting brings the part and its block back.
. "$(dirname "$0")/lib.sh"

# A backup every three seconds instead of the shortest interval the settings tab offers.
printf '{\n\t"format": 0,\n\t"general": {\n\t\t"backup": true,\n\t\t"backup_time": 0.05\n\t},\n\t"graphics": {\n\t\t"modeling_ssao": false\n\t}\n}\n' \
  > "$KELVORA_HOME/Data/settings.kvdata"
MODELS=$E2E_ROOT/models
mkdir -p "$MODELS"
# After the crash: the notice of it, "no" to reporting it, then the file the recovered model is
# saved as.
printf '%s\n' ok no "$MODELS/recovered.ormodel" > "$E2E_ROOT/answers"

start_app "$E2E_ROOT/no-answers"
focus_app
new_model_with_block
# A backup taken after the block: one more saved than were started before it.
STARTED=$(grep -c "Backup: " "$SAVE/log.txt" || true)
wait_count "Backup saved" $((STARTED + 1))
step_shot backup_written
kill_app
[ -f "$SAVE/modeltemp/temp.kvbackup1" ] || fail "no backup of the new model was left"

start_app "$E2E_ROOT/answers"
focus_app
grep -q "^\[message\] .*didn't close properly" "$E2E_ROOT/stderr" || fail "the crash was not noticed"
read -r X Y < <(notification_centre startuprecovermodel)
step_shot offer
click_at "$X" "$Y"
wait_log "Recovering latest available backup"
wait_log "load_folder: $SAVE/modeltemp"
step_shot recovered

# The recovered model is still a new one: saving asks for a file and writes the block there.
control_key s
wait_log "Saving model: $MODELS/recovered.ormodel"
wait_count "Model saved" 1
FILE=$MODELS/recovered.ormodel
[ -s "$FILE" ] || fail "the recovered model was not saved"
grep -q '"type": "block"' "$FILE" || fail "the recovered model holds no block: $(cat "$FILE")"

stop_app
# Saved under a name, the model has nothing left to recover: the next start offers nothing.
[ ! -f "$SAVE/modeltemp/temp.kvbackup1" ] || fail "the saved model's temporary backup was left"
start_app "$E2E_ROOT/no-answers"
focus_app
wait_frames 10
untraced startuprecovermodel || fail "a saved model was offered for recovery"
stop_app
echo "e2e scenario recovery: passed"
