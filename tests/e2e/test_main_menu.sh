#!/usr/bin/env bash
# The main menu as a new user meets it: a model opened with Ctrl+O enters the recent list; the
# menu makes a new model, opens the first again from its recent list, imports a second model into
# it as one part, which Ctrl+S writes with the second model's images beside the first; the menu
# shows the about popup and the settings; "Save as" and a new model from a template each slide the
# menu away once their dialog is answered; closing after a second import asks about saving.
. "$(dirname "$0")/lib.sh"
FIXTURES="$(dirname "$0")/fixtures/menu_import"
IMAGES="$(dirname "$0")/../model/fixtures/written"

A=$E2E_ROOT/alpha/alpha.ormodel
B=$E2E_ROOT/beta/beta.ormodel
mkdir -p "$(dirname "$A")" "$(dirname "$B")"
cp "$FIXTURES/alpha.ormodel" "$A"
cp "$FIXTURES/beta.ormodel" "$B"
cp "$IMAGES/leaf.png" "$IMAGES/wood.png" "$(dirname "$B")/"

C=$E2E_ROOT/gamma/gamma.ormodel
mkdir -p "$(dirname "$C")"
TEMPLATE=$KELVORA_HOME/Data/Templates/figure.kvtemplate
ANSWERS=$E2E_ROOT/answers
printf '%s\n' "$A" "$B" "$C" "$TEMPLATE" "$B" no > "$ANSWERS"

# x of the control named NAME in the last frame, or nothing when it was not drawn
control_x() {
  NAME=$1 awk -F'\t' '$1 == ENVIRON["NAME"] { print $2; exit }' "$KELVORA_CONTROL_TRACE" 2>/dev/null || true
}

# open_menu: the menu panel all the way out, opened with the menu button when it is not
open_menu() {
  [ "$(control_x menunewmodel)" = 0 ] && return 0
  click_control menu
  wait_until "the menu never slid all the way out" menu_out
}

# menu_out: the last frame drew the menu all the way out
menu_out() { [ "$(control_x menunewmodel)" = 0 ]; }

# menu ROW: opens the menu and clicks its row
menu() {
  open_menu
  click_control "$1"
}

start_app "$ANSWERS"
focus_app

control_key o
wait_log "Opening model: $A"

menu menunewmodel
wait_log "Creating model"

menu menurecentmodels
click_control alpha.ormodel
wait_count "Opening model: $A" 2

menu menuimportmodel
wait_log "Importing model: $B"

control_key s
wait_log "Model saved"
grep -q '"name": "Beta"' "$A" || fail "the imported part is not in the saved model"
for part in base trunk crown; do
  grep -q "\"name\": \"$part\"" "$A" || fail "the saved model lacks the part $part"
done
# Beta is the last top-level part and holds Beta's two parts.
awk '/"name": "Beta"/ { beta = NR } /"name": "trunk"/ { trunk = NR } /"name": "base"/ { base = NR }
     END { exit !(base < beta && beta < trunk) }' "$A" || fail "Beta is not a top-level part after base holding trunk"
for image in leaf.png wood.png; do
  [ -s "$(dirname "$A")/$image" ] || fail "the save left out $image beside the model"
done

menu menuabout
wait_log "Show popup: about"
# A click beside the popup only closes it: its own button closes it before the menu is used.
click_control aboutclose
wait_gone popupabout

menu menusettings
for category in general controls interface graphics; do
  control_box "${category}close" > /dev/null
done

# A command of the menu is done once its dialog is answered: the menu slides away.
menu menusaveas
wait_log "Saving model as new file: $C"
wait_gone menunewmodel
[ -s "$C" ] || fail "save as wrote no $C"
menu menunewmodeltemplate
wait_log "Creating model from template"
wait_gone menunewmodel

menu menuimportmodel
wait_count "Importing model: $B" 2
grep -q "^\[question\]" "$E2E_ROOT/stderr" && fail "a question came before closing"

stop_app
grep -q "^\[question\]" "$E2E_ROOT/stderr" || fail "closing after the import asked nothing"
grep -qF "$A" "$KELVORA_HOME/Data/recent.kvdata" || fail "the model is not in the recent list"
echo "e2e main menu: passed"
