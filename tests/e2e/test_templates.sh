#!/usr/bin/env bash
# A new model from a shipped template: the start screen's "Load a template" entry asks with the
# template dialog, answered with a template of Data/Templates/; the template opens as a new
# temporary model with its parts and its own texture, whose first save writes both into the
# temporary folder. The template file stays as it was and never enters the recent models.
. "$(dirname "$0")/lib.sh"

TEMPLATES=$KELVORA_HOME/Data/Templates
for file in figure.kvtemplate figure.png animal.kvtemplate animal.png; do
  [ -f "$TEMPLATES/$file" ] || fail "Data/Templates/$file is not shipped"
done
cp "$TEMPLATES/figure.kvtemplate" "$E2E_ROOT/figure.before"
printf '%s\n' "$TEMPLATES/figure.kvtemplate" > "$E2E_ROOT/answers"
start_app "$E2E_ROOT/answers"
focus_app

click_control startupnewmodeloptions
click_control "$(english_text startup loadatemplate)"
wait_log "Creating model from template"
grep -qF "(*.kvtemplate)" "$E2E_ROOT/stderr" || fail "the dialog was not the template dialog: $(cat "$E2E_ROOT/stderr")"

# The next Step saves the new model into the temporary folder, the texture beside it.
TEMP=$SAVE/modeltemp
wait_log "Saving model: $TEMP/temp.ormodel"
wait_log "Model saved"
[ -f "$TEMP/temp.ormodel" ] || fail "the new model was not saved into the temporary folder"
[ -f "$TEMP/figure.png" ] || fail "the template's texture was not saved beside the new model"
[ "$("$BUILD/tests/png_probe" "$TEMP/figure.png")" = "$("$BUILD/tests/png_probe" "$TEMPLATES/figure.png")" ] ||
  fail "the saved texture is not the template's image"
for name in '"name": "Figure"' '"texture": "figure.png"' '"name": "head"' '"name": "left leg"'; do
  grep -qF "$name" "$TEMP/temp.ormodel" || fail "the new model lacks $name"
done
cmp -s "$TEMPLATES/figure.kvtemplate" "$E2E_ROOT/figure.before" || fail "the template file was changed"

# The editor shows the new model; its element tree lists the template's parts.
control_box view > /dev/null
step_shot figure
stop_app
grep -qF "figure.kvtemplate" "$KELVORA_HOME/Data/recent.kvdata" 2>/dev/null && fail "the template entered the recent models"
no_sanitizer_errors
echo "e2e templates: passed"
