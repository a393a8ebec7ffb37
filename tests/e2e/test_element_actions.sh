#!/usr/bin/env bash
# Ctrl+A selects the top-level parts and Ctrl+D puts a copy after each; undoing gives back the
# file that was opened byte for byte, and redoing then removing the copies with Ctrl+R does too.
. "$(dirname "$0")/lib.sh"
FIXTURES="$(dirname "$0")/../model/fixtures"

MODELS=$E2E_ROOT/models
mkdir -p "$MODELS"
cp "$FIXTURES/written/rich.ormodel" "$FIXTURES"/written/*.png "$MODELS/"
ORIGINAL=$E2E_ROOT/rich.original
cp "$MODELS/rich.ormodel" "$ORIGINAL"
printf '%s\n' "$MODELS/rich.ormodel" > "$E2E_ROOT/answers"

# save N: removes the model file and its images, saves, and waits for the Nth save
save() {
  rm -f "$MODELS/rich.ormodel" "$MODELS"/*.png
  control_key s
  wait_count "Model saved" "$1"
}

# top_parts FILE: each top-level part object of the model file on one line (lines end in CR LF)
top_parts() {
  awk '/^\t\t\{\r?$/ { obj = ""; inside = 1 }
       inside { if ($0 ~ /^\t\t\},?\r?$/) { print obj "}"; inside = 0 } else obj = obj $0 "|" }' "$1"
}

start_app "$E2E_ROOT/answers"
focus_app

control_key o
wait_log "Opening model: $MODELS/rich.ormodel"
wait_log "load_folder: $MODELS"
control_key a
wait_log "Action: action_el_select_all"
control_key d
wait_log "Action: action_el_duplicate"
save 1
[ "$(top_parts "$ORIGINAL" | wc -l)" = 2 ] || fail "the fixture changed: $(top_parts "$ORIGINAL" | wc -l) parts"
top_parts "$ORIGINAL" | awk '{ print; print }' | cmp -s - <(top_parts "$MODELS/rich.ormodel") ||
  fail "the top-level parts are not each followed by their copy"

control_key z
wait_log "Undo: action_el_duplicate"
save 2
cmp "$MODELS/rich.ormodel" "$ORIGINAL" || fail "undo did not give the opened model back byte for byte"

control_key y
wait_log "Redo: action_el_duplicate"
control_key r
wait_log "Action: action_el_remove"
save 3
cmp "$MODELS/rich.ormodel" "$ORIGINAL" || fail "removing the copies did not give the opened model back"

stop_app
echo "e2e element actions: passed"
