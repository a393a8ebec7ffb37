#!/usr/bin/env bash
# The panels open at the widths the settings file holds, and closing the program writes the
# widths of the live panels back unchanged (each within the limits the panels can be dragged to).
. "$(dirname "$0")/lib.sh"
GOLDEN="$(dirname "$0")/../settings/settings_default.kvdata"

sed -e 's/"panel_left_size": 300/"panel_left_size": 290/' \
    -e 's/"panel_right_size": 300/"panel_right_size": 320/' \
    -e 's/"panel_left_secondary_size": 300/"panel_left_secondary_size": 310/' \
    "$GOLDEN" > "$KELVORA_HOME/Data/settings.kvdata"
cp "$KELVORA_HOME/Data/settings.kvdata" "$E2E_ROOT/expected.kvdata"
grep -q '"panel_left_size": 290' "$E2E_ROOT/expected.kvdata" || fail "the fixture was not edited"

start_app
wait_log "Windows startup"
wait_frame
stop_app
for pair in left_size:290 right_size:320 left_secondary_size:310 right_secondary_size:300; do
  grep -qF "\"panel_${pair%%:*}\": ${pair##*:}," "$KELVORA_HOME/Data/settings.kvdata" ||
    fail "panel_${pair%%:*} was not written back as ${pair##*:}"
done
cmp "$KELVORA_HOME/Data/settings.kvdata" "$E2E_ROOT/expected.kvdata" || fail "the settings file changed"
echo "e2e panel sizes: passed"
