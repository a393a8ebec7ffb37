#!/usr/bin/env bash
# An 800 x 600 window: with the assets tab and the element editor open in their panels, the
# panels give up width so that the view between them keeps room for its tool set beside its snap
# bar; nothing of the panels, the view, the tool set or the snap bar lies over another, with the
# tool set upright and with it across a view shortened by the UV editor.
. "$(dirname "$0")/lib.sh"

start_app
focus_app
new_model_with_block
control_box elementeditorshapename > /dev/null

xdotool windowsize "$WINDOW" 800 600
# window_is_small: the last frame was laid out in the 800 pixel window
window_is_small() { [ "$(traced_box toolbaruveditor | awk '{ print int($1) }')" = $((800 - 32)) ]; }
wait_until "the window never became 800 pixels wide" window_is_small

# apart NAME1 NAME2: the two controls of the last frame share no pixel
apart() {
  local a b
  a=$(traced_box "$1") || fail "no control named '$1' was drawn"
  b=$(traced_box "$2") || fail "no control named '$2' was drawn"
  echo "$a $b" | awk '{ exit !($1 + $3 <= $5 || $5 + $7 <= $1 || $2 + $4 <= $6 || $6 + $8 <= $2) }' ||
    fail "'$1' ($a) lies over '$2' ($b)"
}

TOOLS="toolsetaddpart toolsetaddblock toolsetaddplane toolsetaddplane3d toolsettoolselect toolsettoolpivot
  toolsettoolmove toolsettoolrotate toolsettoolscale toolsettooltransform"
# check_layout WHAT: the view lies inside the window between the panels' inner edges and is at
# least 280 pixels wide; every button of the tool set is drawn inside it, over neither the snap
# bar's button nor its field
check_layout() {
  local vx vw edges
  read -r vx _ vw _ < <(settled whole_box view) || fail "$1: the view never came to rest"
  [ "$vw" -ge 280 ] || fail "$1: the view is only $vw pixels wide"
  [ "$vx" -ge 0 ] && [ $((vx + vw)) -le 800 ] || fail "$1: the view ($vx, $vw wide) leaves the window"
  edges=$(awk -F'\t' 'index($1, "panelresize ") == 1 { print $1, int($2), int($4) }' "$KELVORA_CONTROL_TRACE")
  [ "$(echo "$edges" | wc -l)" = 2 ] || fail "$1: not two panels open: $edges"
  echo "$edges" | awk -v vx="$vx" -v vr=$((vx + vw)) '
    $2 ~ /^left/ && $3 + $4 > vx { bad = bad " " $2 " ends at " $3 + $4 }
    $2 ~ /^right/ && ($3 < vr || $3 + $4 > 800) { bad = bad " " $2 " starts at " $3 }
    END { if (bad != "") { print bad; exit 1 } }' > "$E2E_ROOT/edges" ||
    fail "$1: a panel lies over the view ($vx to $((vx + vw))) or outside the window:$(cat "$E2E_ROOT/edges")"
  for tool in $TOOLS; do
    traced_box "$tool" | awk -v vx="$vx" -v vr=$((vx + vw)) '{ exit !($1 >= vx && $1 + $3 <= vr) }' ||
      fail "$1: '$tool' ($(traced_box "$tool" || echo not drawn)) is not inside the view ($vx to $((vx + vw)))"
    apart "$tool" toolsetsnap
    apart "$tool" toolsetsnapsize
  done
}

check_layout "upright tool set"
step_shot small_window
click_control toolbaruveditor
wait_until "the UV editor never opened" traced_box uveditor
check_layout "tool set across"
step_shot small_window_uv_editor
no_sanitizer_errors
stop_app
echo "e2e small window: passed"
