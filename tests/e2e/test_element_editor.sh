#!/usr/bin/env bash
# Ctrl+A on an opened model of parts and shapes selects its top-level parts: the element editor
# shows the categories of parts and not the size of shapes; Ctrl+A again deselects them and the
# editor goes.
. "$(dirname "$0")/lib.sh"
FIXTURES="$(dirname "$0")/../model/fixtures"

MODELS=$E2E_ROOT/models
mkdir -p "$MODELS"
cp "$FIXTURES/written/rich.ormodel" "$FIXTURES"/written/*.png "$MODELS/"
printf '%s\n' "$MODELS/rich.ormodel" > "$E2E_ROOT/answers"

part_categories="position rotation scale bend material orrelan"

# categories_drawn: the element editor categories whose collapse button the last frame drew
categories_drawn() {
  local name found=""
  for name in position pivotoffset rotation size scale bend material appearance wind orrelan; do
    awk -F'\t' -v n="${name}close" '$1 == n { f = 1 } END { exit !f }' "$KELVORA_CONTROL_TRACE" 2>/dev/null &&
      found="$found $name"
  done
  echo "${found# }"
}

# shows_categories EXPECTED: the drawn categories are exactly the expected ones
shows_categories() { [ "$(categories_drawn)" = "$1" ]; }

# wait_categories EXPECTED: waits until the drawn categories are exactly the expected ones
wait_categories() {
  wait_until "the element editor never showed '$1'" shows_categories "$1"
}

start_app "$E2E_ROOT/answers"
focus_app

control_key o
wait_log "Opening model: $MODELS/rich.ormodel"
wait_log "load_folder: $MODELS"
wait_categories ""
control_key a
wait_log "Action: action_el_select_all"
wait_categories "$part_categories"
control_key a
wait_log "Action: action_el_deselect_all"
wait_categories ""

stop_app
echo "e2e element editor: passed"
