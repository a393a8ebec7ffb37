#!/usr/bin/env bash
# Closing the program on the start screen with the default settings writes the settings file,
# byte for byte the expected one; the next start reads it back.
. "$(dirname "$0")/lib.sh"
GOLDEN="$(dirname "$0")/../settings/settings_default.kvdata"

# A first start: no settings file yet.
rm "$KELVORA_HOME/Data/settings.kvdata"
start_app
wait_log "Windows startup"
wait_frame
stop_app
cmp "$KELVORA_HOME/Data/settings.kvdata" "$GOLDEN" || fail "settings.kvdata differs from the expected file"
grep -q "Loading settings" "$SAVE/log_previous.txt" && fail "a start without a settings file logged loading one"

start_app
wait_log "load_format: 0"
grep -qF "Loading settings: $KELVORA_HOME/Data/settings.kvdata" "$SAVE/log.txt" || fail "no loading line with the path"
wait_frame
stop_app
cmp "$KELVORA_HOME/Data/settings.kvdata" "$GOLDEN" || fail "a second run changed the settings file"
echo "e2e settings: passed"
